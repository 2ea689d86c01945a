/*
 * Binds the list of named entries to TKrankenkasse through TBezeichnungTypedList; constructors are
 * inherited and no lookups are added.
 */
#pragma once

#include "datamodel/bezeichnungenliste.h"
#include "datamodel/krankenkasse.h"

namespace orvik {

class TKrankenkassenListe : public TBezeichnungTypedList<TKrankenkasse, TBezeichnungenListe> {
    ORVIK_MODEL_CLASS(TKrankenkassenListe, TBezeichnungenListe)
public:
    using TBezeichnungTypedList<TKrankenkasse, TBezeichnungenListe>::TBezeichnungTypedList;
};

} // namespace orvik
