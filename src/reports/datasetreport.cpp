/*
 * Prints the rows of the dataset currently set. Print refuses to run without one, wraps it in a
 * report dataset named Daten if the caller supplied none, and leaves layout and display to the
 * base class.
 */
#include "datasetreport.h"

#include "platform/dataset/dataset.h"
#include "platform/util/exception.h"
#include "reports/frxdbdataset.h"

namespace orvik {

Dataset* TDatasetReport::DataSet() const { return static_cast<Dataset*>(FDataset.data()); }
void TDatasetReport::SetDataSet(Dataset* dataset) { FDataset = dataset; }

void TDatasetReport::Print()
{
    Dataset* ds = DataSet();
    if (!ds)
        throw Exception(QStringLiteral("Es wurde keine Datenmenge angegeben, die ausgedruckt werden kann"));
    if (!MainFrxDBDataset)
        MainFrxDBDataset = new TfrxDBDataset(this, ds, QStringLiteral("Daten"));
    PrintDataset(ds);
}

} // namespace orvik
