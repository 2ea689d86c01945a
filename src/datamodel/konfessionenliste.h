/*
 * Binds the list of coded entries to TKonfession through TBezeichnungTypedList; it adds no lookups
 * of its own and inherits the constructors.
 */
#pragma once

#include "datamodel/kennzahlbezeichnungenliste.h"
#include "datamodel/konfession.h"

namespace orvik {

class TKonfessionenListe : public TBezeichnungTypedList<TKonfession, TKennzahlBezeichnungenListe> {
    ORVIK_MODEL_CLASS(TKonfessionenListe, TKennzahlBezeichnungenListe)
public:
    using TBezeichnungTypedList<TKonfession, TKennzahlBezeichnungenListe>::TBezeichnungTypedList;
};

} // namespace orvik
