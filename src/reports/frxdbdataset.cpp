/*
 * Turns a dataset held by a guarded reference into a source the report engine can read. Source()
 * looks at the reference on each call, so SetDataSet may swap or clear the dataset between runs.
 */
#include "frxdbdataset.h"

#include "platform/dataset/dataset.h"

namespace orvik {

namespace {

// No rows: a report dataset whose dataset is gone prints nothing.
class EmptySource : public ReportDataSource {
public:
    using ReportDataSource::ReportDataSource;
    void first() override {}
    void next() override {}
    void prior() override {}
    bool eof() const override { return true; }
    bool value(const QString&, QVariant&, QMetaType::Type&) const override { return false; }
};

} // namespace

TfrxDBDataset::TfrxDBDataset(QObject* owner, Dataset* dataset, const QString& userName) : TfrxReportDataset(owner)
{
    UserName = userName;
    SetDataSet(dataset);
}

// The downcast holds because SetDataSet, the one writer of this private reference, takes nothing
// but a Dataset.
Dataset* TfrxDBDataset::DataSet() const { return static_cast<Dataset*>(m_dataset.data()); }
void TfrxDBDataset::SetDataSet(Dataset* dataset) { m_dataset = dataset; }

std::shared_ptr<ReportDataSource> TfrxDBDataset::Source() const
{
    if (Dataset* ds = DataSet())
        return std::make_shared<DatasetReportSource>(ds, UserName);
    return std::make_shared<EmptySource>(UserName);
}

} // namespace orvik
