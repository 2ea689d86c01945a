#pragma once

#include "platform/tables/tablereader.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvik {

// A delimited text file read in Windows 1252: one text column per field
// position, named "Feld1", "Feld2", ..., each as wide as its longest value
// (at least 1). Every line is split once; lines whose split fails are
// collected with their message instead, and then nothing is loaded.
class TextTableReader : public TableReader {
public:
    static constexpr int MaxFields = 255;

    struct LineError {
        QString message;
        QString line;
        bool operator==(const LineError&) const = default;
    };

    // firstLine: the first line read (1 = the first of the file).
    // Throws TableReadError for an empty string mark or delimiter.
    TextTableReader(const QString& path, QChar stringMark, QChar delimiter, int firstLine);
    // Throws TableReadError when the file cannot be read; with split errors
    // the table stays closed and errors() lists them.
    void readInto(MemoryTable& table) override;
    const QList<LineError>& errors() const { return m_errors; }

    // Splits one line into its values; false with the message on failure.
    static bool split(const QString& line, QChar q, QChar d, QStringList& values, QString& error);
    // The lines of a file in Windows 1252, without line ends.
    static QStringList readLines(const QString& path);

private:
    QString m_path;
    QChar m_mark, m_delim;
    int m_firstLine;
    QList<LineError> m_errors;
};

} // namespace orvik
