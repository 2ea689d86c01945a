#pragma once

#include "exchange/workbook/workbook.h"

#include <QHash>
#include <QString>
#include <vector>

namespace orvik {

// A BIFF workbook (.xls) read through freexl. freexl runs in a child process
// that sends every sheet's cells back, so a hostile file can crash or stall
// only the child; the workbook is then refused.
class XlsWorkbook : public Workbook {
public:
    explicit XlsWorkbook(const QString& path);

    int sheetCount() const override;
    WorkbookCell cell(int sheet, int row, int column) const override;

    // Makes the reading child misbehave, for the tests of its refusal.
    enum class ChildFault { None, Crash, Hang, Garbage };
    static void setChildFaultForTests(ChildFault fault);

private:
    using Cells = QHash<quint64, WorkbookCell>;
    const Cells& sheetCells(int sheet) const;
    void takeReply(const std::string& reply);

    QString m_path;
    int m_sheets = 0;
    std::vector<Cells> m_cells;
    std::vector<bool> m_readable;
};

} // namespace orvik
