/*
 * Translates single-byte text to UTF-16 and back. Each code page is a shared instance whose table
 * iconv fills on first use; decoding is then one lookup per byte, while encoding builds the
 * reverse map on every call.
 */
#include "platform/tables/codepage.h"

#include <QHash>

#include <iconv.h>

namespace orvik {

Codepage::Codepage(const char* iconvName)
{
    iconv_t cd = iconv_open("UTF-16LE", iconvName);
    for (int b = 0; b < 256; ++b) {
        // Stays in place when iconv lacks the code page or refuses the byte.
        m_chars[size_t(b)] = QChar(ushort(b));
        if (cd == iconv_t(-1))
            continue;
        char in = char(b);
        char out[8] = {};
        char* ip = &in;
        char* op = out;
        size_t il = 1, ol = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Accepts exactly one UTF-16 unit, low byte first: 0x80 in Windows 1252 yields AC 20,
        // hence 0x20AC.
        if (iconv(cd, &ip, &il, &op, &ol) != size_t(-1) && sizeof out - ol == 2)
            m_chars[size_t(b)] = QChar(ushort(uchar(out[0]) | uchar(out[1]) << 8));
    }
    if (cd != iconv_t(-1))
        iconv_close(cd);
}

const Codepage& Codepage::windows1252()
{
    static const Codepage c("WINDOWS-1252");
    return c;
}

const Codepage& Codepage::cp437()
{
    static const Codepage c("CP437");
    return c;
}

const Codepage& Codepage::cp850()
{
    static const Codepage c("CP850");
    return c;
}

QString Codepage::decode(const char* data, qsizetype length) const
{
    QString s(length, Qt::Uninitialized);
    QChar* out = s.data();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = m_chars[uchar(data[i])];
    return s;
}

QString Codepage::decode(const QByteArray& bytes) const
{
    return decode(bytes.constData(), bytes.size());
}

QByteArray Codepage::encode(const QString& text) const
{
    QHash<ushort, char> back;
    // Counting down lets the lowest byte win where two bytes share a character, since insert
    // replaces.
    for (int b = 255; b >= 0; --b)
        back.insert(m_chars[size_t(b)].unicode(), char(b));
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(back.value(c.unicode(), '?'));
    return out;
}

} // namespace orvik
