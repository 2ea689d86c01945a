/*
 * Copies a string grid into a temporary table, binds that table to a report dataset and prints it.
 * Print passes Grid to PrintGrid, which lets GridTable build the table and unbinds it when
 * PrintDataset returns or throws.
 */
#include "gridrep.h"

#include "data/tmptable.h"
#include "platform/util/exception.h"
#include "reports/frxdbdataset.h"
#include "reports/stringgridsource.h"

#include <memory>

namespace orvik {

TTmpTable* TGridRep::GridTable(const TStringGridSource& grid, QObject* owner)
{
    auto* t = new TTmpTable(owner);
    const int cols = grid.ColCount();
    // Exactly one fixed row makes a heading; with 0 or 2, row 0 is printed as data.
    const bool headed = grid.FixedRows() == 1;
    for (int c = 0; c < cols; ++c) {
        // The heading row counts towards the width too: cells "Name" and "Al" give 4.
        int size = 1;
        for (int r = 0; r < grid.RowCount(); ++r)
            size = std::max(size, int(grid.Cells(c, r).size()));
        Field& f = t->addField(QStringLiteral("Field%1").arg(c), QMetaType::QString, size);
        if (headed) {
            const QString label = grid.Cells(c, 0);
            f.setDisplayLabel(label.isEmpty() ? QStringLiteral(" ") : label);
        }
    }
    t->CreateTmpTable();
    t->open();
    for (int r = headed ? 1 : 0; r < grid.RowCount(); ++r) {
        QVariantList values;
        for (int c = 0; c < cols; ++c)
            values << grid.Cells(c, r);
        t->appendRecord(values);
    }
    return t;
}

void TGridRep::PrintGrid(const TStringGridSource& grid, Dataset** tableRef)
{
    if (ReportID().isEmpty())
        SetReportID(QStringLiteral("StandardVorlage"));
    std::unique_ptr<TTmpTable> table(GridTable(grid, this));
    if (!MainFrxDBDataset)
        MainFrxDBDataset = new TfrxDBDataset(this, nullptr, QStringLiteral("Tabelle"));
    MainFrxDBDataset->SetDataSet(table.get());
    if (tableRef)
        *tableRef = table.get();
    // Declared after the table and so destroyed before it: the report dataset and the caller's
    // pointer are cleared while the table still exists.
    struct Unlink {
        TfrxDBDataset* ds;
        Dataset** ref;
        ~Unlink()
        {
            ds->SetDataSet(nullptr);
            if (ref)
                *ref = nullptr;
        }
    } unlink{MainFrxDBDataset, tableRef};
    PrintDataset(table.get());
}

void TGridRep::Print()
{
    if (!Grid)
        throw Exception(QStringLiteral("Es wurde keine Datenmenge angegeben, die ausgedruckt werden kann"));
    PrintGrid(*Grid, nullptr);
}

} // namespace orvik
