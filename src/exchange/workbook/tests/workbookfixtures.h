#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace orvik::test {

// One cell of a test workbook; a formula cell stores `value` as its result.
struct FixtureCell {
    int sheet;
    int row;    // from 1
    int column; // from 1 (A = 1)
    QVariant value; // double or QString
    QString formula; // "=..." for a formula cell
};

// Writes a .xlsx workbook with libxlsxwriter.
void writeXlsx(const QString& path, int sheets, const std::vector<FixtureCell>& cells);
// Writes a .xls workbook through the python3-xlwt script; formulas are
// written as their values.
void writeXls(const QString& path, int sheets, const std::vector<FixtureCell>& cells);

} // namespace orvik::test
