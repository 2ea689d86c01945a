#pragma once

#include "platform/dataset/memorytable.h"

namespace orvik {

// The in-memory table of the report printers: callers add their field
// definitions, call CreateTmpTable, open and append rows.
class TTmpTable : public MemoryTable {
    Q_OBJECT
public:
    explicit TTmpTable(QObject* parent = nullptr) : MemoryTable(parent) {}

    // Marks the table as built at run time (until it closes).
    void CreateTmpTable() { FTemporal = true; }
    bool IsTemporal() const { return FTemporal; }

protected:
    void doClose() override
    {
        MemoryTable::doClose();
        FTemporal = false;
    }

private:
    bool FTemporal = false;
};

} // namespace orvik
