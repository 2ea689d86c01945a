/*
 * Loads a delimited text file into a MemoryTable the slow way: check all lines, measure the
 * columns, then fill the rows. Reading and splitting are borrowed from TextTableReader, so a
 * comparison tests its collecting, measuring and filling, not the split itself.
 */
#pragma once

#include "platform/dataset/memorytable.h"
#include "platform/tables/texttablereader.h"

#include <algorithm>

namespace orvik::testing {

// The literal reading of a text table in three passes over the lines
// (check, widths, fill), each splitting every line again: the reference
// the one-pass reader is compared with.
inline QList<TextTableReader::LineError> readTextThreePasses(const QString& path, QChar q, QChar d, int firstLine,
                                                              MemoryTable& table)
{
    const QStringList lines = TextTableReader::readLines(path);
    // 0 and 1 both skip nothing; 5 skips four lines.
    const qsizetype skip = std::max(0, firstLine - 1);
    QList<TextTableReader::LineError> errors;
    QStringList values;
    QString error;
    int fields = 0;
    for (qsizetype i = skip; i < lines.size(); ++i) {
        if (!TextTableReader::split(lines[i], q, d, values, error))
            errors.append({error, lines[i]});
        else
            fields = std::max(fields, int(values.size()));
    }
    // Emptied before the error exit, so a broken file leaves a closed table without fields.
    table.close();
    table.clearFields();
    if (!errors.isEmpty())
        return errors;
    std::vector<int> widths(size_t(fields), 0);
    for (qsizetype i = skip; i < lines.size(); ++i) {
        // The result needs no check, as any failing line has already ended the function.
        TextTableReader::split(lines[i], q, d, values, error);
        for (qsizetype k = 0; k < values.size(); ++k)
            widths[size_t(k)] = std::max(widths[size_t(k)], int(values[k].size()));
    }
    // Blank lines alone yield no values; one column lets their rows exist.
    if (widths.empty() && lines.size() > skip)
        widths.push_back(1);
    for (size_t k = 0; k < widths.size(); ++k)
        table.addField(QStringLiteral("Feld%1").arg(k + 1), QMetaType::QString, std::max(1, widths[k]));
    table.open();
    for (qsizetype i = skip; i < lines.size(); ++i) {
        TextTableReader::split(lines[i], q, d, values, error);
        table.append();
        // Rows shorter than the widest one are filled up with null strings.
        for (qsizetype k = 0; k < qsizetype(widths.size()); ++k)
            table.field(int(k)).setValue(k < values.size() ? values[k] : QString());
        table.post();
    }
    table.first();
    return errors;
}

} // namespace orvik::testing
