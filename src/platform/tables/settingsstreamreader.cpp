/*
 * Decodes tagged values from a byte array in memory, moving one position forward through it. Reads
 * that advance go through take(), which checks the bounds before it moves; the value methods
 * consume the tag first and then pick the width or encoding. Values must be requested in the order
 * in which they were written, and a wrong tag is already consumed when the error is raised.
 */
#include "platform/tables/settingsstreamreader.h"

#include "platform/tables/codepage.h"

#include <QtEndian>

namespace orvik {

void SettingsStreamReader::invalid()
{
    throw SettingsStreamError(QStringLiteral("Ungültiger Eigenschaftswert"));
}

const char* SettingsStreamReader::take(qsizetype n)
{
    if (n < 0 || m_pos + n > m_data.size())
        throw SettingsStreamError(QStringLiteral("Stream-Lesefehler"));
    const char* p = m_data.constData() + m_pos;
    m_pos += n;
    return p;
}

uchar SettingsStreamReader::tag()
{
    return uchar(*take(1));
}

void SettingsStreamReader::expect(uchar t)
{
    if (tag() != t)
        invalid();
}

bool SettingsStreamReader::endOfList()
{
    if (m_pos >= m_data.size())
        throw SettingsStreamError(QStringLiteral("Stream-Lesefehler"));
    // Only looks at the byte, so the caller still has to call readListEnd() to consume it.
    return m_data.at(m_pos) == 0x00;
}

qint32 SettingsStreamReader::readInteger()
{
    switch (tag()) {
    // The signed type keeps negative values: the bytes 02 FF give -1.
    case 0x02: return qint8(*take(1));
    case 0x03: return qFromLittleEndian<qint16>(take(2));
    case 0x04: return qFromLittleEndian<qint32>(take(4));
    default: invalid();
    }
}

QString SettingsStreamReader::readText()
{
    switch (tag()) {
    case 0x06: {
        const qsizetype n = uchar(*take(1));
        return Codepage::windows1252().decode(take(n), n);
    }
    case 0x0C: {
        const qsizetype n = qFromLittleEndian<quint32>(take(4));
        return Codepage::windows1252().decode(take(n), n);
    }
    case 0x12: {
        const qsizetype n = qFromLittleEndian<quint32>(take(4));
        // The length counts 16-bit units, not bytes: 12 01 00 00 00 E4 00 is the single character
        // U+00E4.
        const char* p = take(2 * n);
        QString s(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i)
            s[i] = QChar(qFromLittleEndian<quint16>(p + 2 * i));
        return s;
    }
    case 0x14: {
        const qsizetype n = qFromLittleEndian<quint32>(take(4));
        return QString::fromUtf8(take(n), n);
    }
    default: invalid();
    }
}

QChar SettingsStreamReader::readChar()
{
    const QString s = readText();
    if (s.size() > 1)
        invalid();
    return s.isEmpty() ? QChar() : s[0];
}

} // namespace orvik
