/*
 * Edits the topic catalogue in a grid and a record panel that share one dataset, and can copy a
 * topic's name to the courses using its key. The constructor ties both views, the search field and
 * the navigator to m_themen, so they follow the same current record. Pending edits are posted when
 * the window loses activation, and also before UebertragenClick reads the record. The registered
 * window and the replaceable question live in function-local statics, shared by all instances.
 */
#include "ui/kursplaner/themendlg.h"

#include "data/dm.h"
#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/abirecordviewpanel.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "platform/ui/searchedit.h"
#include "platform/util/exception.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/farbdelegate.h"
#include "ui/kursplaner/kwkartenhilfen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

TThemenDlg*& instanceRef()
{
    static TThemenDlg* w = nullptr;
    return w;
}

// An empty function means that UebertragenClick shows the real message box.
TThemenDlg::Frage& frageHook()
{
    static TThemenDlg::Frage f;
    return f;
}

QString S(const char* s) { return QString::fromUtf8(s); }

// Field name and caption of each column. The order matters: the constructor addresses columns by
// index, with 0 read-only, 1 in capitals and 4 using the sports list, so a moved row needs those
// numbers changed too.
const char* const Felder[][2] = {
    {"Kuerzel", "Kürzel"}, {"Fach", "Fach"}, {"Kennung", "Kennung"}, {"Bez", "Bezeichnung"}, {"Sportart", "Sportart"}};

} // namespace

const char* const TThemenDlg::UebertragenFrage =
    "Wollen Sie wirklich alle Kursthemen mit diesem Kürzel durch die angegebene Bezeichnung ersetzen";

void TThemenDlg::setFrage(Frage f) { frageHook() = std::move(f); }

TThemenDlg::TThemenDlg(TDM& dm, QWidget* parent) : TGeneralDlg(parent), m_dm(dm), m_themen(dm.dataset(S("ThemenTable")))
{
    setObjectName(S("ThemenDlg"));
    setWindowTitle(S("Themen-Katalog bearbeiten"));
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    auto* suchLabel = new QLabel(S("&Kürzel:"), this);
    KuerzelSuche = new TSearchEdit(this);
    KuerzelSuche->setObjectName(S("KuerzelSuche"));
    KuerzelSuche->setDataSet(new DatasetLocateTarget(m_themen, KuerzelSuche));
    KuerzelSuche->setDataFields(S("Kuerzel"));
    // textEdited fires for typing but not for setText, so the correction does not call itself
    // again. The comparison leaves text already in capitals alone, which also spares the cursor a
    // jump to the end.
    connect(KuerzelSuche, &QLineEdit::textEdited, KuerzelSuche, [this](const QString& t) {
        if (t != t.toUpper())
            KuerzelSuche->setText(t.toUpper());
    });
    suchLabel->setBuddy(KuerzelSuche);
    kopf->addWidget(suchLabel);
    kopf->addWidget(KuerzelSuche);
    kopf->addStretch();
    UebertragenButton = new QPushButton(S("Themenbezeichnung übertragen"), this);
    connect(UebertragenButton, &QPushButton::clicked, this, &TThemenDlg::UebertragenClick);
    kopf->addWidget(UebertragenButton);
    haupt->addLayout(kopf);

    QStringList felder;
    for (const auto& f : Felder)
        felder << S(f[0]);
    // Hides Sportart unless the current record's FachKategorie is fkSport. Grid and panel share
    // this rule and both observe Fach, so they should be changed together.
    auto versteckt = [this](QObject*, Field* f, bool& hidden) {
        hidden = f->name() == QLatin1String("Sportart") && m_themen->value(S("FachKategorie")).toInt() != fkSport;
    };
    Grid = new TAbiDBGrid(this);
    Grid->setObjectName(S("ThemenGrid"));
    Grid->setDataset(m_themen, felder);
    for (int c = 0; c < int(std::size(Felder)); ++c)
        Grid->changeFieldCaption(S(Felder[c][1]), c);
    Grid->setColumnReadOnly(0, true);
    QComboBox* sportarten =
        KWDatensatzAuswahl(this, m_dm.dataset(S("SportartenTable")), S("Kuerzel"), {S("Kuerzel"), S("Bezeichnung")});
    Grid->addControlType(S("Sportart"), S("CustomEdit"), sportarten);
    auto* farben = new TFarbDelegate(Grid, [](int, int) { return TZellFarbe{}; });
    farben->setAuswahl(4, sportarten);
    farben->setGrossbuchstaben({1});
    Grid->setObservedFields(S("Fach"));
    Grid->setAllowFieldHiding(true);
    Grid->setOnIsFieldHidden(versteckt);
    haupt->addWidget(Grid, 2);
    Satz = new TAbiRecordViewPanel(this);
    Satz->setObjectName(S("ThemenSatz"));
    Satz->setDataset(m_themen, felder);
    Satz->setObservedFields(S("Fach"));
    Satz->setOnIsFieldHidden(versteckt);
    haupt->addWidget(Satz, 1);
    using K = TDatensatzNavigator;
    Navigator = new TDatensatzNavigator(m_themen,
                                        {K::Erster, K::Voriger, K::Naechster, K::Letzter, K::Einfuegen, K::Loeschen,
                                         K::Speichern, K::Abbrechen, K::Aktualisieren},
                                        this);
    haupt->addWidget(Navigator);
    resize(720, 520);
}

// The reference is cleared only if it points to this window; destroying another instance leaves
// the registered one in place.
TThemenDlg::~TThemenDlg()
{
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

TThemenDlg* TThemenDlg::Instance() { return instanceRef(); }

// The cast is unchecked, so window must be a TThemenDlg or null.
void TThemenDlg::setFormVar(TFormBase* window) { instanceRef() = static_cast<TThemenDlg*>(window); }

// Without a current record there is nothing to copy, so the question is not even asked. Any answer
// but Yes, Cancel included, leaves the data untouched.
void TThemenDlg::UebertragenClick()
{
    if (!m_themen->isActive() || m_themen->isEmpty())
        return;
    const QString text = S(UebertragenFrage);
    const TModalResult a =
        frageHook() ? frageHook()(text)
                    : MessageDlgDefaultButton(text, mtWarning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              1, 0, this);
    if (a != mrYes)
        return;
    try {
        // Posting first makes the name just typed the one that is copied. It happens before the
        // transaction starts, so a refused post goes straight to the outer handler with nothing to
        // roll back.
        if (m_themen->isEditing())
            m_themen->post();
        const QString kuerzel = m_themen->value(S("Kuerzel")).toString();
        const QString bez = m_themen->value(S("Bez")).toString();
        Transaction tx(m_dm.context().connectionJahrgangDB());
        try {
            m_dm.ReplaceThema(kuerzel, bez);
            tx.commit();
        } catch (...) {
            // Rolling back comes before the refreshes so that both tables reload the restored
            // rows. The rethrow lets the outer handler show an Exception; other types pass on to
            // the caller.
            tx.rollback();
            m_dm.KurseTable()->refresh();
            m_dm.dataset(S("ValenzenTable"))->refresh();
            throw;
        }
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

void TThemenDlg::Verlassen()
{
    KWBeimVerlassen(this, m_verlassen, [this] { FormDeactivate(); });
}

// ActivationChange arrives on gaining as well as losing activation; the checks keep only the loss,
// and only while the window is visible.
void TThemenDlg::changeEvent(QEvent* e)
{
    TGeneralDlg::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        Verlassen();
}

void TThemenDlg::FormDeactivate() { PostTables({m_themen}); }

} // namespace orvik
