/*
 * Decides whether an exchange file can be read, going by the version text it carries, and words
 * the refusal. KolvisVersionPruefen ties the parts together: it asks KolvisVersionAkzeptiert, and
 * on a refusal passes the text from KolvisVersionsFehlertext to the registered surface as an
 * error. The caller gets just the bool, so after false the user has already been told and needs no
 * second message.
 */
#include "exchange/kolvisread/kolvisversion.h"

#include "exchange/kolvisread/leseoberflaeche.h"
#include "platform/settings/versionstrings.h"

#include <QStringList>

namespace orvik {

bool KolvisVersionAkzeptiert(const QString& version)
{
    // Compared as text, not as numbers: "1.5" passes, while "1.50", "1.5.0" and an empty version
    // are refused. A new format version needs its own entry here.
    static const QStringList versionen{QStringLiteral("0.9"), QStringLiteral("1.0"), QStringLiteral("1.1"),
                                       QStringLiteral("1.2"), QStringLiteral("1.3"), QStringLiteral("1.4"),
                                       QStringLiteral("1.5")};
    return versionen.contains(version, Qt::CaseSensitive);
}

QString KolvisVersionsFehlertext(const QString& version, const QString& programmversion, TKolvisVersionsMeldung art)
{
    // Tested before art, so a file that names no program version gets this text from both callers,
    // with the format version in it.
    if (programmversion.isEmpty())
        return QStringLiteral("Die Version der Import-Datei wird nicht unterstützt (Version %1).\r"
                              "Möglicherweise verwenden Sie nicht die aktuelle Version von KolViS.")
            .arg(version);
    if (art == TKolvisVersionsMeldung::CsvImport)
        return QStringLiteral("Die Import-Datei wurde mit der KolViS-Version %1 erstellt \r"
                              "und wird von Ihrer verwendeten KolViS-Version %2 nicht \runterstützt.")
            .arg(programmversion, GetExeVersionAsString(false));
    return QStringLiteral("Die Import-Datei wurde mit der KolViS-Version %1\rerstellt und wird von Ihrer "
                          "verwendeten Version\r%2 nicht unterstützt.\rBitte aktualisieren Sie KolViS.")
        .arg(programmversion, GetExeVersionAsString(false));
}

bool KolvisVersionPruefen(const QString& version, const QString& programmversion, TKolvisVersionsMeldung art)
{
    if (KolvisVersionAkzeptiert(version))
        return true;
    LeseOberflaeche().Fehler(KolvisVersionsFehlertext(version, programmversion, art));
    return false;
}

} // namespace orvik
