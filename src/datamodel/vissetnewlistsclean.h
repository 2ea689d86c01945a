#pragma once

#include "datamodel/tivisitor.h"

namespace orvik {

// Every unread list of a new object counts as loaded.
class TVisSetNewListsClean : public TtiVisitor {
public:
    bool AcceptVisitor(TtiObject& object) override { return object.IsList() && object.ObjectState() == posEmpty; }
    void Execute(TtiObject& object) override { object.SetObjectState(posClean); }
};

} // namespace orvik
