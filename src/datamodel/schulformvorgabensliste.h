#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/schulformvorgaben.h"

namespace orvik {

// The school-form presets of the school.
class TSchulformVorgabensListe : public TTypedList<TSchulformVorgaben, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TSchulformVorgabensListe, TBaseObjectList)
public:
    using TTypedList<TSchulformVorgaben, TBaseObjectList>::TTypedList;

    // The last preset of the school form; nothing when none.
    TSchulformVorgaben* FindFromSchulform(const TtiObject* schulform) const
    {
        if (!schulform)
            return nullptr;
        for (int i = Count() - 1; i >= 0; --i)
            if (GetItems(i)->SchulformId() == schulform->OID())
                return GetItems(i);
        return nullptr;
    }
};

} // namespace orvik
