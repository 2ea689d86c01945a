#pragma once

#include "datamodel/tivisitor.h"

namespace orvik {

// Marks an object and the objects it owns for deletion: lists keep their
// state, never-stored objects become posDeleted, others posDelete; objects
// already deleted are not entered.
class TObjectVisitorSetObjectStateToDeleteExceptOfList : public TtiVisitor {
public:
    bool AcceptVisitor(TtiObject& object) override { return !object.IsList(); }
    void Execute(TtiObject& object) override
    {
        object.SetObjectState(object.ObjectState() == posCreate ? posDeleted : posDelete);
        object.AfterMarkedDelete();
    }
    bool VisitBranch(const TtiObject& parent, const TtiObject& child) const override
    {
        return child.Owner() == &parent && child.ObjectState() != posDeleted && parent.CascadesDeleteTo(child);
    }
};

} // namespace orvik
