#pragma once

namespace orvik {

// The main-menu entries "Valenzen-Optimierung" and "&Eingliedern der
// Sport- P- Theorie-Noten": modal dialogs over the check data module.
void RegistriereCheckDialoge();

} // namespace orvik
