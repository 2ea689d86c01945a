/*
 * Gives the base object list typed access to a guardian's parenthood references; through
 * TTypedList, CreateItem makes the element type that Assign needs for copies.
 */
#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/verantwortlicherelternschaftref.h"

namespace orvik {

// The parenthood records of a guardian.
class TVerantwortlicherElternschaftRefListe : public TTypedList<TVerantwortlicherElternschaftRef, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TVerantwortlicherElternschaftRefListe, TBaseObjectList)
public:
    using TTypedList<TVerantwortlicherElternschaftRef, TBaseObjectList>::TTypedList;
};

} // namespace orvik
