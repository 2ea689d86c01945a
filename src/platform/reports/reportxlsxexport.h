#pragma once

#include "platform/reports/reportlayoutresult.h"

#include <QDateTime>
#include <QString>

namespace orvik {

// An XLSX workbook of laid-out pages (libxlsxwriter): the texts placed
// into cells by their positions, one sheet per page ("Seite 1", ...) or one
// sheet "Bericht" for the whole report, which holds the page header once
// and the footer once; bold texts stay bold. Texts that are numbers or
// dates become number and date cells, so a column can be summed. The file
// is readable by its owner only.
class ReportXlsxExport {
public:
    static bool write(const ReportLayoutResult& r, const QString& path, bool sheetPerPage, QString* error = nullptr);

    // What a cell text is written as, with the cell's number format.
    struct Wert {
        enum Art { Text, Zahl, Zeitpunkt } art = Text;
        double zahl = 0;
        QDateTime zeitpunkt;
        QString zahlenformat;
    };
    static Wert wertAusText(const QString& text);
};

} // namespace orvik
