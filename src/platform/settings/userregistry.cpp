/*
 * Reads and writes single values in a user-scope INI store, each under a path made of a
 * replaceable program key, a subkey and a name. Reading and writing build that path the same way,
 * so a value is found again only while the key it was written under is set.
 */
#include "platform/settings/userregistry.h"

#include "platform/settings/settingserror.h"
#include "platform/util/privatefile.h"

#include <QSettings>

namespace orvik {

namespace {

QString& key()
{
    static QString k = QStringLiteral("Software/Sevrano9");
    return k;
}

QString fullName(const QString& subKey, const QString& name)
{
    // Key "\Software\X", subkey "A\B" and name "N" give "Software/X/A/B/N".
    QString k = key();
    k.replace(u'\\', u'/');
    while (k.startsWith(u'/'))
        k.remove(0, 1);
    if (!subKey.isEmpty())
        k += u'/' + QString(subKey).replace(u'\\', u'/');
    return k + u'/' + name;
}

QSettings open()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvik"), QStringLiteral("registry"));
}

} // namespace

QString TUserRegistry::Key()
{
    return key();
}

void TUserRegistry::SetKey(const QString& k)
{
    key() = k;
}

QVariant TUserRegistry::Read(const QString& subKey, const QString& name)
{
    return open().value(fullName(subKey, name));
}

void TUserRegistry::Write(const QString& subKey, const QString& name, const QVariant& value)
{
    QSettings s = open();
    s.setValue(fullName(subKey, name), value);
    PrivateFile::prepare(s.fileName()); // mode 600 like every settings file
    s.sync();
    // setValue returns no result, so a failed write shows only in the status after sync.
    if (s.status() != QSettings::NoError)
        throw ESettingsError(QStringLiteral("Die Benutzereinstellungen \"%1\" konnten nicht geschrieben werden.")
                                 .arg(s.fileName()));
}

} // namespace orvik
