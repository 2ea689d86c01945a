#pragma once

namespace orvik {

// Registers the record card's tabs of half-year grades, exam subjects,
// Abitur data, special learning achievement and certificates. Each page
// asks the card through TKarteiNotenKontext, found among its parent
// widgets (the card derives from it); without one the program's data
// modules answer.
void RegistriereNotenSeiten();

} // namespace orvik
