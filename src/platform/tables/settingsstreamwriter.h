#pragma once

#include <QByteArray>
#include <QString>

namespace orvik {

// Writes the typed values of an import settings file: each led by a
// one-byte tag, numbers little-endian. Integers take the smallest of the
// tags 0x02 (1 byte), 0x03 (2), 0x04 (4); a text is UTF-16 (0x12) when its
// UTF-8 form is not shorter than twice its 16-bit units, else UTF-8 (0x14)
// when it has a byte of 0x80 or more, else 7-bit with a 1-byte (0x06) or
// 4-byte (0x0C) length. Lists run from 0x01 to 0x00.
class SettingsStreamWriter {
public:
    void writeInteger(qint32 value);
    void writeText(const QString& text);
    // A character is a text of one character.
    void writeChar(QChar c) { writeText(QString(c)); }
    void writeListBegin() { m_data.append('\x01'); }
    void writeListEnd() { m_data.append('\x00'); }

    const QByteArray& data() const { return m_data; }

private:
    template <typename T> void append(T value);
    QByteArray m_data;
};

} // namespace orvik
