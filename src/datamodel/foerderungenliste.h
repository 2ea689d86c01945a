#pragma once

#include "datamodel/bezeichnungenliste.h"
#include "datamodel/foerderung.h"

namespace orvik {

class TFoerderungenListe : public TBezeichnungTypedList<TFoerderung, TBezeichnungenListe> {
    ORVIK_MODEL_CLASS(TFoerderungenListe, TBezeichnungenListe)
public:
    using TBezeichnungTypedList<TFoerderung, TBezeichnungenListe>::TBezeichnungTypedList;
    using TBezeichnungTypedList<TFoerderung, TBezeichnungenListe>::Find;
    // The entry whose identifier has the value; nothing when none has it.
    TFoerderung* Find(int oid) const { return TBezeichnungTypedList<TFoerderung, TBezeichnungenListe>::Find(TtiOID(oid)); }
};

} // namespace orvik
