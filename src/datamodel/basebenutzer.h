#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/baseobjectlist.h"

namespace orvik {

// Base of roles and rights: read and written by the user tasks.
class TBaseBenutzer : public TBaseObject {
    ORVIK_MODEL_CLASS(TBaseBenutzer, TBaseObject)
public:
    using TBaseObject::TBaseObject;

protected:
    QString ReadTaskName() const override { return QStringLiteral("BenutzerTask_Read"); }
    QString SaveTaskName() const override { return QStringLiteral("BenutzerTask_Write"); }
};

// Base of the user, role and right lists (and of the user itself).
class TBaseBenutzerList : public TBaseObjectList {
    ORVIK_MODEL_CLASS(TBaseBenutzerList, TBaseObjectList)
public:
    using TBaseObjectList::TBaseObjectList;

protected:
    QString ReadTaskName() const override { return QStringLiteral("BenutzerTask_Read"); }
    QString SaveTaskName() const override { return QStringLiteral("BenutzerTask_Write"); }
};

} // namespace orvik
