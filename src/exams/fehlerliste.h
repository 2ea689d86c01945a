#pragma once

#include "platform/util/fehlersammler.h"

namespace orvik {

// Where the plan reports problems of many bundles.
using TFehlerListe = TFehlerSammler;

} // namespace orvik
