/*
 * Appends typed values one after another to a single byte array, picking the form by number range
 * or text content. Nothing checks that list begins and ends match; that is up to the caller.
 */
#include "platform/tables/settingsstreamwriter.h"

#include <QtEndian>

#include <algorithm>

namespace orvik {

template <typename T> void SettingsStreamWriter::append(T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    m_data.append(bytes, sizeof(T));
}

void SettingsStreamWriter::writeInteger(qint32 value)
{
    // 127 becomes 02 7F, while 128 no longer fits a signed byte and becomes 03 80 00.
    if (value >= -128 && value <= 127) {
        m_data.append('\x02');
        append(qint8(value));
    } else if (value >= -32768 && value <= 32767) {
        m_data.append('\x03');
        append(qint16(value));
    } else {
        m_data.append('\x04');
        append(value);
    }
}

void SettingsStreamWriter::writeText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // An empty text meets this test as 0 >= 0 and is written as 12 00 00 00 00; "für" has 4 UTF-8
    // bytes against 6 and goes on to tag 0x14.
    if (utf8.size() >= 2 * text.size()) {
        m_data.append('\x12');
        append(quint32(text.size()));
        for (QChar c : text)
            append(quint16(c.unicode()));
        return;
    }
    const bool high = std::any_of(utf8.begin(), utf8.end(), [](char b) { return uchar(b) >= 0x80; });
    if (high) {
        m_data.append('\x14');
        append(quint32(utf8.size()));
    } else if (utf8.size() <= 255) {
        m_data.append('\x06');
        append(quint8(utf8.size()));
    } else {
        m_data.append('\x0C');
        append(quint32(utf8.size()));
    }
    m_data.append(utf8);
}

} // namespace orvik
