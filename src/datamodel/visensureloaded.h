#pragma once

#include "datamodel/tivisitor.h"

namespace orvik {

// Reads every unread list and every key-only object of the owned branches;
// items a read adds are walked in the same pass.
class TVisEnsureLoaded : public TtiVisitor {
public:
    bool AcceptVisitor(TtiObject& object) override;
    void Execute(TtiObject& object) override;
};

} // namespace orvik
