#pragma once

#include "exchange/workbook/workbook.h"

#include <QHash>
#include <QString>
#include <vector>

namespace orvik {

// A BIFF workbook (.xls) read through freexl. A sheet's cells are read on
// its first use and kept.
class XlsWorkbook : public Workbook {
public:
    explicit XlsWorkbook(const QString& path);
    ~XlsWorkbook() override;
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    int sheetCount() const override;
    WorkbookCell cell(int sheet, int row, int column) const override;

private:
    using Cells = QHash<quint64, WorkbookCell>;
    const Cells& sheetCells(int sheet) const;

    QString m_path;
    const void* m_handle = nullptr;
    int m_sheets = 0;
    mutable std::vector<Cells> m_cells;
    mutable std::vector<bool> m_loaded;
};

} // namespace orvik
