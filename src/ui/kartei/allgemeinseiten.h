#pragma once

namespace orvik {

// Registers the personal-data tabs "Allgemein 1", "Allgemein 2" and "Infos"
// of the record card.
void RegistriereAllgemeinSeiten();

} // namespace orvik
