#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/fachvorgabe.h"

namespace orvik {

// The subject presets of a group.
class TFachVorgabenListe : public TTypedList<TFachVorgabe, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TFachVorgabenListe, TBaseObjectList)
public:
    using TTypedList<TFachVorgabe, TBaseObjectList>::TTypedList;

    // Whether a preset of the list, deleted ones too, fulfils it.
    bool BeinhaltenFachVorgabe(const TFachVorgabe& vorgabe) const
    {
        for (int i = 0; i < Count(); ++i)
            if (GetItems(i)->Erfuellt(vorgabe))
                return true;
        return false;
    }
    // Every preset not deleted is enforced on the records of the owning group.
    void Durchsetzen();
};

} // namespace orvik
