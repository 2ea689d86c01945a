#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/person.h"

namespace orvik {

// Base of the pupil, teacher and guardian lists.
class TPersonenListe : public TTypedList<TPerson, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TPersonenListe, TBaseObjectList)
public:
    using TTypedList<TPerson, TBaseObjectList>::TTypedList;

    int GrupppeID = -1;
    int SchulgliederungID = -1;
};

} // namespace orvik
