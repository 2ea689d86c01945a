#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/bezeichnungenliste.h"
#include "datamodel/landiso.h"

namespace orvik {

// The ISO countries. Every finder searches all entries, deleted ones
// included, and gives nothing when none matches.
class TLaenderIsoListe : public TTypedList<TLandIso, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TLaenderIsoListe, TBaseObjectList)
public:
    using TTypedList<TLandIso, TBaseObjectList>::TTypedList;

    TLaenderIsoListe* Clone() const { return CloneList(*this); }
    // By name, else by the second name, without regard to case.
    TLandIso* FindByBezeichnung(const QString& bezeichnung) const;
    TLandIso* FindByCode(const QString& code) const;
    // The entry whose country has the same published values.
    TLandIso* FindByLand(const TLand* land) const;
    TLandIso* FindByLandKennzahl(const QString& kennzahl) const;
    TLandIso* Deutschland() const { return FindByLandKennzahl(QStringLiteral("000")); }
    TLandIso* Ungeklaert() const { return FindByLandKennzahl(QStringLiteral("998")); }
    void ReplaceLandID(const TLand* alt, const TLand* neu);
};

} // namespace orvik
