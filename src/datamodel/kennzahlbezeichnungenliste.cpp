/*
 * Finds lookup entries by code, or by code and name together, with a linear scan that returns the
 * first match.
 */
#include "datamodel/kennzahlbezeichnungenliste.h"

namespace orvik {

namespace {

// Exact comparison unless ignoreCase is set; then both sides are lowered and compared by locale
// rules. Blanks are not trimmed, so "A1 " does not find "A1".
bool gleich(const QString& a, const QString& b, bool ignoreCase)
{
    return ignoreCase ? a.toLower().localeAwareCompare(b.toLower()) == 0 : a == b;
}

} // namespace

TKennzahlBezeichnung* TKennzahlBezeichnungenListe::FindByKennzahl(const QString& kennzahl, bool ignoreCase) const
{
    for (int i = 0; i < Count(); ++i)
        if (gleich(GetItems(i)->Kennzahl(), kennzahl, ignoreCase))
            return GetItems(i);
    return nullptr;
}

TKennzahlBezeichnung* TKennzahlBezeichnungenListe::FindByKennzahlAndBezeichnung(const QString& kennzahl,
                                                                               const QString& bezeichnung,
                                                                               bool ignoreCase) const
{
    // Both values must match in the same entry, and ignoreCase applies to both.
    for (int i = 0; i < Count(); ++i)
        if (gleich(GetItems(i)->Kennzahl(), kennzahl, ignoreCase) && gleich(GetItems(i)->Bezeichnung(), bezeichnung, ignoreCase))
            return GetItems(i);
    return nullptr;
}

} // namespace orvik
