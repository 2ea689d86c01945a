/*
 * Edits the blocks of teachers in two grids, teachers on the left and their Leiste/Von/Bis records
 * on the right, both working on datasets obtained from the data module. Pending edits are posted
 * at two moments: sperrePosten runs when the focus leaves the block grid, and Verlassen leads to
 * FormDeactivate when the window loses activation. The dialog does not delete the datasets; it
 * only holds pointers to them, so they must outlive it.
 */
#include "ui/kursplaner/kwlehrersperrendlg.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/searchedit.h"
#include "platform/util/exception.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/farbdelegate.h"
#include "ui/kursplaner/kwkartenhilfen.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvik {

namespace {

TKWLehrerSperrenDlg*& instanceRefKwlehrersperrendlg()
{
    static TKWLehrerSperrenDlg* w = nullptr;
    return w;
}

QString S(const char* s) { return QString::fromUtf8(s); }

} // namespace

TKWLehrerSperrenDlg::TKWLehrerSperrenDlg(TDM& dm, QWidget* parent)
    : TGeneralKWDlg(parent), m_dm(dm), m_lehrer(dm.LehrerTable()), m_sperren(dm.dataset(S("LehrerSperrenTable")))
{
    setObjectName(S("KWLehrerSperrenDlg"));
    setWindowTitle(S("Lehrkräfte-Sperren"));
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(S("Geben Sie an, in welchen Semestern (von-bis) der gewählte Lehrkräfte\r\n"
                                  "auf bestimmten Leisten nicht zur Verfügung steht."),
                                this));
    auto* reihe = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* suche = new QHBoxLayout;
    auto* suchLabel = new QLabel(S("&Kürzel:"), this);
    KuerzelSuche = new TSearchEdit(this);
    KuerzelSuche->setObjectName(S("KuerzelSuche"));
    KuerzelSuche->setDataSet(new DatasetLocateTarget(m_lehrer, KuerzelSuche));
    KuerzelSuche->setDataFields(S("Kuerzel"));
    // textEdited reports typing but not setText, so replacing the text with its upper-case form
    // does not call this handler again. Typing "mü" leaves "MÜ" in the field.
    connect(KuerzelSuche, &QLineEdit::textEdited, KuerzelSuche, [this](const QString& t) {
        if (t != t.toUpper())
            KuerzelSuche->setText(t.toUpper());
    });
    suchLabel->setBuddy(KuerzelSuche);
    suche->addWidget(suchLabel);
    suche->addWidget(KuerzelSuche);
    links->addLayout(suche);
    LehrerGrid = new TAbiDBGrid(this);
    LehrerGrid->setObjectName(S("LehrerGrid"));
    LehrerGrid->setDataset(m_lehrer, {S("Kuerzel"), S("Darstellname")});
    LehrerGrid->changeFieldCaption(S("Kürzel"), 0);
    LehrerGrid->changeFieldCaption(S("Name"), 1);
    LehrerGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LehrerGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    links->addWidget(LehrerGrid, 1);
    using K = TDatensatzNavigator;
    // Only the four movement buttons are offered here, while the navigator of the blocks also
    // inserts, deletes, saves and cancels.
    LehrerNavigator = new TDatensatzNavigator(m_lehrer, {K::Erster, K::Voriger, K::Naechster, K::Letzter}, this);
    links->addWidget(LehrerNavigator);
    reihe->addLayout(links, 1);
    auto* rechts = new QVBoxLayout;
    SperrenGrid = new TAbiDBGrid(this);
    SperrenGrid->setObjectName(S("SperrenGrid"));
    SperrenGrid->setDataset(m_sperren, {S("Leiste"), S("Von"), S("Bis")});
    // The colour callback returns a default TZellFarbe for each cell; the delegate is installed
    // for the upper-case setting of column 0, Leiste.
    auto* farben = new TFarbDelegate(SperrenGrid, [](int, int) { return TZellFarbe{}; });
    farben->setGrossbuchstaben({0});
    // Lets eventFilter see the grid's FocusOut, which starts the posting of a block.
    SperrenGrid->installEventFilter(this);
    rechts->addWidget(SperrenGrid, 1);
    SperrenNavigator = new TDatensatzNavigator(
        m_sperren, {K::Erster, K::Voriger, K::Naechster, K::Letzter, K::Einfuegen, K::Loeschen, K::Speichern, K::Abbrechen},
        this);
    rechts->addWidget(SperrenNavigator);
    reihe->addLayout(rechts, 1);
    haupt->addLayout(reihe, 1);
    resize(640, 480);
}

TKWLehrerSperrenDlg::~TKWLehrerSperrenDlg()
{
    if (instanceRefKwlehrersperrendlg() == this)
        instanceRefKwlehrersperrendlg() = nullptr;
}

TKWLehrerSperrenDlg* TKWLehrerSperrenDlg::Instance() { return instanceRefKwlehrersperrendlg(); }

void TKWLehrerSperrenDlg::setFormVar(TFormBase* window) { instanceRefKwlehrersperrendlg() = static_cast<TKWLehrerSperrenDlg*>(window); }

// Watches the block grid without consuming its events: the result comes from the base class in
// each case. The focus test is put off to the next pass of the event loop, when the new focus
// widget is settled. Passing this as context drops the pending call if the dialog is destroyed
// first.
bool TKWLehrerSperrenDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == SperrenGrid && e->type() == QEvent::FocusOut)
        // the grid's own cell editor takes the focus too: post only when it left the grid
        QTimer::singleShot(0, this, [this] {
            // No focus widget at all, as when the user switches to another application, counts as
            // having left the grid.
            QWidget* f = QApplication::focusWidget();
            if (!f || (f != SperrenGrid && !SperrenGrid->isAncestorOf(f)))
                sperrePosten();
        });
    return TGeneralKWDlg::eventFilter(o, e);
}

// Does nothing unless the block dataset is being edited, so a mere pass through the grid posts
// nothing. On an Exception the message is shown first and the focus then returns to the grid,
// where the entry can be corrected.
void TKWLehrerSperrenDlg::sperrePosten()
{
    if (!m_sperren->isEditing())
        return;
    try {
        m_sperren->post();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        SperrenGrid->setFocus();
    }
}

void TKWLehrerSperrenDlg::Verlassen()
{
    KWBeimVerlassen(this, m_verlassen, [this] { FormDeactivate(); });
}

// ActivationChange arrives both when the window gains and when it loses activation; the
// isActiveWindow test keeps only the loss, and isVisible leaves out a hidden window.
void TKWLehrerSperrenDlg::changeEvent(QEvent* e)
{
    TGeneralKWDlg::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        Verlassen();
}

// Covers teachers and blocks together, whereas sperrePosten handles the blocks alone.
void TKWLehrerSperrenDlg::FormDeactivate() { PostTables({m_lehrer, m_sperren}); }

} // namespace orvik
