#pragma once

#include "reports/frxreportdataset.h"

#include <QPointer>

namespace orvik {

class Dataset;

// A database report dataset over a dataset of the window; the reference is
// cleared when that dataset is destroyed.
class TfrxDBDataset : public TfrxReportDataset {
    Q_OBJECT
public:
    explicit TfrxDBDataset(QObject* owner = nullptr, Dataset* dataset = nullptr, const QString& userName = {});
    Dataset* DataSet() const;
    void SetDataSet(Dataset* dataset);
    std::shared_ptr<ReportDataSource> Source() const override;

private:
    QPointer<QObject> m_dataset;
};

} // namespace orvik
