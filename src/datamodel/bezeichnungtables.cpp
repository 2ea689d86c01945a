/*
 * Maps lookup classes to database tables through two fixed row lists. Both pairs of public
 * functions rest on find: the name functions raise on its empty result, the Is functions turn the
 * same result into false.
 */
#include "datamodel/bezeichnungtables.h"

#include "datamodel/modelerrors.h"

#include <utility>

namespace orvik {

namespace {

using Row = std::pair<const char*, const char*>;

const Row kBezeichnung[] = {
    {"TKrankenkasse", "krankenkasse"},
    {"TFoerderung", "foerderung"},
    {"TProfil", "profil"},
    {"TSonderpaed", "sonderpaed"},
};

const Row kKennzahlBezeichnung[] = {
    {"TLand", "land"},         {"TKonfession", "konfession"},       {"TSprache", "sprache"},
    {"TDienstbezeichnung", "dienstbezeichnung"}, {"TAbschlussArt", "abschlussart"}, {"TLehramt", "lehramt"},
};

template <size_t N>
QString find(const Row (&rows)[N], const TClassInfo& cls)
{
    // The test compares class names without regard to case, over the class and its parents, so a
    // class derived from TProfil also yields "profil". Where two rows could match, the earlier one
    // wins.
    for (const Row& r : rows)
        if (cls.InheritsFrom(QString::fromLatin1(r.first)))
            return QString::fromLatin1(r.second);
    // The empty text means no match, so a row must not carry an empty table name.
    return {};
}

template <size_t N>
QString tableOrRaise(const Row (&rows)[N], const TClassInfo& cls)
{
    const QString t = find(rows, cls);
    if (t.isEmpty())
        throw EModelError(QStringLiteral("Für die Klasse %1 konnte kein Tabellenname bestimmt werden.").arg(cls.Name()));
    return t;
}

} // namespace

QString BezeichnungTableName(const TClassInfo& cls) { return tableOrRaise(kBezeichnung, cls); }
bool IsBezeichnungClass(const TClassInfo& cls) { return !find(kBezeichnung, cls).isEmpty(); }
QString KennzahlBezeichnungTableName(const TClassInfo& cls) { return tableOrRaise(kKennzahlBezeichnung, cls); }
bool IsKennzahlBezeichnungClass(const TClassInfo& cls) { return !find(kKennzahlBezeichnung, cls).isEmpty(); }

} // namespace orvik
