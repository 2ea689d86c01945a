/*
 * Decodes a delimited file, splits its lines and loads them into a MemoryTable. A single pass
 * collects the rows and the column widths in memory; the table is touched only afterwards, when
 * the final widths are known. A line that fails stops the collecting of rows, but the remaining
 * lines are still checked so that the error list is complete.
 */
#include "platform/tables/texttablereader.h"

#include "platform/dataset/memorytable.h"
#include "platform/tables/codepage.h"

#include <QFile>

#include <algorithm>

namespace orvik {

TextTableReader::TextTableReader(const QString& path, QChar stringMark, QChar delimiter, int firstLine)
    : m_path(path), m_mark(stringMark), m_delim(delimiter), m_firstLine(firstLine)
{
    if (m_mark.isNull())
        throw TableReadError(QStringLiteral("Bitte geben Sie ein Zeichen zur Markierung von Strings an."));
    if (m_delim.isNull())
        throw TableReadError(QStringLiteral("Bitte geben Sie ein Zeichen zur Trennung der Felder an."));
}

// Each turn reads one value at pos and then steps over the delimiter behind it. For "x;y";z the
// closing mark is at 4, so the value is x;y, position 5 must be the delimiter and z starts at 6.
// After a failure values still holds what was read before it.
bool TextTableReader::split(const QString& line, QChar q, QChar d, QStringList& values, QString& error)
{
    values.clear();
    qsizetype pos = 0;
    const qsizetype n = line.size();
    while (pos < n) {
        // Tested before a value is read, so 255 values pass and only the start of a 256th fails.
        if (values.size() == MaxFields) {
            error = QStringLiteral("mehr als %1 Felder").arg(MaxFields);
            return false;
        }
        // The mark counts only at the start of a value, and a doubled mark is no escape: "a""b"
        // ends at the second mark and then fails on the third.
        if (line[pos] == q) {
            const qsizetype end = line.indexOf(q, pos + 1);
            if (end < 0) {
                error = QStringLiteral("offener String");
                return false;
            }
            values << line.mid(pos + 1, end - pos - 1);
            pos = end + 1;
        } else {
            qsizetype end = line.indexOf(d, pos);
            if (end < 0)
                end = n;
            values << line.mid(pos, end - pos);
            pos = end;
        }
        // A delimiter at the very end moves pos to n and ends the loop, which is why "a;b;" has
        // two values.
        if (pos < n) {
            if (line[pos] != d) {
                error = QStringLiteral("falsches Trennzeichen");
                return false;
            }
            ++pos;
        }
    }
    return true;
}

QStringList TextTableReader::readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw TableReadError(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(path, f.errorString()));
    const QString text = Codepage::windows1252().decode(f.readAll());
    QStringList lines = text.split(u'\n');
    // Drops the empty piece after the final line feed; an empty file thus has no lines. Only one
    // is removed, so blank lines at the end survive.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return lines;
}

void TextTableReader::readInto(MemoryTable& table)
{
    m_errors.clear();
    const QStringList lines = readLines(m_path);
    const qsizetype skip = std::max(0, m_firstLine - 1);
    std::vector<QStringList> rows;
    // firstLine may lie beyond the end of the file; a negative difference would turn into a huge
    // size_t.
    rows.reserve(size_t(std::max<qsizetype>(0, lines.size() - skip)));
    std::vector<int> widths;
    QStringList values;
    QString error;
    for (qsizetype i = skip; i < lines.size(); ++i) {
        if (!split(lines[i], m_mark, m_delim, values, error)) {
            m_errors.append({error, lines[i]});
            continue;
        }
        // New columns start at width 1, so a column of empty values still gets a valid size.
        if (widths.size() < size_t(values.size()))
            widths.resize(size_t(values.size()), 1);
        for (qsizetype k = 0; k < values.size(); ++k)
            widths[size_t(k)] = std::max(widths[size_t(k)], int(values[k].size()));
        // After the first error nothing will be loaded, so later rows need not be kept.
        if (m_errors.isEmpty())
            rows.push_back(values);
    }
    table.close();
    table.clearFields();
    if (!m_errors.isEmpty())
        return;
    // A file of blank lines has rows but no values; one column of width 1 holds them.
    if (widths.empty() && !rows.empty())
        widths.push_back(1);
    for (size_t k = 0; k < widths.size(); ++k)
        table.addField(QStringLiteral("Feld%1").arg(k + 1), QMetaType::QString, widths[k]);
    table.open();
    table.disableControls();
    QVariantList row;
    for (const QStringList& r : rows) {
        row.clear();
        for (size_t k = 0; k < widths.size(); ++k)
            row << (qsizetype(k) < r.size() ? r[qsizetype(k)] : QString());
        table.appendRecord(row);
    }
    table.first();
    table.enableControls();
}

} // namespace orvik
