/*
 * Searches the ISO countries by name, code or linked country and moves links from one country to
 * another. All searches are linear and return the first hit. A search by country code takes two
 * steps: the application's country list turns the code into a country, then the ISO entry is found
 * by comparing that country's values.
 */
#include "datamodel/laenderisoliste.h"

#include "datamodel/applicationdata.h"
#include "datamodel/laenderliste.h"

namespace orvik {

namespace {

bool gleicheWerte(const TLand& a, const TLand& b)
{
    // The ids are left out, so two separate objects for the same country count as equal.
    return a.Bezeichnung() == b.Bezeichnung() && a.Kennzahl() == b.Kennzahl() && a.StatRel() == b.StatRel();
}

} // namespace

TLandIso* TLaenderIsoListe::FindByBezeichnung(const QString& bezeichnung) const
{
    const QString b = bezeichnung.toUpper();
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->Bezeichnung().toUpper() == b)
            return GetItems(i);
    // The second names are tried only after all first names have failed, so a first name late in
    // the list wins over a second name near its start.
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->Bezeichnung2().toUpper() == b)
            return GetItems(i);
    return nullptr;
}

TLandIso* TLaenderIsoListe::FindByCode(const QString& code) const
{
    const QString c = code.toUpper();
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->Code().toUpper() == c)
            return GetItems(i);
    return nullptr;
}

TLandIso* TLaenderIsoListe::FindByLand(const TLand* land) const
{
    if (!land)
        return nullptr;
    // Entries without a linked country are skipped.
    for (int i = 0; i < Count(); ++i)
        if (const TLand* l = GetItems(i)->Land(); l && gleicheWerte(*l, *land))
            return GetItems(i);
    return nullptr;
}

TLandIso* TLaenderIsoListe::FindByLandKennzahl(const QString& kennzahl) const
{
    const auto* land = static_cast<const TLand*>(ApplicationData().Laender()->FindByKennzahl(kennzahl));
    return land ? FindByLand(land) : nullptr;
}

void TLaenderIsoListe::ReplaceLandID(const TLand* alt, const TLand* neu)
{
    if (!alt)
        return;
    // Links are matched by id here, not by values as in FindByLand, and each matching entry is
    // changed, not just the first.
    for (int i = 0; i < Count(); ++i)
        if (GetItems(i)->LandID() == alt->OID())
            GetItems(i)->SetLand(neu);
}

} // namespace orvik
