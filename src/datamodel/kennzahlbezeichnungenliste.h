#pragma once

#include "datamodel/bezeichnungenliste.h"
#include "datamodel/kennzahlbezeichnung.h"

namespace orvik {

// A list of lookup entries with codes.
class TKennzahlBezeichnungenListe : public TBezeichnungenListe {
    ORVIK_MODEL_CLASS(TKennzahlBezeichnungenListe, TBezeichnungenListe)
public:
    using TBezeichnungenListe::TBezeichnungenListe;

    TKennzahlBezeichnung* GetItems(int index) const { return static_cast<TKennzahlBezeichnung*>(GetItem(index)); }
    // The first entry (deleted ones included) with the code; nothing when
    // none has it.
    TKennzahlBezeichnung* FindByKennzahl(const QString& kennzahl, bool ignoreCase = false) const;
    TKennzahlBezeichnung* FindByKennzahlAndBezeichnung(const QString& kennzahl, const QString& bezeichnung,
                                                       bool ignoreCase = false) const;
};

} // namespace orvik
