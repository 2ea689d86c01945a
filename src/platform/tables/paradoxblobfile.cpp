/*
 * Resolves the blob field of a Paradox record to its bytes. value() reads place and length from
 * the field's tail and takes short values from the record itself; for the others it looks in
 * m_read and then calls readAt(), which finds the position in the file.
 */
#include "platform/tables/paradoxblobfile.h"

#include "platform/tables/tablereader.h"

#include <QtEndian>

namespace orvik {

ParadoxBlobFile::ParadoxBlobFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw TableReadError(QStringLiteral("Die Blob-Datei %1 kann nicht geöffnet werden. %2").arg(path, m_file.errorString()));
}

void ParadoxBlobFile::refuse(const QString& why) const
{
    throw TableReadError(QStringLiteral("Die Blob-Datei %1 ist beschädigt: %2").arg(m_file.fileName(), why));
}

QByteArray ParadoxBlobFile::inlineValue(const char* field, int fieldLength)
{
    // In a field of 30 bytes the first 20 hold data, the place is at 20 and the length at 24. A
    // longer stored length is cut to those 20 bytes.
    const int inlineLength = fieldLength - 10;
    const quint32 length = qFromLittleEndian<quint32>(field + inlineLength + 4);
    return QByteArray(field, qsizetype(std::min<quint32>(length, quint32(inlineLength))));
}

QByteArray ParadoxBlobFile::value(const char* field, int fieldLength)
{
    const int inlineLength = fieldLength - 10;
    const char* tail = field + inlineLength;
    const quint32 place = qFromLittleEndian<quint32>(tail);
    const quint32 length = qFromLittleEndian<quint32>(tail + 4);
    if (length == 0)
        return {};
    if (place == 0 || length <= quint32(inlineLength))
        return inlineValue(field, fieldLength);
    // many records may name the same value: one copy serves them all
    const auto known = m_read.constFind(place);
    if (known != m_read.constEnd())
        return *known;
    const QByteArray v = readAt(place, length);
    m_total += v.size();
    if (m_total > m_file.size())
        refuse(QStringLiteral("die Werte sind zusammen größer als die Datei."));
    m_read.insert(place, v);
    return v;
}

QByteArray ParadoxBlobFile::readAt(quint32 place, qint64 length)
{
    // The low byte of the place is the index, the rest the block: 0x1003 is entry 3 of the block
    // at 0x1000. That entry lies at 0x1000 + 27, and a first byte of 0x15 puts the value at 0x1000
    // + 0x150.
    const qint64 block = place & 0xFFFFFF00u;
    const int index = int(place & 0xFF);
    qint64 start = 0;
    if (index == 0xFF) {
        start = block + 9;
    } else {
        if (!m_file.seek(block + 12 + 5 * index))
            return {};
        const QByteArray entry = m_file.read(5);
        if (entry.size() != 5)
            return {};
        start = block + 16 * qint64(uchar(entry[0]));
    }
    // A start beyond the end of the file makes the right side negative, so it is refused here too.
    if (length > m_file.size() - start)
        refuse(QStringLiteral("ein Wert ist größer als die Datei."));
    if (length > maxBlobSize)
        refuse(QStringLiteral("ein Wert ist größer als %1 MB.").arg(maxBlobSize / (1024 * 1024)));
    if (!m_file.seek(start))
        return {};
    return m_file.read(length);
}

QString ParadoxBlobFile::forTable(const QString& dbPath)
{
    return TableReader::siblingFile(dbPath, QStringLiteral("mb"));
}

} // namespace orvik
