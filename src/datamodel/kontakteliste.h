#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/kontakt.h"

namespace orvik {

// The contacts of a person.
class TKontakteListe : public TTypedList<TKontakt, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TKontakteListe, TBaseObjectList)
public:
    using TTypedList<TKontakt, TBaseObjectList>::TTypedList;
    // When the contact is a main contact: clears the flag on the other
    // contacts of its kind and returns how many; else 0.
    int SetzeEinzigenHauptkontakt(const TKontakt* kontakt);
    // Copies keep the kind of each contact.
    void Assign(const TtiObject& source) override;
};

} // namespace orvik
