#pragma once

// The picture text of an exchange file: 6 bits per character over a
// picture alphabet of 64 distinct characters, most significant bit first,
// no fill characters (n bytes give ceil(4n/3) characters).

#include <QByteArray>
#include <QString>

namespace orvik {

class TBildText {
public:
    // RFC 4648's alphabet ("A"-"Z", "a"-"z", "0"-"9", "+", "/").
    static QString StandardAlphabet();
    // The alphabet of the setting; StandardAlphabet unless set.
    static QString Alphabet();
    // Raises Exception unless the text holds 64 distinct characters; an
    // empty text restores the standard.
    static void SetAlphabet(const QString& alphabet);

    static QString Encode(const QByteArray& bytes);
    static QString Encode(const QByteArray& bytes, const QString& alphabet);
};

} // namespace orvik
