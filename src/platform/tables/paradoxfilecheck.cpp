/*
 * Compares a Paradox table's header with the real file and then follows the links between its data
 * blocks, reading only the six bytes at the head of each. The checks build on each other: sizes
 * are proved before they are used as offsets, divisors or vector lengths. The first contradiction
 * ends the check with a TableReadError.
 */
#include "platform/tables/paradoxfilecheck.h"

#include "platform/tables/tablereader.h"

#include <QFile>
#include <QtEndian>

#include <vector>

namespace orvik {

namespace {

// Enough for the fixed offsets read below, and also where the field list starts in tables without
// the header extension.
constexpr int headerMinimum = 0x58;

quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

} // namespace

void ParadoxFileCheck::check(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TableReadError(QStringLiteral("Die Paradox-Tabelle %1 kann nicht geöffnet werden. %2").arg(path, file.errorString()));
    // It throws on each call, so the code after a check can rely on the condition having held.
    const auto refuse = [&path](const QString& why) {
        throw TableReadError(QStringLiteral("Die Paradox-Tabelle %1 ist beschädigt: %2").arg(path, why));
    };
    const qint64 size = file.size();
    const QByteArray head = file.read(headerMinimum);
    if (head.size() < headerMinimum)
        refuse(QStringLiteral("die Datei ist kürzer als ein Tabellenkopf."));
    const int recordSize = u16(head, 0x00);
    const int headerSize = u16(head, 0x02);
    // Stored in units of 1024 bytes: 4 means blocks of 4096.
    const int blockSize = int(uchar(head[0x05])) * 1024;
    const quint32 records = qFromLittleEndian<quint32>(head.constData() + 0x06);
    const int fileBlocks = u16(head, 0x0C);
    const int firstBlock = u16(head, 0x0E);
    const int fields = u16(head, 0x21);
    // the field list (type and length per field) follows the header, or its
    // extension in tables from version 4 on
    const int versionId = uchar(head[0x39]);
    const int fileType = uchar(head[0x04]);
    const int fieldsAt = versionId >= 5 && (fileType == 0 || fileType == 2) ? 0x78 : headerMinimum;
    if (recordSize == 0 || fields == 0 || headerSize < fieldsAt + 2 * fields)
        refuse(QStringLiteral("der Tabellenkopf ist ungültig."));
    // The header size was only a claim; this compares with the real file, so that the loop below
    // finds two bytes for each field.
    if (size < fieldsAt + 2 * fields || !file.seek(fieldsAt))
        refuse(QStringLiteral("die Datei ist kürzer als ein Tabellenkopf."));
    const QByteArray fieldList = file.read(2 * fields);
    int lengths = 0;
    for (int i = 0; i < fields; ++i)
        lengths += uchar(fieldList[2 * i + 1]);
    // the library lays the records out by the field lengths
    if (lengths != recordSize)
        refuse(QStringLiteral("die Felder sind zusammen nicht so lang wie ein Datensatz."));
    if (blockSize == 0 || blockSize > 32 * 1024)
        refuse(QStringLiteral("die Blockgröße ist ungültig."));
    if (headerSize > size || headerSize + qint64(fileBlocks) * blockSize > size)
        refuse(QStringLiteral("die Datei ist kürzer, als ihr Tabellenkopf angibt."));
    // Blocks count from 1 and 0 ends the chain, hence the extra element. Each pass marks a new
    // block, so the loop ends after at most fileBlocks passes.
    std::vector<bool> seen(size_t(fileBlocks) + 1, false);
    quint64 stored = 0;
    for (int block = firstBlock; block != 0;) {
        if (block > fileBlocks || seen[size_t(block)])
            refuse(QStringLiteral("die Kette der Datenblöcke ist fehlerhaft."));
        seen[size_t(block)] = true;
        if (!file.seek(headerSize + qint64(block - 1) * blockSize))
            refuse(file.errorString());
        const QByteArray blockHead = file.read(6);
        if (blockHead.size() < 6)
            refuse(QStringLiteral("ein Datenblock fehlt."));
        // The offset of the last record in the block, negative when it is empty. With records of
        // 100 bytes, an offset of 200 means three records.
        const qint16 lastOffset = qFromLittleEndian<qint16>(blockHead.constData() + 4);
        if (lastOffset >= 0)
            stored += quint64(lastOffset) / quint64(recordSize) + 1;
        block = u16(blockHead, 0);
    }
    // Only a count above the stored records is refused; a lower one passes.
    if (records > stored)
        refuse(QStringLiteral("der Tabellenkopf zählt mehr Datensätze, als die Datenblöcke enthalten."));
}

} // namespace orvik
