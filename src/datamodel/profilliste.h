#pragma once

#include "datamodel/bezeichnungenliste.h"
#include "datamodel/profil.h"

namespace orvik {

class TProfilListe : public TBezeichnungTypedList<TProfil, TBezeichnungenListe> {
    ORVIK_MODEL_CLASS(TProfilListe, TBezeichnungenListe)
public:
    using TBezeichnungTypedList<TProfil, TBezeichnungenListe>::TBezeichnungTypedList;
    using TBezeichnungTypedList<TProfil, TBezeichnungenListe>::Find;
    // The entry whose identifier has the value; nothing when none has it.
    TProfil* Find(int oid) const { return TBezeichnungTypedList<TProfil, TBezeichnungenListe>::Find(TtiOID(oid)); }
};

} // namespace orvik
