#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace orvik {

// The memo file (.dbt) beside a dBase table: dBase III blocks of 512 bytes
// ending at 0x1A, and dBase IV blocks led by FF FF 08 00 and the length.
class MemoFile {
public:
    // Throws TableReadError when the file cannot be opened.
    explicit MemoFile(const QString& path);
    // The raw bytes of the memo starting at block `block` (0: none).
    QByteArray read(quint32 block);
    // The memo file that belongs to a table file (".dbt" in any case), or ""
    static QString forTable(const QString& dbfPath);

private:
    QFile m_file;
    quint32 m_blockSize = 512;
};

} // namespace orvik
