/*
 * Checks TBase64 against fixed vectors, against Qt's own toBase64 and by round trips. Decode and
 * DecodeChecked get the same malformed texts: the first must answer with an empty array, the
 * second with an ECryptoError carrying the exact German message.
 */
#include "platform/crypto/base64.h"
#include "platform/crypto/cryptoerror.h"

#include <gtest/gtest.h>

using orvik::ECryptoError;
using orvik::TBase64;

TEST(Base64, EncodePadsTheLastGroup)
{
    EXPECT_EQ(TBase64::Encode("abc"), "YWJj");
    EXPECT_EQ(TBase64::Encode("ab"), "YWI=");
    EXPECT_EQ(TBase64::Encode("a"), "YQ==");
    EXPECT_EQ(TBase64::Encode(""), "");
    // The bits of fb ff 00 regroup to 62, 63, 60 and 0, so this vector reaches both special
    // characters, + and /. The explicit length 3 keeps the zero byte.
    EXPECT_EQ(TBase64::Encode(QByteArray("\xfb\xff\x00", 3)), "+/8A");
}

TEST(Base64, RoundTripsAllByteValues)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    // Lengths 0 to 9 meet the three possible remainders of a group of three bytes several times.
    for (int len = 0; len < 10; ++len)
        EXPECT_EQ(TBase64::Decode(TBase64::Encode(all.left(len))), all.left(len));
    EXPECT_EQ(TBase64::Decode(TBase64::Encode(all)), all);
    EXPECT_EQ(TBase64::Encode(all), all.toBase64());
}

TEST(Base64, ThirdCharacterEqualsGivesOneByteWhateverTheFourth)
{
    EXPECT_EQ(TBase64::Decode("YQ=A"), "a");
    EXPECT_EQ(TBase64::Decode("YWI="), "ab");
}

TEST(Base64, MalformedInputRaisesInCheckedFormAndGivesEmptyOtherwise)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // The text with a line feed has nine characters, so the length error is expected there and not
    // the one for an invalid character.
    const Case cases[] = {
        {"YWJ", "Der Eingabestrom hat eine ungültige Länge."},
        {"YWJjY", "Der Eingabestrom hat eine ungültige Länge."},
        {"=WJj", "Im Eingabestrom sind Gelichheitszeichen an ungültiger Position vorhanden."},
        {"Y=Jj", "Im Eingabestrom sind Gelichheitszeichen an ungültiger Position vorhanden."},
        {"YW*j", "Ungültiges Zeichen im Eingabestrom."},
        {"YWJj\nYQ==", "Der Eingabestrom hat eine ungültige Länge."},
        {"YWJ-", "Ungültiges Zeichen im Eingabestrom."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TBase64::Decode(c.text), QByteArray()) << c.text;
        try {
            TBase64::DecodeChecked(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ECryptoError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.error)) << c.text;
        }
    }
}
