/*
 * Holds the one set of keys that the process uses, starting from built-in defaults that can be
 * replaced or restored.
 */
#include "platform/crypto/cryptokeys.h"

namespace orvik {

TCryptoKeys TCryptoKeys::Defaults()
{
    TCryptoKeys k;
    k.passwordPassphrase = QStringLiteral("{9B2D6E14-7A3C-4F58-B06E-1C9D4A7F2E83}");
    k.filePassphrase = QStringLiteral("{C41A7D09-58E2-4B6F-9D3A-07F6B2E1C8D5}");
    k.deriveConstant = QStringLiteral("t7#Vq2!mRz9");
    k.programKeyWords = {QStringLiteral("ZeqWurzel"), QStringLiteral("KolvisKern"),
                         QStringLiteral("SevranoNeun"), QStringLiteral("QorvelZeugnis"),
                         QStringLiteral("KursvarexPlan")};
    return k;
}

namespace {

TCryptoKeys& current()
{
    // Created on first use, so the keys are ready even for code that runs during static
    // initialisation. References from cryptoKeys() see later replacements.
    static TCryptoKeys keys = TCryptoKeys::Defaults();
    return keys;
}

} // namespace

const TCryptoKeys& cryptoKeys()
{
    return current();
}

void setCryptoKeys(const TCryptoKeys& keys)
{
    current() = keys;
}

void resetCryptoKeys()
{
    current() = TCryptoKeys::Defaults();
}

} // namespace orvik
