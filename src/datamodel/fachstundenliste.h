#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/fachstunden.h"

namespace orvik {

// The hours of one teacher.
class TFachStundenListe : public TTypedList<TFachStunden, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TFachStundenListe, TBaseObjectList)
public:
    using TTypedList<TFachStunden, TBaseObjectList>::TTypedList;

    // The first entry of the subject whose preset resolves to the given one.
    TFachStunden* FindFachstunde(const TtiObject* fach, const TtiObject* schulformvorgabe) const;
    // Does not clear the list first.
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
};

} // namespace orvik
