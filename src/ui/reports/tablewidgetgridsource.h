#pragma once

#include "reports/stringgridsource.h"

#include <QTableWidget>

namespace orvik {

// A table widget as the grid printouts read it; `fixedRows` heading rows
// at its top.
class TTableWidgetGridSource : public TStringGridSource {
public:
    TTableWidgetGridSource(const QTableWidget& grid, int fixedRows) : m_grid(grid), m_fixed(fixedRows) {}
    int RowCount() const override { return m_grid.rowCount(); }
    int ColCount() const override { return m_grid.columnCount(); }
    int FixedRows() const override { return m_grid.rowCount() > m_fixed ? m_fixed : 0; }
    QString Cells(int col, int row) const override
    {
        const QTableWidgetItem* it = m_grid.item(row, col);
        return it ? it->text() : QString();
    }

private:
    const QTableWidget& m_grid;
    int m_fixed;
};

} // namespace orvik
