#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/einsatzin.h"

namespace orvik {

// The school forms a teacher teaches in.
class TEinsatzInListe : public TTypedList<TEinsatzIn, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TEinsatzInListe, TBaseObjectList)
public:
    using TTypedList<TEinsatzIn, TBaseObjectList>::TTypedList;

    // A new deployment of the list's teacher in the school form.
    TEinsatzIn* AddSchulform(const TSchulform* schulform);
    // The last deployment in the school form becomes posDelete.
    void DeleteSchulform(const TSchulform* schulform);
    TSchulform* FindSchulform(const TSchulform* schulform) const;
};

} // namespace orvik
