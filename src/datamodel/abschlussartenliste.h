/*
 * Declares the list type for school-leaving qualifications, which takes its behaviour and
 * constructors from the typed list template.
 */
#pragma once

#include "datamodel/kennzahlbezeichnungenliste.h"
#include "datamodel/abschlussart.h"

namespace orvik {

class TAbschlussArtenListe : public TBezeichnungTypedList<TAbschlussArt, TKennzahlBezeichnungenListe> {
    ORVIK_MODEL_CLASS(TAbschlussArtenListe, TKennzahlBezeichnungenListe)
public:
    using TBezeichnungTypedList<TAbschlussArt, TKennzahlBezeichnungenListe>::TBezeichnungTypedList;
};

} // namespace orvik
