/*
 * Turns passwords into a storable text and back. The QString functions convert to ANSI bytes and
 * hand over to the two 8-bit functions, which run the cipher and apply or undo Base64 twice. Each
 * call builds a new cipher, so equal text and passphrase give equal results.
 */
#include "platform/crypto/passwordcrypt.h"

#include "platform/crypto/ansicodepage.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/blowfishcipher.h"
#include "platform/crypto/cryptokeys.h"

namespace orvik {

namespace {

// Wipes a byte array's buffer when it goes out of scope.
struct WipeOnExit {
    // A reference, so the guard must be declared after its array in order to run before the array
    // is freed.
    QByteArray& bytes;
    ~WipeOnExit()
    {
        if (!bytes.isEmpty())
            SecureZero(bytes.data(), static_cast<std::size_t>(bytes.size()));
    }
};

uint8_t* bytesOf(QByteArray& a)
{
    return reinterpret_cast<uint8_t*>(a.data());
}

} // namespace

QByteArray EncryptAnsiString(const QByteArray& ansi, const QString& passphrase)
{
    if (ansi.isEmpty())
        return {};
    QByteArray key = ToAnsi(passphrase);
    WipeOnExit wipeKey{key};
    // Shares its buffer with the argument until bytesOf calls the non-const data(), which detaches
    // it; the caller's bytes stay as they are.
    QByteArray data = ansi;
    WipeOnExit wipeData{data};
    BlowfishCipher cipher(key);
    cipher.EncryptCFB8(bytesOf(data), static_cast<std::size_t>(data.size()));
    return TBase64::Encode(TBase64::Encode(data));
}

QByteArray DecryptAnsiString(const QByteArray& stored, const QString& passphrase)
{
    // Malformed input at either level comes back empty and ends at the check below.
    QByteArray data = TBase64::Decode(TBase64::Decode(stored));
    if (data.isEmpty())
        return {};
    QByteArray key = ToAnsi(passphrase);
    WipeOnExit wipeKey{key};
    BlowfishCipher cipher(key);
    cipher.DecryptCFB8(bytesOf(data), static_cast<std::size_t>(data.size()));
    return data;
}

QString EncryptString(const QString& text, const QString& passphrase)
{
    QByteArray ansi = ToAnsi(text);
    WipeOnExit wipe{ansi};
    // Base64 is plain ASCII, so Latin-1 loses nothing here.
    return QString::fromLatin1(EncryptAnsiString(ansi, passphrase));
}

QString DecryptString(const QString& stored, const QString& passphrase)
{
    QByteArray ansi = DecryptAnsiString(stored.toLatin1(), passphrase);
    WipeOnExit wipe{ansi};
    return FromAnsi(ansi);
}

QString EncryptString(const QString& text)
{
    return EncryptString(text, cryptoKeys().passwordPassphrase);
}

QString DecryptString(const QString& stored)
{
    return DecryptString(stored, cryptoKeys().passwordPassphrase);
}

QString DerivePassword(const QString& a, const QString& b, const QString& c)
{
    // Has to yield the same password on each run, so changing the derive constant or the password
    // passphrase changes the derived passwords too.
    return EncryptString(a + b + c + cryptoKeys().deriveConstant);
}

} // namespace orvik
