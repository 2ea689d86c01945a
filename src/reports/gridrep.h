#pragma once

#include "reports/datareport.h"

namespace orvik {

class TStringGridSource;
class TTmpTable;

// The run-time list of a string grid's cells. Without an identifier it
// prints on "StandardVorlage", without a report dataset on one of its own.
class TGridRep : public TDataReport {
    Q_OBJECT
public:
    using TDataReport::TDataReport;
    const TStringGridSource* Grid = nullptr;
    void Print();

    // The table of a grid: fields "Field0".. sized to the longest cell (at
    // least 1); one fixed row gives the display labels (" " for an empty
    // cell) and the data starts below it, else every row is data.
    static TTmpTable* GridTable(const TStringGridSource& grid, QObject* owner);

protected:
    // Prints the grid; the table lives only for the print run.
    void PrintGrid(const TStringGridSource& grid, Dataset** tableRef);
};

} // namespace orvik
