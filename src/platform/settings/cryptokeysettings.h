#pragma once

#include "platform/crypto/cryptokeys.h"

namespace orvik {

class TIniFile;

// The encryption keys of an installation: section "Schluessel" of its ini
// ("Passwortschluessel", "Dateischluessel", "Ableitungskonstante",
// "Programmschluessel0".."Programmschluessel4"). A missing or empty value
// keeps the built-in default.
TCryptoKeys ReadCryptoKeys(const TIniFile& ini);

} // namespace orvik
