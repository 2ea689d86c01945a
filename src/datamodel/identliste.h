#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/ident.h"

namespace orvik {

// The sequences of all years.
class TIdentListe : public TTypedList<TIdent, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TIdentListe, TBaseObjectList)
public:
    using TTypedList<TIdent, TBaseObjectList>::TTypedList;

    void Read() override;
    void Save() override;
    // Every year's UpdateSequence (which no visitor serves).
    static void UpdateAllSequences();
};

} // namespace orvik
