/*
 * Keeps the program's settings in two INI files, one for the user and one for the machine,
 * addressed by registry-style keys. path turns a subkey into the group name that the methods
 * share. Values are read from and written to the user file only; the machine file is just tested
 * for content and serves as the source of copyMachineKey. Each write goes through syncUser at
 * once, so a failure reaches the caller as ESettingsError.
 */
#include "data/registrystore.h"

#include "platform/settings/settingserror.h"
#include "platform/settings/userregistry.h"
#include "platform/util/privatefile.h"

#include <QSettings>

namespace orvik {

namespace {

// Both names determine where QSettings places the files; changing one would leave existing
// settings behind in the old file.
const QString kOrganisation = QStringLiteral("Orvik");
const QString kApplication = QStringLiteral("registry");

std::unique_ptr<QSettings> openScope(QSettings::Scope scope)
{
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, scope, kOrganisation, kApplication);
    // With fallbacks on, QSettings would also search other files such as the system-wide one, and
    // userKeyExists would report keys that only the machine has.
    s->setFallbacksEnabled(false);
    return s;
}

// A key exists when at least one value lies under it, at any depth. The group is closed again
// because the settings object is shared and later calls use full paths.
bool hasContent(QSettings& s, const QString& group)
{
    if (!group.isEmpty())
        s.beginGroup(group);
    const bool any = !s.allKeys().isEmpty();
    if (!group.isEmpty())
        s.endGroup();
    return any;
}

} // namespace

RegistryStore::RegistryStore()
    : m_user(openScope(QSettings::UserScope))
    , m_machine(openScope(QSettings::SystemScope))
{
}

RegistryStore::~RegistryStore() = default;

QString RegistryStore::path(const QString& subKey)
{
    QString k = TUserRegistry::Key();
    if (!subKey.isEmpty())
        k += u'/' + subKey;
    k.replace(u'\\', u'/');
    QStringList parts = k.split(u'/', Qt::SkipEmptyParts);
    return parts.join(u'/');
}

bool RegistryStore::userKeyExists(const QString& subKey) const
{
    return hasContent(*m_user, path(subKey));
}

bool RegistryStore::machineKeyExists(const QString& subKey) const
{
    return hasContent(*m_machine, path(subKey));
}

// Machine values overwrite user values of the same name, while other user values stay. Returns the
// number of values copied, 0 for an empty key.
int RegistryStore::copyMachineKey(const QString& subKey)
{
    const QString group = path(subKey);
    if (!group.isEmpty())
        m_machine->beginGroup(group);
    const QStringList keys = m_machine->allKeys();
    int n = 0;
    for (const QString& k : keys) {
        // allKeys gives names relative to the open group of m_machine. m_user has no group open,
        // so the full path is put in front.
        m_user->setValue(group.isEmpty() ? k : group + u'/' + k, m_machine->value(k));
        ++n;
    }
    if (!group.isEmpty())
        m_machine->endGroup();
    syncUser();
    if (m_user->status() != QSettings::NoError)
        throw ESettingsError(QStringLiteral("Die Benutzereinstellungen \"%1\" konnten nicht geschrieben werden.")
                                 .arg(m_user->fileName()));
    return n;
}

// The file keeps a saved login password: it is written with mode 600.
void RegistryStore::syncUser()
{
    // The file must be prepared before sync puts the values on disk.
    PrivateFile::prepare(m_user->fileName());
    m_user->sync();
}

bool RegistryStore::valueExists(const QString& subKey, const QString& name) const
{
    return m_user->contains(path(subKey) + u'/' + name);
}

QVariant RegistryStore::read(const QString& subKey, const QString& name) const
{
    return m_user->value(path(subKey) + u'/' + name);
}

void RegistryStore::write(const QString& subKey, const QString& name, const QVariant& value)
{
    m_user->setValue(path(subKey) + u'/' + name, value);
    syncUser();
    // setValue reports no error itself; the status tells about the write only after the sync.
    if (m_user->status() != QSettings::NoError)
        throw ESettingsError(QStringLiteral("Die Benutzereinstellungen \"%1\" konnten nicht geschrieben werden.")
                                 .arg(m_user->fileName()));
}

int RegistryStore::readInteger(const QString& subKey, const QString& name) const
{
    // A missing value gives an invalid QVariant, which fails the conversion like any text that is
    // no number, so callers get an exception and not 0.
    const QVariant v = read(subKey, name);
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
        throw ESettingsError(QStringLiteral("Ungültiger Zahlenwert für \"%1\" in \"%2\".").arg(name, path(subKey)));
    return n;
}

QString RegistryStore::userFileName() const
{
    return m_user->fileName();
}

QString RegistryStore::machineFileName() const
{
    return m_machine->fileName();
}

} // namespace orvik
