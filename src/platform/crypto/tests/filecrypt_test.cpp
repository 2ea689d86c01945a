/*
 * Runs EncryptFile on files in a temporary folder and compares the whole output: the ten bytes
 * KOLVSCRYPT, then a cipher text as long as the source. Expected bytes come from fixed vectors or
 * from BlowfishCipher run directly over a buffer. The passphrase used when none is given lives in
 * process-wide key settings, so the fixture resets these before a test starts.
 */
#include "platform/crypto/blowfishcipher.h"
#include "platform/crypto/cryptoerror.h"
#include "platform/crypto/cryptokeys.h"
#include "platform/crypto/filecrypt.h"
#include "testsupport/tempfoldertest.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

class FileCrypt : public orvik::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        resetCryptoKeys();
        TempFolderTest::SetUp();
    }
};

} // namespace

TEST_F(FileCrypt, EmptySourceGivesExactlyTheMagic)
{
    write("leer", {});
    EncryptFile(path("leer"), path("leer.enc"));
    EXPECT_EQ(read("leer.enc"), QByteArray("KOLVSCRYPT"));
}

// Expected bytes computed independently (hashlib SHA-1, OpenSSL Blowfish
// ECB, CBC and the short tail written out by hand).
TEST_F(FileCrypt, MatchesIndependentlyComputedCipherText)
{
    struct Case {
        QByteArray plain;
        QString passphrase;
        QByteArray cipherHex;
    };
    // 21 bytes make two blocks of 8 and a tail of 5. The text of 16 bytes further down ends
    // exactly on a block, so it has no tail.
    QByteArray counting;
    for (int i = 0; i < 21; ++i)
        counting.append(static_cast<char>(i));
    const Case cases[] = {
        {counting, {}, "8a9a424f5139324ad87ff2328dac58756bca26164c"},       // two blocks and a tail
        {"Hallo", {}, "3f68a4814e"},                                        // tail only: XOR with E(IV)
        {"0123456789ABCDEF", QStringLiteral("Schlüssel"), "7acd2dda4555d39e266be5ad050b83d3"},
    };
    for (const Case& c : cases) {
        write("plain", c.plain);
        EncryptFile(path("plain"), path("out"), c.passphrase);
        EXPECT_EQ(read("out"), QByteArray("KOLVSCRYPT") + QByteArray::fromHex(c.cipherHex));
    }
}

TEST_F(FileCrypt, LargeFileKeepsItsLengthAndChunkingDoesNotChangeTheResult)
{
    // 204805 bytes are 25600 blocks and a tail of 5, so the run covers many chunks and the short
    // end as well.
    QByteArray big(200 * 1024 + 5, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 7) & 0xFF);
    write("big", big);
    EncryptFile(path("big"), path("big.enc"), QStringLiteral("x"));
    const QByteArray whole = read("big.enc");
    // An assertion and not an expectation, because the comparison below only makes sense once the
    // length is right: source plus 10 bytes of magic.
    ASSERT_EQ(whole.size(), big.size() + 10);

    // The file is read in chunks; one pass over the whole buffer must agree.
    QByteArray expected = big;
    BlowfishCipher cipher(QByteArray("x"));
    // Encrypts in place, in a single call. A chunk that restarted the chaining instead of carrying
    // it on would differ from this.
    cipher.EncryptCBC(reinterpret_cast<uint8_t*>(expected.data()), static_cast<std::size_t>(expected.size()));
    EXPECT_EQ(whole.mid(10), expected);
}

TEST_F(FileCrypt, MissingSourceDoesNothingAndUnwritableDestinationRaises)
{
    EncryptFile(path("fehlt"), path("out"));
    // A missing source is no error, but it must not leave an empty or half-written destination
    // behind.
    EXPECT_FALSE(QFile::exists(path("out")));
    write("plain", "abc");
    EXPECT_THROW(EncryptFile(path("plain"), path("kein/ordner/out")), ECryptoError);
}

TEST_F(FileCrypt, DefaultFilePassphraseIsASetting)
{
    write("plain", "Hallo");
    TCryptoKeys keys = TCryptoKeys::Defaults();
    keys.filePassphrase = QStringLiteral("anders");
    setCryptoKeys(keys);
    EncryptFile(path("plain"), path("a"));
    EncryptFile(path("plain"), path("b"), QStringLiteral("anders"));
    EXPECT_EQ(read("a"), read("b"));
    // The fixed bytes are those of "Hallo" under the default passphrase, so this proves that the
    // changed setting was really used.
    EXPECT_NE(read("a"), QByteArray("KOLVSCRYPT") + QByteArray::fromHex("3f68a4814e"));
    resetCryptoKeys();
}
