/*
 * Typed list of TLehrerReferenz entries that reads through its own finder task.
 */
#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/lehrerreferenz.h"

namespace orvik {

// The list a finder fills.
class TLehrerReferenzListe : public TTypedList<TLehrerReferenz, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TLehrerReferenzListe, TBaseObjectList)
public:
    using TTypedList<TLehrerReferenz, TBaseObjectList>::TTypedList;

protected:
    // The name has to match the one the read visitors are registered under.
    QString ReadTaskName() const override { return QStringLiteral("FindenLehrerTask_Read"); }
};

} // namespace orvik
