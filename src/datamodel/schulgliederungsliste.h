#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/schulgliederung.h"

namespace orvik {

// The divisions of a school year.
class TSchulgliederungsListe : public TTypedList<TSchulgliederung, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TSchulgliederungsListe, TBaseObjectList)
public:
    using TTypedList<TSchulgliederung, TBaseObjectList>::TTypedList;
    using TTypedList<TSchulgliederung, TBaseObjectList>::Find;

    // Reads with or without the person details of the pupils below.
    void Read(bool voll);
    void Read() override { Read(true); }
    // The first item the callback accepts.
    template <class F>
    TSchulgliederung* Find(F pruefe) const
    {
        return this->FindMit(pruefe);
    }
};

} // namespace orvik
