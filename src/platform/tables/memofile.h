#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

namespace orvik {

// The memo file (.dbt) beside a dBase table: dBase III blocks of 512 bytes
// ending at 0x1A, and dBase IV blocks led by FF FF 08 00 and the length.
// Each block is read once; a memo that is larger than the file or than
// maxMemoSize, or memos that together hold more than the file, are refused.
class MemoFile {
public:
    static constexpr qint64 maxMemoSize = 16 * 1024 * 1024;

    // Throws TableReadError when the file cannot be opened.
    explicit MemoFile(const QString& path);
    // The raw bytes of the memo starting at block `block` (0: none);
    // TableReadError for a memo the file cannot hold.
    QByteArray read(quint32 block);
    // The memo file that belongs to a table file (".dbt" in any case), or ""
    static QString forTable(const QString& dbfPath);

private:
    QByteArray readUncached(qint64 start);
    [[noreturn]] void refuse(const QString& why) const;

    QFile m_file;
    quint32 m_blockSize = 512;
    QHash<quint32, QByteArray> m_read;
    qint64 m_total = 0;
};

} // namespace orvik
