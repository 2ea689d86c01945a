/*
 * Loads the whole file in the constructor and then walks through it with one position, m_pos. Each
 * read first makes sure through braucht that enough bytes are left, so a short file ends in an
 * exception and not in a read past the buffer. Raw numbers carry no tag, so values must be read in
 * exactly the order in which they were written.
 */
#include "exams/dm/editierdatenreader.h"

#include "platform/util/exception.h"

#include <QFile>
#include <QtEndian>

namespace orvik {

TEditierDatenReader::TEditierDatenReader(const QString& filename) : m_name(filename)
{
    QFile f(filename);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2")
                            .arg(filename, f.errorString()));
    m_daten = f.readAll();
}

void TEditierDatenReader::braucht(qsizetype n) const
{
    if (m_pos + n > m_daten.size())
        throw Exception(QStringLiteral("Fehler beim Lesen aus der Datei \"%1\": unerwartetes Dateiende").arg(m_name));
}

void TEditierDatenReader::ungueltig() const
{
    throw Exception(QStringLiteral("Fehler beim Lesen aus der Datei \"%1\": ungültiger Wert an Position %2")
                        .arg(m_name)
                        .arg(m_pos));
}

quint8 TEditierDatenReader::ReadByte()
{
    braucht(1);
    return quint8(m_daten[m_pos++]);
}

qint32 TEditierDatenReader::ReadInt32()
{
    braucht(4);
    const qint32 v = qFromLittleEndian<qint32>(m_daten.constData() + m_pos);
    m_pos += 4;
    return v;
}

void TEditierDatenReader::pruefeTag(quint8 tag)
{
    if (ReadByte() != tag) {
        // Steps back so that the message names the position of the wrong byte and not the one
        // after it.
        --m_pos;
        ungueltig();
    }
}

bool TEditierDatenReader::EndOfList()
{
    braucht(1);
    return m_daten[m_pos] == 0;
}

QString TEditierDatenReader::ReadString()
{
    const quint8 tag = ReadByte();
    qsizetype n = 0;
    switch (tag) {
    case 6:
        n = ReadByte();
        break;
    case 12:
    case 18:
    case 20:
        // Going through quint32 keeps a length with the top bit set large and positive, so braucht
        // refuses it.
        n = quint32(ReadInt32());
        break;
    default:
        --m_pos;
        ungueltig();
    }
    // Tag 18 counts UTF-16 units, so a length of 3 means 6 bytes; the other forms count bytes.
    const qsizetype bytes = tag == 18 ? 2 * n : n;
    // Checked before any string is created, so a wrong length cannot cause a huge allocation.
    braucht(bytes);
    const char* p = m_daten.constData() + m_pos;
    m_pos += bytes;
    switch (tag) {
    case 20:
        return QString::fromUtf8(p, bytes);
    case 18: {
        QString s(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i)
            s[i] = QChar(qFromLittleEndian<quint16>(p + 2 * i));
        return s;
    }
    default:
        return QString::fromLatin1(p, bytes);
    }
}

void TEditierDatenReader::ReadBeguenstigung(int& t, int& z, int& r, qint32& beguenstigung)
{
    // Three single bytes and a four-byte integer, checked together so that a cut-off record
    // changes none of the outputs.
    braucht(7);
    t = ReadByte();
    z = ReadByte();
    r = ReadByte();
    beguenstigung = ReadInt32();
}

} // namespace orvik
