/*
 * Rebuilds bytes from text by collecting six bits per character, the character's position in the
 * alphabet being its value.
 */
#include "exchange/kolvisread/bilddekoder.h"

#include "exchange/kolvisexport/bildtext.h"

namespace orvik {

QByteArray DecodeBildText(const QString& text, const QString& alphabet)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 3 / 4 + 1);
    quint32 puffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        const int v = alphabet.indexOf(c);
        if (v < 0)
            break;
        puffer = (puffer << 6) | quint32(v);
        bits += 6;
        // After two characters 12 bits give one byte and leave 4; four characters give exactly
        // three bytes.
        if (bits >= 8) {
            bits -= 8;
            bytes.append(char((puffer >> bits) & 0xFF));
            puffer &= (1u << bits) - 1;
        }
    }
    return bytes;
}

QByteArray DecodeBildText(const QString& text) { return DecodeBildText(text, TBildText::Alphabet()); }

} // namespace orvik
