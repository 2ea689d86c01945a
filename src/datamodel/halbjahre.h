#pragma once

#include "domain/kolvistypes.h"

#include <algorithm>

namespace orvik {

// Half-years 1..2: a start is lowered to the end, an end raised to the start.
inline int HalbjahrVon(int von, int bis) { return std::min(std::clamp(von, 1, 2), bis); }
inline int HalbjahrBis(int bis, int von) { return std::max(std::clamp(bis, 1, 2), von); }

// Ordinals above 5 raise ERangeError.
TFremdsprachenTyp PruefeFremdsprachenTyp(int v);

} // namespace orvik
