#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace orvik {

// The blob file (.mb) beside a Paradox table: memo and binary values kept
// outside the record, in blocks of 4096 bytes that hold one value (type 2)
// or up to 64 small ones through an index (type 3).
class ParadoxBlobFile {
public:
    // Throws TableReadError when the file cannot be opened.
    explicit ParadoxBlobFile(const QString& path);
    // The value of a record's blob field: its last ten bytes name the
    // place and length, the bytes before them hold its beginning.
    QByteArray value(const char* field, int fieldLength);
    // The blob file that belongs to a table file (".mb" in any case), or "".
    static QString forTable(const QString& dbPath);

private:
    QFile m_file;
};

} // namespace orvik
