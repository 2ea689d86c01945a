#include "data/dm.h"

namespace orvik {

// Placeholders until the heartbeat and the reconciliation are written.
void TDM::WriteSessionEntry() {}

bool TDM::IsSessionActive(bool)
{
    return false;
}

} // namespace orvik
