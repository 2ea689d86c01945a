/*
 * Shows the exam rooms as a grid with a navigator and two bound edits for the current row. Grid,
 * navigator and edits all work on the data module's own RaeumeTable, so they share one current row
 * and one edit state. Changes are posted when the dialog loses activation.
 */
#include "ui/exams/raeumedlg.h"

#include "data/dm.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/field.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "ui/exams/datennavigator.h"
#include "ui/exams/dbfeldedit.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace orvik {

// Holds the one registered dialog, or null; being a QPointer it never dangles after the dialog is
// destroyed.
QPointer<TRaeumeDlg>& TRaeumeDlg::FormVar()
{
    static QPointer<TRaeumeDlg> var;
    return var;
}

TRaeumeDlg::TRaeumeDlg(TDM& dm, QWidget* parent) : TGeneralDlg(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("RaeumeDlg"));
    setWindowTitle(QStringLiteral("Abitur-relevante Räume angeben"));
    Dataset* raeume = dm.table(QStringLiteral("RaeumeTable"));
    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    auto* model = new DatasetModel(raeume, DBGrid1);
    model->setColumns({QStringLiteral("Kuerzel"), QStringLiteral("Bezeichnung")});
    DBGrid1->setModel(model);
    // The label is set on the shared field, so the caption belongs to the dataset and not to this
    // grid.
    if (Field* f = raeume->findField(QStringLiteral("Kuerzel")))
        f->setDisplayLabel(QStringLiteral("Kürzel"));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(new TDatenNavigator(raeume, this));
    auto* form = new QFormLayout;
    KuerzelEdit = new TDBFeldEdit(new DatasetFieldBinding(raeume, QStringLiteral("Kuerzel")), this);
    KuerzelEdit->setMaxLength(2);
    KuerzelEdit->Grossbuchstaben = true;
    NameEdit = new TDBFeldEdit(new DatasetFieldBinding(raeume, QStringLiteral("Bezeichnung")), this);
    form->addRow(QStringLiteral("&Kürzel:"), KuerzelEdit);
    form->addRow(QStringLiteral("&Bezeichnung:"), NameEdit);
    layout->addLayout(form);
    resize(420, 360);
}

TRaeumeDlg::~TRaeumeDlg()
{
    // Clears the variable only if it still refers to this dialog, so a newer one stays registered.
    // The QPointer would reset itself only later, in the base destructors.
    if (FormVar() == this)
        FormVar() = nullptr;
}

void TRaeumeDlg::FormDeactivate()
{
    // A failed post is reported here and does not reach the caller.
    try {
        PostTables({m_dm.table(QStringLiteral("RaeumeTable"))});
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

} // namespace orvik
