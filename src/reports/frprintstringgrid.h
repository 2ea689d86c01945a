#pragma once

#include "reports/gridrep.h"

namespace orvik {

// The grid list with all separator lines; `Dataset` is the table built from
// the grid while it prints.
class TfrPrintStringGrid : public TGridRep {
    Q_OBJECT
public:
    using TGridRep::TGridRep;
    Dataset* DataSet = nullptr;
    void Print();
};

} // namespace orvik
