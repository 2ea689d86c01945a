#pragma once

#include "platform/reports/reportlayoutresult.h"

#include <QString>

#include <vector>

namespace orvik {

// The texts of laid-out pages placed into rows and columns by their
// positions: items whose tops lie within a row's tolerance share a row,
// items whose lefts lie within a column's tolerance share a column. The
// table exports (CSV, plain text, XLSX) write this grid.
class ReportTextGrid {
public:
    struct Cell {
        QString text;
        bool bold = false;
    };
    // Pages first..last (inclusive); columns are shared by all of them.
    // With `framesOnce` the header bands count on the first page only and
    // the footer bands on the last, and the columns come from the body's
    // texts, so the repeated frame adds neither rows nor columns.
    static ReportTextGrid fromPages(const ReportLayoutResult& r, int first, int last, bool framesOnce = false);

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_columnX.size()); }
    const Cell& cell(int row, int column) const { return m_rows[size_t(row)][size_t(column)]; }
    // Left of a column, in 0.01 mm from the page's left.
    RUnit columnX(int column) const { return m_columnX[size_t(column)]; }
    // The text of an item (its lines joined with blanks).
    static QString itemText(const PlacedItem& item);

    static constexpr RUnit Tolerance = 100; // 1 mm

private:
    std::vector<RUnit> m_columnX;
    std::vector<std::vector<Cell>> m_rows;
};

} // namespace orvik
