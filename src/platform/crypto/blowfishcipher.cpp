/*
 * Derives a Blowfish key from a passphrase and encrypts buffers in place, bytewise in CFB-8 or
 * blockwise in CBC. The constructor sets up key schedule and chaining value; each call then moves
 * m_cv on, so one object serves one stream in one direction.
 */
#include "platform/crypto/blowfishcipher.h"

#include <nettle/sha1.h>

#include <cstring>

namespace orvik {

void SecureZero(void* data, std::size_t length)
{
    // Writes through a volatile pointer have to be carried out, whereas a plain memset on memory
    // that is not read again may be optimised away.
    volatile auto* p = static_cast<volatile uint8_t*>(data);
    while (length--)
        *p++ = 0;
}

BlowfishCipher::BlowfishCipher(const QByteArray& ansiPassphrase)
{
    uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_ctx sha;
    sha1_init(&sha);
    sha1_update(&sha, static_cast<std::size_t>(ansiPassphrase.size()),
                reinterpret_cast<const uint8_t*>(ansiPassphrase.constData()));
    sha1_digest(&sha, sizeof digest, digest);
    // A "weak" key is only reported; the schedule is complete and standard
    // Blowfish, which is what stored passwords were encrypted with.
    blowfish_set_key(&m_ctx, sizeof digest, digest);
    SecureZero(digest, sizeof digest);
    SecureZero(&sha, sizeof sha);

    // The start value depends on the key alone, so a new object with the same passphrase can
    // decrypt without a stored vector.
    std::memset(m_cv, 0, sizeof m_cv);
    blowfish_encrypt(&m_ctx, sizeof m_cv, m_cv, m_cv);
}

BlowfishCipher::~BlowfishCipher()
{
    SecureZero(&m_ctx, sizeof m_ctx);
    SecureZero(m_cv, sizeof m_cv);
}

void BlowfishCipher::EncryptCFB8(uint8_t* data, std::size_t length)
{
    uint8_t out[BLOWFISH_BLOCK_SIZE];
    for (std::size_t i = 0; i < length; ++i) {
        blowfish_encrypt(&m_ctx, sizeof out, out, m_cv);
        data[i] ^= out[0];
        // The register moves up by one byte and takes in the cipher byte just produced; memmove is
        // needed because the ranges overlap.
        std::memmove(m_cv, m_cv + 1, sizeof m_cv - 1);
        m_cv[sizeof m_cv - 1] = data[i];
    }
    SecureZero(out, sizeof out);
}

void BlowfishCipher::DecryptCFB8(uint8_t* data, std::size_t length)
{
    uint8_t out[BLOWFISH_BLOCK_SIZE];
    for (std::size_t i = 0; i < length; ++i) {
        // Decryption also runs the cipher forwards, as it needs the same key stream as encryption.
        blowfish_encrypt(&m_ctx, sizeof out, out, m_cv);
        // Saved before the XOR overwrites it, because the register must receive the cipher byte,
        // not the clear one.
        const uint8_t cipher = data[i];
        data[i] ^= out[0];
        std::memmove(m_cv, m_cv + 1, sizeof m_cv - 1);
        m_cv[sizeof m_cv - 1] = cipher;
    }
    SecureZero(out, sizeof out);
}

void BlowfishCipher::EncryptCBC(uint8_t* data, std::size_t length)
{
    std::size_t i = 0;
    for (; i + BLOWFISH_BLOCK_SIZE <= length; i += BLOWFISH_BLOCK_SIZE) {
        for (int k = 0; k < BLOWFISH_BLOCK_SIZE; ++k)
            data[i + k] ^= m_cv[k];
        blowfish_encrypt(&m_ctx, BLOWFISH_BLOCK_SIZE, data + i, data + i);
        std::memcpy(m_cv, data + i, BLOWFISH_BLOCK_SIZE);
    }
    // With 20 bytes, two blocks are chained and 4 bytes remain for this branch. It leaves m_cv
    // without a cipher block to chain from, so no more data may follow.
    if (i < length) {
        blowfish_encrypt(&m_ctx, BLOWFISH_BLOCK_SIZE, m_cv, m_cv);
        for (std::size_t k = 0; i + k < length; ++k)
            data[i + k] ^= m_cv[k];
    }
}

} // namespace orvik
