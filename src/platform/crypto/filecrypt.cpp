/*
 * Encrypts a file into a new one by reading it in chunks, passing each through a single
 * BlowfishCipher and writing it behind a plain marker. Because the cipher carries its chaining
 * value along, chunks must be processed in order and only the last may be short. An empty source
 * leaves just the marker.
 */
#include "platform/crypto/filecrypt.h"

#include "platform/crypto/ansicodepage.h"
#include "platform/crypto/blowfishcipher.h"
#include "platform/crypto/cryptoerror.h"
#include "platform/crypto/cryptokeys.h"

#include <QFile>

#include <vector>

namespace orvik {

namespace {

constexpr char kMagic[] = "KOLVSCRYPT";
constexpr qint64 kChunk = 64 * 1024; // a multiple of the block size

} // namespace

void EncryptFile(const QString& source, const QString& destination, const QString& passphrase)
{
    if (!QFile::exists(source))
        return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw ECryptoError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                               .arg(source, in.errorString()));
    // Truncate empties the destination as soon as it opens, so it must not be the same file as the
    // source.
    QFile out(destination);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ECryptoError(QStringLiteral("Die Datei \"%1\" kann nicht erstellt werden: %2")
                               .arg(destination, out.errorString()));

    QByteArray key = ToAnsi(passphrase.isEmpty() ? cryptoKeys().filePassphrase : passphrase);
    BlowfishCipher cipher(key);
    // The cipher already holds its own key schedule, so the passphrase bytes are no longer needed.
    SecureZero(key.data(), static_cast<std::size_t>(key.size()));

    auto writeAll = [&](const char* data, qint64 size) {
        if (out.write(data, size) != size)
            throw ECryptoError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                   .arg(destination, out.errorString()));
    };
    // Ten characters, without the terminating zero of the array.
    writeAll(kMagic, 10);

    std::vector<char> buffer(static_cast<std::size_t>(kChunk));
    for (;;) {
        // Fill whole chunks so that only the very last chunk can be short.
        qint64 filled = 0;
        // A read may return less than asked for before the end of the file. Passing such a piece
        // on would make EncryptCBC treat it as the tail.
        while (filled < kChunk) {
            const qint64 n = in.read(buffer.data() + filled, kChunk - filled);
            if (n < 0)
                throw ECryptoError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                                       .arg(source, in.errorString()));
            if (n == 0)
                break;
            filled += n;
        }
        // Reached when the size is a multiple of kChunk, or zero. A file of 65546 bytes instead
        // ends with a chunk of 10: one block and a tail of 2.
        if (filled == 0)
            break;
        cipher.EncryptCBC(reinterpret_cast<uint8_t*>(buffer.data()), static_cast<std::size_t>(filled));
        writeAll(buffer.data(), filled);
        if (filled < kChunk)
            break;
    }
    SecureZero(buffer.data(), buffer.size());
    // Buffered data may fail only when it reaches the disk, so the flush is checked as well.
    if (!out.flush())
        throw ECryptoError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                               .arg(destination, out.errorString()));
}

} // namespace orvik
