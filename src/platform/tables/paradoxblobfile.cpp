#include "platform/tables/paradoxblobfile.h"

#include "platform/tables/tablereader.h"

#include <QtEndian>

namespace orvik {

ParadoxBlobFile::ParadoxBlobFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw TableReadError(QStringLiteral("Die Blob-Datei %1 kann nicht geöffnet werden. %2").arg(path, m_file.errorString()));
}

QByteArray ParadoxBlobFile::value(const char* field, int fieldLength)
{
    const int inlineLength = fieldLength - 10;
    const char* tail = field + inlineLength;
    const quint32 place = qFromLittleEndian<quint32>(tail);
    const quint32 length = qFromLittleEndian<quint32>(tail + 4);
    if (length == 0)
        return {};
    if (place == 0 || int(length) <= inlineLength)
        return QByteArray(field, std::min<int>(int(length), inlineLength));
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
    if (!m_file.seek(start))
        return {};
    return m_file.read(length);
}

QString ParadoxBlobFile::forTable(const QString& dbPath)
{
    return TableReader::siblingFile(dbPath, QStringLiteral("mb"));
}

} // namespace orvik
