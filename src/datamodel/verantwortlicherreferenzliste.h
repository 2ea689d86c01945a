/*
 * Collects guardian search results as typed items and names, through ReadTaskName, the read task
 * that belongs to this list in place of the inherited choice.
 */
#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/verantwortlicherreferenz.h"

namespace orvik {

// The list a finder fills.
class TVerantwortlicherReferenzListe : public TTypedList<TVerantwortlicherReferenz, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TVerantwortlicherReferenzListe, TBaseObjectList)
public:
    using TTypedList<TVerantwortlicherReferenz, TBaseObjectList>::TTypedList;

protected:
    QString ReadTaskName() const override { return QStringLiteral("FindenVerantwortlicheTask_Read"); }
};

} // namespace orvik
