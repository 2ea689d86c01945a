#pragma once

namespace orvik {

// Registers the record card's tabs of half-year grades, exam subjects,
// Abitur data, special learning achievement and certificates.
void RegistriereNotenSeiten();

} // namespace orvik
