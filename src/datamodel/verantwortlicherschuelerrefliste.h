/*
 * Gives the base object list typed access to a guardian's pupil references, which the guardian
 * uses for its caption and link check.
 */
#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/verantwortlicherschuelerref.h"

namespace orvik {

// The pupils of a guardian.
class TVerantwortlicherSchuelerRefListe : public TTypedList<TVerantwortlicherSchuelerRef, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TVerantwortlicherSchuelerRefListe, TBaseObjectList)
public:
    using TTypedList<TVerantwortlicherSchuelerRef, TBaseObjectList>::TTypedList;
};

} // namespace orvik
