#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/standort.h"

namespace orvik {

// The sites of the school.
class TStandortListe : public TTypedList<TStandort, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TStandortListe, TBaseObjectList)
public:
    using TTypedList<TStandort, TBaseObjectList>::TTypedList;
};

} // namespace orvik
