#pragma once

#include "datamodel/bezeichnungenliste.h"
#include "datamodel/sonderpaed.h"

namespace orvik {

class TSonderpaedListe : public TBezeichnungTypedList<TSonderpaed, TBezeichnungenListe> {
    ORVIK_MODEL_CLASS(TSonderpaedListe, TBezeichnungenListe)
public:
    using TBezeichnungTypedList<TSonderpaed, TBezeichnungenListe>::TBezeichnungTypedList;
    using TBezeichnungTypedList<TSonderpaed, TBezeichnungenListe>::Find;
    // The entry whose identifier has the value; nothing when none has it.
    TSonderpaed* Find(int oid) const { return TBezeichnungTypedList<TSonderpaed, TBezeichnungenListe>::Find(TtiOID(oid)); }
};

} // namespace orvik
