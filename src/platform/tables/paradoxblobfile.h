#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

namespace orvik {

// The blob file (.mb) beside a Paradox table: memo and binary values kept
// outside the record, in blocks of 4096 bytes that hold one value (type 2)
// or up to 64 small ones through an index (type 3). Each value is read
// once; one larger than the file or than maxBlobSize, or values that
// together hold more than the file, are refused.
class ParadoxBlobFile {
public:
    static constexpr qint64 maxBlobSize = 16 * 1024 * 1024;

    // Throws TableReadError when the file cannot be opened.
    explicit ParadoxBlobFile(const QString& path);
    // The value of a record's blob field: its last ten bytes name the
    // place and length, the bytes before them hold its beginning.
    // fieldLength is at least 10; TableReadError for a value the file
    // cannot hold.
    QByteArray value(const char* field, int fieldLength);
    // The blob file that belongs to a table file (".mb" in any case), or "".
    static QString forTable(const QString& dbPath);
    // The part of a blob field kept in the record itself (at most its
    // length, at most the bytes before the last ten).
    static QByteArray inlineValue(const char* field, int fieldLength);

private:
    QByteArray readAt(quint32 place, qint64 length);
    [[noreturn]] void refuse(const QString& why) const;

    QFile m_file;
    QHash<quint32, QByteArray> m_read;
    qint64 m_total = 0;
};

} // namespace orvik
