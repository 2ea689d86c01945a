#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/schuljahr.h"

namespace orvik {

// The school years (without the placeholder row -1).
class TSchuljahrListe : public TTypedList<TSchuljahr, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TSchuljahrListe, TBaseObjectList)
public:
    using TTypedList<TSchuljahr, TBaseObjectList>::TTypedList;

    // The year with the smallest four-digit start year; of equal ones the
    // last. Reads the list when it is unread.
    TSchuljahr* AeltesteSchuljahr();
    // Marks the year with the greatest start year current and saves it.
    void SetzeLaufendesSchuljahr();
};

} // namespace orvik
