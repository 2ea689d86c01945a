#pragma once

#include "datamodel/attributwert.h"
#include "datamodel/baseobjectlist.h"

namespace orvik {

// A pupil's attribute values, one per attribute type that is not deleted.
class TAttributWerteListe : public TTypedList<TAttributWert, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TAttributWerteListe, TBaseObjectList)
public:
    using TTypedList<TAttributWert, TBaseObjectList>::TTypedList;
};

} // namespace orvik
