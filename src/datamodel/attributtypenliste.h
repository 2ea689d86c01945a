#pragma once

#include "datamodel/attributtyp.h"
#include "datamodel/baseobjectlist.h"

namespace orvik {

// The attribute types of the school.
class TAttributTypenListe : public TTypedList<TAttributTyp, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TAttributTypenListe, TBaseObjectList)
public:
    using TTypedList<TAttributTyp, TBaseObjectList>::TTypedList;
};

} // namespace orvik
