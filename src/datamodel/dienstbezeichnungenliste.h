/*
 * A list type without logic of its own: the template supplies TDienstbezeichnung as the item
 * class, and the base list brings the rest.
 */
#pragma once

#include "datamodel/kennzahlbezeichnungenliste.h"
#include "datamodel/dienstbezeichnung.h"

namespace orvik {

class TDienstbezeichnungenListe : public TBezeichnungTypedList<TDienstbezeichnung, TKennzahlBezeichnungenListe> {
    // Names the base list rather than the template in between, which declares no class information
    // of its own.
    ORVIK_MODEL_CLASS(TDienstbezeichnungenListe, TKennzahlBezeichnungenListe)
public:
    using TBezeichnungTypedList<TDienstbezeichnung, TKennzahlBezeichnungenListe>::TBezeichnungTypedList;
};

} // namespace orvik
