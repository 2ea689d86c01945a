/*
 * Keeps THerkunft entries in a typed list on top of TKennzahlBezeichnungenListe, and copies itself
 * through Clone without the caller having to cast.
 */
#pragma once

#include "datamodel/kennzahlbezeichnungenliste.h"
#include "datamodel/herkunft.h"

namespace orvik {

class THerkuenfteListe : public TBezeichnungTypedList<THerkunft, TKennzahlBezeichnungenListe> {
    ORVIK_MODEL_CLASS(THerkuenfteListe, TKennzahlBezeichnungenListe)
public:
    using TBezeichnungTypedList<THerkunft, TKennzahlBezeichnungenListe>::TBezeichnungTypedList;
    THerkuenfteListe* Clone() const { return CloneList(*this); }
};

} // namespace orvik
