/*
 * Fetches the raw bytes of a memo by its block number. The constructor takes the block size from
 * the file's head, read() turns the number into a byte offset and keeps each result in m_read, and
 * readUncached() tells the two memo layouts apart by their first bytes.
 */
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
        // Sizes below 64 are ignored and leave the default of 512.
        const quint16 size = qFromLittleEndian<quint16>(head.constData() + 20);
        if (head.at(16) != 0x03 && size >= 64)
            m_blockSize = size;
    }
}

void MemoFile::refuse(const QString& why) const
{
    throw TableReadError(QStringLiteral("Die Memo-Datei %1 ist beschädigt: %2").arg(m_file.fileName(), why));
}

QByteArray MemoFile::read(quint32 block)
{
    if (block == 0)
        return {};
    // many records may name the same memo: one copy serves them all
    const auto known = m_read.constFind(block);
    if (known != m_read.constEnd())
        return *known;
    // Widened before multiplying, since block 10000000 at 512 bytes lies beyond the range of 32
    // bits.
    const QByteArray memo = readUncached(qint64(block) * m_blockSize);
    // memos do not overlap, so together they fit into the file
    m_total += memo.size();
    // Repeated blocks return earlier and are not counted again, so only distinct starting blocks
    // add to the total.
    if (m_total > m_file.size())
        refuse(QStringLiteral("die Memos sind zusammen größer als die Datei."));
    m_read.insert(block, memo);
    return memo;
}

QByteArray MemoFile::readUncached(qint64 start)
{
    if (start >= m_file.size() || !m_file.seek(start))
        return {};
    QByteArray text = m_file.read(8);
    if (text.size() == 8 && uchar(text[0]) == 0xFF && uchar(text[1]) == 0xFF && text[2] == 0x08 && text[3] == 0x00) {
        // The stored length includes the 8 bytes of the head: 108 means 100 bytes of text, 8 or
        // less an empty memo.
        const qint64 length = qint64(qFromLittleEndian<quint32>(text.constData() + 4)) - 8;
        if (length <= 0)
            return {};
        if (length > m_file.size() - start - 8)
            refuse(QStringLiteral("ein Memo ist größer als die Datei."));
        if (length > maxMemoSize)
            refuse(QStringLiteral("ein Memo ist größer als %1 MB.").arg(maxMemoSize / (1024 * 1024)));
        return m_file.read(length);
    }
    // Without a head the 8 bytes already read are text and are searched too; a memo with no end
    // mark runs to the end of the file.
    while (true) {
        const qsizetype end = text.indexOf('\x1A');
        if (end >= 0)
            return text.left(end);
        if (text.size() > maxMemoSize)
            refuse(QStringLiteral("ein Memo ist größer als %1 MB.").arg(maxMemoSize / (1024 * 1024)));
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
