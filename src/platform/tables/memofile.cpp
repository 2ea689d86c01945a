#include "platform/tables/memofile.h"

#include "platform/tables/tablereader.h"

#include <QtEndian>

namespace orvik {

MemoFile::MemoFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw TableReadError(QStringLiteral("Memo-Datei %1 kann nicht geöffnet werden. %2").arg(path, m_file.errorString()));
    const QByteArray head = m_file.read(24);
    // dBase IV keeps its block size at offset 20; dBase III leaves it 0.
    if (head.size() >= 22) {
        const quint16 size = qFromLittleEndian<quint16>(head.constData() + 20);
        if (head.at(16) != 0x03 && size >= 64)
            m_blockSize = size;
    }
}

QByteArray MemoFile::read(quint32 block)
{
    if (block == 0 || !m_file.seek(qint64(block) * m_blockSize))
        return {};
    QByteArray start = m_file.read(8);
    if (start.size() == 8 && uchar(start[0]) == 0xFF && uchar(start[1]) == 0xFF && start[2] == 0x08 && start[3] == 0x00) {
        const quint32 length = qFromLittleEndian<quint32>(start.constData() + 4);
        return length > 8 ? m_file.read(qint64(length) - 8) : QByteArray();
    }
    QByteArray text = start;
    while (true) {
        const int end = text.indexOf('\x1A');
        if (end >= 0)
            return text.left(end);
        const QByteArray more = m_file.read(m_blockSize);
        if (more.isEmpty())
            return text;
        text += more;
    }
}

QString MemoFile::forTable(const QString& dbfPath)
{
    return TableReader::siblingFile(dbfPath, QStringLiteral("dbt"));
}

} // namespace orvik
