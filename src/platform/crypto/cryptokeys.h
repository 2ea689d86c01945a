#pragma once

#include <QString>
#include <array>

namespace orvik {

// The keys of the stored-password and file encryption and of the derived
// account passwords. They are settings of the installation; the defaults
// below are the values every installation uses unless its ini names others.
struct TCryptoKeys {
    static constexpr int ProgramKeyWordCount = 5;

    QString passwordPassphrase;   // key of every stored password
    QString filePassphrase;       // default passphrase of EncryptFile
    QString deriveConstant;       // 11 printable characters appended by DerivePassword
    std::array<QString, ProgramKeyWordCount> programKeyWords; // one per program of the maker

    static TCryptoKeys Defaults();
    bool operator==(const TCryptoKeys&) const = default;
};

// The keys in use (the defaults until replaced).
const TCryptoKeys& cryptoKeys();
void setCryptoKeys(const TCryptoKeys& keys);
void resetCryptoKeys();

} // namespace orvik
