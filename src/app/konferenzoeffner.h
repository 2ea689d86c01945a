#pragma once

namespace orvik {

// The openers of the two class-conference windows.
void RegistriereKonferenzOeffner();

} // namespace orvik
