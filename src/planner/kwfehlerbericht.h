#pragma once

#include "platform/util/fehlersammler.h"

namespace orvik {

// The error list the planner writes its problems to.
using TKWFehlerBericht = TFehlerSammler;

} // namespace orvik
