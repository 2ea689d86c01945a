/*
 * Typed list of TLehramt entries; list behaviour comes from TKennzahlBezeichnungenListe, and the
 * template supplies the item type.
 */
#pragma once

#include "datamodel/kennzahlbezeichnungenliste.h"
#include "datamodel/lehramt.h"

namespace orvik {

class TLehraemterListe : public TBezeichnungTypedList<TLehramt, TKennzahlBezeichnungenListe> {
    ORVIK_MODEL_CLASS(TLehraemterListe, TKennzahlBezeichnungenListe)
public:
    using TBezeichnungTypedList<TLehramt, TKennzahlBezeichnungenListe>::TBezeichnungTypedList;
};

} // namespace orvik
