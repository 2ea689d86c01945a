#include "reportxlsxexport.h"

#include "platform/reports/reporttextgrid.h"

#include <QFile>

#include <xlsxwriter.h>

namespace orvik {

namespace {

void fillSheet(lxw_worksheet* ws, const ReportTextGrid& g, lxw_format* bold)
{
    for (int c = 0; c < g.columnCount(); ++c) {
        // column width in characters from the distance to the next column (about 2 mm a character)
        const RUnit next = c + 1 < g.columnCount() ? g.columnX(c + 1) : g.columnX(c) + 2500;
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(4.0, (next - g.columnX(c)) / 200.0), nullptr);
    }
    for (int row = 0; row < g.rowCount(); ++row)
        for (int c = 0; c < g.columnCount(); ++c) {
            const ReportTextGrid::Cell& cell = g.cell(row, c);
            if (!cell.text.isEmpty())
                worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(c), cell.text.toUtf8().constData(),
                                       cell.bold ? bold : nullptr);
        }
}

} // namespace

bool ReportXlsxExport::write(const ReportLayoutResult& r, const QString& path, bool sheetPerPage, QString* error)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb) {
        if (error)
            *error = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path);
        return false;
    }
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    if (sheetPerPage && !r.pages.empty()) {
        for (int p = 0; p < int(r.pages.size()); ++p) {
            const QByteArray name = QStringLiteral("Seite %1").arg(p + 1).toUtf8();
            fillSheet(workbook_add_worksheet(wb, name.constData()), ReportTextGrid::fromPages(r, p, p), bold);
        }
    } else {
        fillSheet(workbook_add_worksheet(wb, "Bericht"), ReportTextGrid::fromPages(r, 0, int(r.pages.size()) - 1), bold);
    }
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        if (error)
            *error = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(path, QString::fromUtf8(lxw_strerror(rc)));
        return false;
    }
    return true;
}

} // namespace orvik
