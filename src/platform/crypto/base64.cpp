/*
 * Converts bytes to Base64 text and back in groups of three bytes and four characters. Encode and
 * the decoder go through a 24-bit number per group, and kAlphabet and valueOf must stay exact
 * inverses of each other. Decode wraps DecodeChecked and turns its exceptions into an empty
 * result.
 */
#include "platform/crypto/base64.h"

#include "platform/crypto/cryptoerror.h"

namespace orvik {

namespace {

constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for characters outside the alphabet, which includes "=", so the caller has to handle
// padding first.
int valueOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

QByteArray TBase64::Encode(const QByteArray& data)
{
    QByteArray out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype n = data.size();
    qsizetype i = 0;
    for (; i + 2 < n; i += 3) {
        // The bytes 1, 2, 3 form 0x010203, which splits into 0, 16, 8, 3 and gives "AQID".
        const unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        out.append(kAlphabet[(v >> 18) & 63]);
        out.append(kAlphabet[(v >> 12) & 63]);
        out.append(kAlphabet[(v >> 6) & 63]);
        out.append(kAlphabet[v & 63]);
    }
    // One byte left fills two characters: 0xFF gives 63 and 48, so "/w==".
    if (n - i == 1) {
        const unsigned v = p[i] << 16;
        out.append(kAlphabet[(v >> 18) & 63]);
        out.append(kAlphabet[(v >> 12) & 63]);
        out.append("==");
    } else if (n - i == 2) {
        const unsigned v = (p[i] << 16) | (p[i + 1] << 8);
        out.append(kAlphabet[(v >> 18) & 63]);
        out.append(kAlphabet[(v >> 12) & 63]);
        out.append(kAlphabet[(v >> 6) & 63]);
        out.append('=');
    }
    return out;
}

QByteArray TBase64::DecodeChecked(const QByteArray& text)
{
    if (text.size() % 4 != 0)
        throw ECryptoError(QStringLiteral("Der Eingabestrom hat eine ungültige Länge."));
    QByteArray out;
    out.reserve(text.size() / 4 * 3);
    for (qsizetype g = 0; g < text.size(); g += 4) {
        int v[4];
        for (int k = 0; k < 4; ++k) {
            const char c = text[g + k];
            if (c == '=') {
                // A group needs two real characters to yield its first byte, so padding can only
                // stand in the last two places.
                if (k < 2)
                    throw ECryptoError(QStringLiteral(
                        "Im Eingabestrom sind Gelichheitszeichen an ungültiger Position vorhanden."));
                v[k] = 0;
            } else {
                v[k] = valueOf(c);
                // Must come before the shifts below, which expect values from 0 to 63. Blanks and
                // line breaks end up here too.
                if (v[k] < 0)
                    throw ECryptoError(QStringLiteral("Ungültiges Zeichen im Eingabestrom."));
            }
        }
        const unsigned bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.append(static_cast<char>((bits >> 16) & 0xFF));
        // Padding in the third place means the group carries one byte: "AQ==" yields just the byte
        // 1.
        if (text[g + 2] == '=')
            continue;
        out.append(static_cast<char>((bits >> 8) & 0xFF));
        if (text[g + 3] != '=')
            out.append(static_cast<char>(bits & 0xFF));
    }
    return out;
}

QByteArray TBase64::Decode(const QByteArray& text)
{
    // Bytes decoded before the error are dropped with the exception, so a caller never gets part
    // of a text, but cannot tell malformed input from empty input.
    try {
        return DecodeChecked(text);
    } catch (const ECryptoError&) {
        return {};
    }
}

} // namespace orvik
