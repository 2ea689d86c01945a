/*
 * Typed list of pupil reference records; its only addition to the base list is the name of the
 * task that reads it, supplied through ReadTaskName.
 */
#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/schuelerreferenz.h"

namespace orvik {

// The list a finder fills.
class TSchuelerReferenzListe : public TTypedList<TSchuelerReferenz, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TSchuelerReferenzListe, TBaseObjectList)
public:
    using TTypedList<TSchuelerReferenz, TBaseObjectList>::TTypedList;

protected:
    QString ReadTaskName() const override { return QStringLiteral("FindenSchuelerTask_Read"); }
};

} // namespace orvik
