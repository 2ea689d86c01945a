#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/kursbelegungref.h"

namespace orvik {

// The enrolled pupils of a course; read only by itself.
class TKursBelegungRefListe : public TTypedList<TKursBelegungRef, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TKursBelegungRefListe, TBaseObjectList)
public:
    using TTypedList<TKursBelegungRef, TBaseObjectList>::TTypedList;

    // The read ignores the report filter and the hiding of leavers.
    bool KeineFilterung = false;
};

} // namespace orvik
