#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/gruppe.h"

namespace orvik {

// The groups of one pupil or guardian in the current school year or in one
// division; the items carry only their id and name. -1 means not given.
class tGruppeAuswahlListe : public TTypedList<TGruppe, TBaseObjectList> {
    ORVIK_MODEL_CLASS(tGruppeAuswahlListe, TBaseObjectList)
public:
    using TTypedList<TGruppe, TBaseObjectList>::TTypedList;

    int Verantwortlicher = -1;
    int Schueler = -1;
    int Schulgliederung = -1;
};

} // namespace orvik
