#pragma once

#include "exchange/workbook/workbookcell.h"

#include <QString>
#include <memory>

namespace orvik {

// A spreadsheet workbook read without a spreadsheet program. Worksheets are
// counted from 1 in workbook order, rows and columns from 1 (column A = 1).
class Workbook {
public:
    virtual ~Workbook() = default;

    virtual int sheetCount() const = 0;
    // The value of one cell; a cell outside the sheet is empty. Raises
    // EWorkbookError for a sheet that does not exist or cannot be read.
    virtual WorkbookCell cell(int sheet, int row, int column) const = 0;

    // Opens a .xls (BIFF) or .xlsx workbook, told apart by the file's
    // content; raises EWorkbookError when the file is neither.
    static std::unique_ptr<Workbook> open(const QString& path);

    // "D8" -> row 8, column 4; false for a text that is no cell reference.
    static bool parseReference(const QString& reference, int* row, int* column);
};

} // namespace orvik
