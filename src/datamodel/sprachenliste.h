/*
 * Gives the list items the type TSprache; whatever else the list does comes from the list classes
 * it builds on.
 */
#pragma once

#include "datamodel/kennzahlbezeichnungenliste.h"
#include "datamodel/sprache.h"

namespace orvik {

class TSprachenListe : public TBezeichnungTypedList<TSprache, TKennzahlBezeichnungenListe> {
    ORVIK_MODEL_CLASS(TSprachenListe, TKennzahlBezeichnungenListe)
public:
    using TBezeichnungTypedList<TSprache, TKennzahlBezeichnungenListe>::TBezeichnungTypedList;
};

} // namespace orvik
