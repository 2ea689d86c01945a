#pragma once

#include <QString>

namespace orvik {

// Login passwords of the program's users: PBKDF2-HMAC-SHA256 with a random
// salt per password. The stored form carries its parameters:
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
class PasswordHash {
public:
    static constexpr int DefaultIterations = 120000;
    static constexpr int SaltBytes = 16;
    static constexpr int HashBytes = 32;

    static const char* const UnzulaessigMessage; // "Das Passwort enthält unzulässige Zeichen."

    // Passwords hold no control characters (NUL and the like): the hash
    // would not tell "pw" from "pw" plus a NUL.
    static bool Zulaessig(const QString& password);
    // A new stored form of the password with a fresh salt; throws
    // orvik::Exception (UnzulaessigMessage) for a password with control characters.
    static QString Create(const QString& password, int iterations = DefaultIterations);
    // True when the stored form is a hash of this kind.
    static bool IsHash(const QString& stored);
    // Whether the password matches the stored hash (constant-time comparison
    // of the digests). A text that is not a hash of this kind, or a password
    // with control characters, never matches.
    static bool Verify(const QString& password, const QString& stored);
    // Constant-time comparison of two texts (their UTF-8 bytes).
    static bool Equal(const QString& a, const QString& b);
};

} // namespace orvik
