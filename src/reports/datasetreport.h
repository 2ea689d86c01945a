#pragma once

#include "reports/datareport.h"

#include <QPointer>

namespace orvik {

// The run-time list of a dataset's rows; the reference to the dataset is
// cleared when it is destroyed.
class TDatasetReport : public TDataReport {
    Q_OBJECT
public:
    using TDataReport::TDataReport;
    Dataset* DataSet() const;
    void SetDataSet(Dataset* dataset);
    // Throws when no dataset is set. Without a report dataset of the caller
    // the list makes its own over the dataset.
    void Print();

private:
    QPointer<QObject> FDataset;
};

} // namespace orvik
