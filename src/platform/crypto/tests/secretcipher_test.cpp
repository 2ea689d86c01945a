/*
 * Checks SecretCipher with two keys: a sealed text opens only under its own key and only
 * unchanged, and sealing the same secret twice gives different texts. The empty secret goes
 * through the same steps.
 */
#include "platform/crypto/cryptoerror.h"
#include "platform/crypto/secretcipher.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

TEST(SecretCipher, SealsWithAFreshNonceAndOpensOnlyUnderItsKeyUnchanged)
{
    const SecretCipher a(QByteArray(32, 'a'));
    const SecretCipher b(QByteArray(32, 'b'));
    for (const QString& clear : {QStringLiteral("X7K2P9QWER"), QStringLiteral("Grüße-ß"), QString()}) {
        const QString s1 = a.seal(clear);
        const QString s2 = a.seal(clear);
        EXPECT_TRUE(SecretCipher::isSealed(s1));
        EXPECT_NE(s1, s2);
        // A string contains the empty string in any case, so this check needs a secret that is not
        // empty.
        if (!clear.isEmpty())
            EXPECT_FALSE(s1.contains(clear));
        EXPECT_EQ(a.open(s1), clear);
        EXPECT_EQ(b.open(s1), std::nullopt);
        // one changed character of the stored text
        QString tampered = s1;
        // Index 10 is the eighth Base64 character after the prefix and falls into the nonce.
        // Choosing between A and B makes sure that the character really changes.
        tampered[10] = tampered[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        EXPECT_EQ(a.open(tampered), std::nullopt);
    }
    EXPECT_EQ(a.open(QStringLiteral("ABC")), std::nullopt);
    EXPECT_EQ(a.open(QStringLiteral("v1:")), std::nullopt);
    EXPECT_THROW(SecretCipher(QByteArray(16, 'k')), ECryptoError);
}

} // namespace
} // namespace orvik
