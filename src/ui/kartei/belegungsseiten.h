#pragma once

namespace orvik {

// Registers the record card's tabs "Vorkurs", "EPhase", "Vor-Informationen",
// "Sprachen", "Kurswahlen", "Wahlübersicht" and "Stundenplan".
void RegistriereBelegungsSeiten();

} // namespace orvik
