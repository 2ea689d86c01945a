#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/schuelerverantwortlicher.h"

namespace orvik {

// The links of a pupil to its guardians.
class TSchuelerVerantwortlicherListe : public TTypedList<TSchuelerVerantwortlicher, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TSchuelerVerantwortlicherListe, TBaseObjectList)
public:
    using TTypedList<TSchuelerVerantwortlicher, TBaseObjectList>::TTypedList;
};

} // namespace orvik
