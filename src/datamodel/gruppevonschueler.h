#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

// The group of one pupil in the current school year (-1: none read yet).
class tGruppeVonSchueler : public TBaseObject {
    ORVIK_MODEL_CLASS(tGruppeVonSchueler, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    int SchuelerID = -1;
    int GruppeID = -1;
};

} // namespace orvik
