#pragma once

#include "datamodel/adresse.h"
#include "datamodel/baseobjectlist.h"

namespace orvik {

// The addresses of a person.
class TAdressenListe : public TTypedList<TAdresse, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TAdressenListe, TBaseObjectList)
public:
    using TTypedList<TAdresse, TBaseObjectList>::TTypedList;
};

} // namespace orvik
