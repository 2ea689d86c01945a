#pragma once

#include <QString>

namespace orvik {

// What the grid printouts read of a string grid: its size, its fixed
// (heading) rows and its cells. The window layer adapts its grids.
class TStringGridSource {
public:
    virtual ~TStringGridSource() = default;
    virtual int RowCount() const = 0;
    virtual int ColCount() const = 0;
    virtual int FixedRows() const = 0;
    virtual QString Cells(int col, int row) const = 0;
};

} // namespace orvik
