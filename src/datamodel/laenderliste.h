/*
 * Binds the list of coded entries to TLand and adds access to two fixed entries, each searched
 * anew by its code on every call.
 */
#pragma once

#include "datamodel/kennzahlbezeichnungenliste.h"
#include "datamodel/land.h"

namespace orvik {

class TLaenderListe : public TBezeichnungTypedList<TLand, TKennzahlBezeichnungenListe> {
    ORVIK_MODEL_CLASS(TLaenderListe, TKennzahlBezeichnungenListe)
public:
    using TBezeichnungTypedList<TLand, TKennzahlBezeichnungenListe>::TBezeichnungTypedList;
    // The entries "000" (Germany) and "998" (not clarified), exact codes.
    TLand* GetDeutschland() const { return static_cast<TLand*>(FindByKennzahl(QStringLiteral("000"))); }
    // The cast relies on the list holding TLand objects; a null result stays null.
    TLand* GetUngeklaert() const { return static_cast<TLand*>(FindByKennzahl(QStringLiteral("998"))); }
};

} // namespace orvik
