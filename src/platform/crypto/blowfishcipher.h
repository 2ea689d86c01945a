#pragma once

#include <QByteArray>
#include <nettle/blowfish.h>

#include <cstdint>

namespace orvik {

// Blowfish keyed with the SHA-1 digest of a passphrase's ANSI bytes; the
// initialisation vector is the encryption of eight zero bytes. The chaining
// value carries over between calls, so data may come in chunks (CBC chunks
// must be multiples of 8 bytes except the last). Key material is wiped on
// destruction.
class BlowfishCipher {
public:
    explicit BlowfishCipher(const QByteArray& ansiPassphrase);
    ~BlowfishCipher();
    BlowfishCipher(const BlowfishCipher&) = delete;
    BlowfishCipher& operator=(const BlowfishCipher&) = delete;

    void EncryptCFB8(uint8_t* data, std::size_t length);
    void DecryptCFB8(uint8_t* data, std::size_t length);
    // CBC; a final chunk shorter than 8 bytes is XORed with the encryption
    // of the last chaining value, so the output keeps the input's length.
    void EncryptCBC(uint8_t* data, std::size_t length);

private:
    blowfish_ctx m_ctx;
    uint8_t m_cv[BLOWFISH_BLOCK_SIZE];
};

// Overwrites memory in a way the compiler does not drop.
void SecureZero(void* data, std::size_t length);

} // namespace orvik
