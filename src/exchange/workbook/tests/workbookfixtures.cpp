/*
 * Writes the same list of cells in either workbook format: .xlsx directly through libxlsxwriter,
 * .xls by handing the cells to a Python script as arguments. Both report failure with
 * std::runtime_error, so a test never goes on with a missing fixture.
 */
#include "workbookfixtures.h"

#include <QProcess>
#include <QStringList>
#include <stdexcept>
#include <xlsxwriter.h>

namespace orvik::test {

void writeXlsx(const QString& path, int sheets, const std::vector<FixtureCell>& cells)
{
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    std::vector<lxw_worksheet*> pages;
    // The names run backwards: three sheets become Blatt3, Blatt2, Blatt1. A reader that sorted by
    // name instead of keeping the workbook's order would be caught.
    for (int i = 0; i < sheets; ++i)
        pages.push_back(workbook_add_worksheet(book, QStringLiteral("Blatt%1").arg(sheets - i).toUtf8().constData()));
    for (const FixtureCell& c : cells) {
        // Fixture cells count from 1, libxlsxwriter from 0; at() throws for a sheet that was not
        // created.
        lxw_worksheet* ws = pages.at(size_t(c.sheet - 1));
        const auto row = lxw_row_t(c.row - 1);
        const auto col = lxw_col_t(c.column - 1);
        const bool number = c.value.typeId() == QMetaType::Double || c.value.typeId() == QMetaType::Int;
        // libxlsxwriter does not calculate, so the expected result is stored along with the
        // formula.
        if (!c.formula.isEmpty() && number)
            worksheet_write_formula_num(ws, row, col, c.formula.toUtf8().constData(), nullptr, c.value.toDouble());
        else if (!c.formula.isEmpty())
            worksheet_write_formula_str(ws, row, col, c.formula.toUtf8().constData(), nullptr,
                                        c.value.toString().toUtf8().constData());
        else if (number)
            worksheet_write_number(ws, row, col, c.value.toDouble(), nullptr);
        else
            worksheet_write_string(ws, row, col, c.value.toString().toUtf8().constData(), nullptr);
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error("xlsx fixture not written");
}

void writeXls(const QString& path, int sheets, const std::vector<FixtureCell>& cells)
{
    QStringList args{QStringLiteral(ORVIK_MAKEXLS), path, QString::number(sheets)};
    for (const FixtureCell& c : cells) {
        const bool number = c.value.typeId() == QMetaType::Double || c.value.typeId() == QMetaType::Int;
        // One argument per cell, for example "2:18:5:n:12.5". Kind and value are filled in by a
        // single arg call, so a "%" sequence in the value is not taken for a placeholder.
        args << QStringLiteral("%1:%2:%3:%4:%5")
                    .arg(c.sheet)
                    .arg(c.row)
                    .arg(c.column)
                    .arg(number ? QStringLiteral("n") : QStringLiteral("t"), c.value.toString());
    }
    QProcess p;
    p.start(QStringLiteral(ORVIK_FIXTURE_PYTHON), args);
    // Covers a script that doesn't start, runs longer than 30 seconds or ends with an error code.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        throw std::runtime_error(("xls fixture not written: " + p.readAllStandardError()).toStdString());
}

} // namespace orvik::test
