/*
 * Builds a window around one dataset and delays posting: an edit in the grid stays pending in the
 * dataset, and moving to another row or leaving the window posts it. Model, grid and navigator are
 * joined to the same dataset, so its current record is the state they share. Losing activation and
 * closing the modal wrapper both go through FormDeactivate, which ends in
 * FormDeactivateMitErgebnis.
 */
#include "ui/kataloge/katalogdlg.h"

#include "data/dm.h"
#include "platform/dataset/dataset.h"
#include "platform/util/exception.h"
#include "ui/exams/datennavigator.h"
#include "ui/main/kopfform.h"

#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace orvik {

TKatalogDlg::TKatalogDlg(TDM& dm, const QString& tabelle, const QString& name, const QString& caption,
                         const QList<TKatalogSpalte>& spalten, QWidget* parent)
    : TGeneralDlg(parent), m_dm(dm), m_table(dm.dataset(tabelle))
{
    setObjectName(name);
    setWindowTitle(caption);
    m_layout = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modell = new TKatalogModell(m_table, DBGrid1);
    m_modell->setAutoPost(false);
    QStringList felder;
    for (const TKatalogSpalte& s : spalten) {
        felder << s.feld;
        m_modell->setArt(s.feld, s.art);
        m_modell->setTitel(s.feld, s.titel.isEmpty() ? s.feld : s.titel);
    }
    m_modell->setColumns(felder);
    DBGrid1->setModel(m_modell);
    DBGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->horizontalHeader()->setMinimumSectionSize(Zeichen(1));
    for (int i = 0; i < spalten.size(); ++i)
        DBGrid1->setColumnWidth(i, Zeichen(spalten[i].breite));
    connect(m_modell, &DatasetModel::errorOccurred, this,
            [this](const QString& m) { TKopfForm::ApplicationEvents1Exception(FehlerText(m)); });
    // setModel creates the selection model, so this connection has to come after it. Rows count
    // from 0 and records from 1: row 4 is record 5, and nothing moves if the dataset already
    // stands there.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        try {
            // leaving an edited row posts it; a refusal is shown
            if (cur.isValid() && m_table->recNo() != cur.row() + 1)
                m_table->setRecNo(cur.row() + 1);
        } catch (const Exception& e) {
            TKopfForm::ApplicationEvents1Exception(e.message());
        }
    });
    Navigator = new TDatenNavigator(m_table, this);
    Navigator->setObjectName(QStringLiteral("DBNavigator1"));
    m_layout->addWidget(Navigator);
    m_layout->addWidget(DBGrid1, 1);
}

int TKatalogDlg::Zeichen(int n) const
{
    // The 12 pixels are added once per call, not per character: at an average width of 7, ten
    // characters give 82.
    return n * DBGrid1->fontMetrics().averageCharWidth() + 12;
}

bool TKatalogDlg::FormDeactivateMitErgebnis()
{
    try {
        PostTables({m_table});
        return true;
    } catch (const Exception& e) {
        activateWindow();
        setFocus();
        TKopfForm::ApplicationEvents1Exception(FehlerText(e.message()));
        return false;
    }
}

void TKatalogDlg::changeEvent(QEvent* event)
{
    TGeneralDlg::changeEvent(event);
    // ActivationChange arrives on gaining activation as well as on losing it, hence the test of
    // isActiveWindow.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_table && m_table->isEditing())
        FormDeactivate();
}

int KatalogModalZeigen(TKatalogDlg* fenster, QWidget* parent)
{
    // The dialog lives on the stack and becomes the parent of fenster, so fenster must come from
    // new and is destroyed on return. The finished signal fires while both still exist, in time
    // for the post. The result is the dialog's code and does not tell whether the post succeeded.
    QDialog dlg(parent);
    dlg.setObjectName(fenster->objectName() + QStringLiteral("Modal"));
    fenster->FDockable = true;
    fenster->setParent(&dlg);
    fenster->AfterConstruction();
    dlg.setWindowTitle(fenster->windowTitle());
    auto* l = new QVBoxLayout(&dlg);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(fenster);
    dlg.resize(fenster->size());
    QObject::connect(&dlg, &QDialog::finished, fenster, [fenster] { fenster->FormDeactivate(); });
    return dlg.exec();
}

} // namespace orvik
