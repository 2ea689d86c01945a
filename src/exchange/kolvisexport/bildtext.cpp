/*
 * Packs bytes into text, six bits to a character, through a buffer that carries leftover bits from
 * one byte to the next. The alphabet is a process-wide setting, read anew by each one-argument
 * Encode call.
 */
#include "exchange/kolvisexport/bildtext.h"

#include "platform/util/exception.h"

#include <QSet>

namespace orvik {

namespace {
QString& alphabetSetting()
{
    static QString alphabet = TBildText::StandardAlphabet();
    return alphabet;
}
} // namespace

QString TBildText::StandardAlphabet()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

QString TBildText::Alphabet() { return alphabetSetting(); }

void TBildText::SetAlphabet(const QString& alphabet)
{
    if (alphabet.isEmpty()) {
        alphabetSetting() = StandardAlphabet();
        return;
    }
    // The set drops repeats, so 64 characters with one doubled give 63 and are refused.
    const QSet<QChar> zeichen(alphabet.begin(), alphabet.end());
    if (alphabet.size() != 64 || zeichen.size() != 64)
        throw Exception(QString::fromUtf8("Das Bildalphabet muss aus 64 verschiedenen Zeichen bestehen."));
    alphabetSetting() = alphabet;
}

QString TBildText::Encode(const QByteArray& bytes) { return Encode(bytes, Alphabet()); }

QString TBildText::Encode(const QByteArray& bytes, const QString& alphabet)
{
    QString text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    quint32 puffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        puffer = (puffer << 8) | quint8(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += alphabet.at(int((puffer >> bits) & 0x3F));
        }
        // Keeps just the unused bits, so old ones don't pile up in the buffer.
        puffer &= (1u << bits) - 1;
    }
    // Pads the last bits with zeros on the right: a single byte 0xFF gives indexes 63 and 48.
    if (bits > 0)
        text += alphabet.at(int((puffer << (6 - bits)) & 0x3F));
    return text;
}

} // namespace orvik
