#pragma once

#include "platform/reports/reportlayoutresult.h"

#include <QString>

namespace orvik {

// An XLSX workbook of laid-out pages (libxlsxwriter): the texts placed
// into cells by their positions, one sheet per page ("Seite 1", ...) or one
// sheet "Bericht" for the whole report; bold texts stay bold.
class ReportXlsxExport {
public:
    static bool write(const ReportLayoutResult& r, const QString& path, bool sheetPerPage, QString* error = nullptr);
};

} // namespace orvik
