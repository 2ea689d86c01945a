/*
 * Checks the stored form of passwords, which is ANSI text encrypted byte by byte and then put
 * through Base64 twice, and the code page conversion it rests on. Fixed vectors pin the format, so
 * that stored passwords stay readable, and round trips cover other lengths. The keys are
 * process-wide settings: a test that changes them has to reset them, and tests with fixed vectors
 * depend on the defaults.
 */
#include "platform/crypto/ansicodepage.h"
#include "platform/crypto/cryptokeys.h"
#include "platform/crypto/passwordcrypt.h"

#include <gtest/gtest.h>

using namespace orvik;

// Expected stored forms were computed independently: SHA-1 from Python's
// hashlib, Blowfish ECB from OpenSSL, and the CFB-8 shift register and the
// double Base64 written out by hand.
TEST(PasswordCrypt, MatchesIndependentlyComputedStoredForms)
{
    resetCryptoKeys();
    // One encrypted byte gives the inner text fQ== of 4 characters, and encoding that again gives
    // these 8.
    EXPECT_EQ(EncryptString(QStringLiteral("a")), QStringLiteral("ZlE9PQ=="));
    EXPECT_EQ(EncryptString(QStringLiteral("Geheimnis äöü€")),
              QStringLiteral("VzNZNXVZMzdqalhaYVBJOTc0ST0="));
    EXPECT_EQ(DecryptString(QStringLiteral("VzNZNXVZMzdqalhaYVBJOTc0ST0=")),
              QStringLiteral("Geheimnis äöü€"));
}

TEST(PasswordCrypt, EmptyStaysEmptyAndOneCharacterGivesEight)
{
    EXPECT_EQ(EncryptString(QString()), QString());
    EXPECT_EQ(DecryptString(QString()), QString());
    EXPECT_EQ(EncryptString(QStringLiteral("x")).size(), 8);
}

TEST(PasswordCrypt, RoundTripsAnsiTextOfManyLengths)
{
    QString text;
    for (int len = 1; len < 40; ++len) {
        // The text grows by one character per pass, up to 39. At lengths divisible by 3 it gains
        // an ß, which lies outside ASCII.
        text.append(QChar(len % 3 == 0 ? u'ß' : char16_t(u'A' + len)));
        EXPECT_EQ(DecryptString(EncryptString(text)), text);
    }
}

TEST(PasswordCrypt, InvalidStoredFormDecryptsToEmpty)
{
    // Twelve characters are a valid Base64 length, so here the space and the exclamation mark make
    // it fail. The next text fails by its length of 3.
    EXPECT_EQ(DecryptString(QStringLiteral("kein Base64!")), QString());
    EXPECT_EQ(DecryptString(QStringLiteral("abc")), QString());
}

TEST(PasswordCrypt, CharactersOutsideTheAnsiCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(ToAnsi(QStringLiteral("€Ω")), QByteArray("\x80?"));
    EXPECT_EQ(FromAnsi(QByteArray("\x80\x81\xe4")), QStringLiteral("€\u0081ä"));
    // The replacement happens before encryption, so the stored form holds a question mark and the
    // original character is lost for good.
    EXPECT_EQ(DecryptString(EncryptString(QStringLiteral("Ω"))), QStringLiteral("?"));
}

TEST(PasswordCrypt, KeysComeFromTheSettings)
{
    const QString stored = EncryptString(QStringLiteral("geheim"));
    TCryptoKeys other = TCryptoKeys::Defaults();
    other.passwordPassphrase = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    setCryptoKeys(other);
    EXPECT_NE(EncryptString(QStringLiteral("geheim")), stored);
    // A wrong key is not reported as such. The only promise is that the original text does not
    // come back.
    EXPECT_NE(DecryptString(stored), QStringLiteral("geheim"));
    resetCryptoKeys();
    EXPECT_EQ(DecryptString(stored), QStringLiteral("geheim"));
}

TEST(PasswordCrypt, DerivePasswordEncryptsTheJoinedTextsAndTheConstant)
{
    resetCryptoKeys();
    EXPECT_EQ(TCryptoKeys::Defaults().deriveConstant.size(), 11);
    // The joined input has 11 + 5 + 6 + 11 = 33 bytes, which become 44 characters in the first
    // Base64 pass and 60 in the second.
    EXPECT_EQ(DerivePassword(QStringLiteral("SevranoNeun"), QStringLiteral("12345"), QStringLiteral("rootpw")),
              QStringLiteral("VDg1a21uZHVaajg5bHU3TlZ4NUltRmhiVWNUd1Mvck1aWGYwd1RoVHplTWQ="));
}
