#pragma once

#include "platform/tables/tablefileset.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariantList>

#include <vector>

namespace orvik {

class Codepage;

// Our own writer of dBase IV tables with their memo file (".dbt", blocks
// of 512 bytes with a length header): C, N, L, D and M columns; texts in
// the given code page, which the header's language-driver byte names.
// Both files are written under temporary names and put in place by
// finish(); a writer destroyed before leaves nothing.
class DbfTableWriter {
public:
    struct Column {
        QString name; // at most 10 characters
        char type;    // 'C', 'N', 'L', 'D' or 'M'
        int width;
        int decimals = 0;
    };

    DbfTableWriter(const QString& path, std::vector<Column> columns, const Codepage& codepage, unsigned char languageDriver);
    ~DbfTableWriter();

    // One row; a value is taken as its column needs it (null: empty).
    void append(const QVariantList& values);
    void finish();

    // The language-driver byte of a dBase character set (0 Windows ANSI,
    // 1 DOS 437, 2 DOS 850).
    static unsigned char languageDriver(int position);

private:
    QByteArray header() const;
    QByteArray cell(const Column& c, const QVariant& v);
    quint32 memo(const QByteArray& text);
    bool hasMemo() const;

    QString m_path;
    std::vector<Column> m_columns;
    const Codepage& m_codepage;
    unsigned char m_languageDriver;
    TableFileSet m_files;
    QFile m_dbf, m_dbt;
    quint32 m_rows = 0;
    quint32 m_nextBlock = 1;
    int m_recordSize = 1;
};

} // namespace orvik
