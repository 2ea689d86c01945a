#pragma once

#include <QByteArray>

namespace orvik {

// Base64 of RFC 4648 without line breaks. Decode is forgiving: malformed
// input gives the empty text; DecodeChecked raises ECryptoError instead.
class TBase64 {
public:
    static QByteArray Encode(const QByteArray& data);
    static QByteArray Decode(const QByteArray& text);
    static QByteArray DecodeChecked(const QByteArray& text);
};

} // namespace orvik
