#pragma once

#include "exchange/klausurnoten/importexception.h"
#include "exchange/klausurnoten/klausurnotenimport.h"
#include "workbookfixtures.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace orvik::test {

// One data row of a return workbook: kind (C), name (D), grades E to K.
struct ReturnRow {
    QVariant nr; // running number in B
    QString kind;
    QString name;
    std::vector<QVariant> grades;
};

// Cells of a return workbook: subject in D8, rows from 18, and the marker
// "x" two rows below the last row in the given column index (0 = E; -1 none).
inline std::vector<FixtureCell> returnCells(const QString& fach, const std::vector<ReturnRow>& rows, int marked)
{
    std::vector<FixtureCell> cells{{2, 8, 4, fach, {}}, {1, 1, 1, QStringLiteral("Deckblatt"), {}}};
    int r = 18;
    for (const ReturnRow& row : rows) {
        if (row.nr.isValid())
            cells.push_back({2, r, 2, row.nr, {}});
        if (!row.kind.isEmpty())
            cells.push_back({2, r, 3, row.kind, {}});
        if (!row.name.isEmpty())
            cells.push_back({2, r, 4, row.name, {}});
        for (size_t i = 0; i < row.grades.size(); ++i)
            if (row.grades[i].isValid())
                cells.push_back({2, r, int(5 + i), row.grades[i], {}});
        ++r;
    }
    if (marked >= 0)
        cells.push_back({2, 18 + int(rows.size()) + 1, 5 + marked, QStringLiteral(" X "), {}});
    return cells;
}

// Collects the log as "R:text", "B:text" or "P:text".
struct LogLines {
    QStringList lines;
    KlausurNotenImport::LogSink sink()
    {
        return [this](const QString& t, KlausurNotenImport::LogStyle s) {
            const char* p = s == KlausurNotenImport::LogStyle::Red ? "R:" : s == KlausurNotenImport::LogStyle::Bold ? "B:" : "P:";
            lines << QLatin1String(p) + t;
        };
    }
    QStringList red() const { return lines.filter(QRegularExpression(QStringLiteral("^R:"))); }
};

} // namespace orvik::test
