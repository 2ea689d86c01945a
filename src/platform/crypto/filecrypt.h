#pragma once

#include <QString>

namespace orvik {

// Writes "KOLVSCRYPT" and the source's content in Blowfish CBC (short tail
// XORed, same length as the source) to the destination. A missing source
// does nothing; an empty passphrase selects the default file passphrase.
// Raises ECryptoError when a file cannot be read or written.
void EncryptFile(const QString& source, const QString& destination, const QString& passphrase = {});

} // namespace orvik
