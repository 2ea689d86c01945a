/*
 * Shows the archived pupils in a read-only grid and runs the archive's commands on them. The
 * dataset of the archive module is the shared state: selecting a grid row moves its current
 * record, and its change signals move the selection back and refresh the buttons. Navigation and
 * commands run through one wrapper that shows exceptions and afterwards brings grid and buttons
 * into line again. The open dialog registers itself in a static pointer, which the destructor
 * clears.
 */
#include "ui/ablage/ablagedlg.h"

#include "data/ablagedm.h"
#include "data/infodm.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace orvik {

namespace {
// Returns a reference to the pointer so that registration and destructor can write it; it is null
// until a dialog registers.
TAblageDlg*& instanceRefAblagedlg()
{
    static TAblageDlg* w = nullptr;
    return w;
}

// Field names in column order. Titel runs parallel to this list, so both need the same order and
// length.
const char* const Spalten[] = {"Eintrittsjahr", "SchuelerNr", "Nachname", "Vorname",
                               "Geburtsdatum",  "Strasse",    "PLZ",      "Wohnort"};
const char* const Titel[] = {"Eintrittsjahr", "Schüler-Nr.", "Nachname", "Vorname",
                             "Geburtsdatum",  "Straße",      "PLZ",      "Wohnort"};

// Stored colour (0x00BBGGRR) as a brush colour; none for the default.
QVariant farbeAblagedlg(int c)
{
    // An empty variant makes the view fall back to its own palette.
    if (c == clDefault)
        return {};
    // Red sits in the lowest byte: 0x000080FF becomes red 255, green 128, blue 0.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The archived pupils; deactivated ones in the colours of unimportant entries.
class AblageModel : public DatasetModel {
public:
    // info may be null; the rows then keep their normal colours.
    AblageModel(Dataset* ds, TInfoDM* info, QObject* parent)
        : DatasetModel(ds, parent)
        , m_info(info)
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the two colour roles are answered here, and only for deactivated rows; everything
        // else goes to the base model.
        if ((role == Qt::ForegroundRole || role == Qt::BackgroundRole) && m_info && deaktiviert(index.row()))
            return farbeAblagedlg(m_info->GetFarben(aclUnimportant, role == Qt::ForegroundRole ? ackVG : ackHG));
        return DatasetModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // The 8 is the length of Titel and has to change along with it, otherwise the index runs
        // past the array or new columns miss their title.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 8)
            return QString::fromUtf8(Titel[section]);
        return DatasetModel::headerData(section, o, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Masks out the editable flag, so cells stay read-only whatever the base model allows.
        return DatasetModel::flags(index) & ~Qt::ItemIsEditable;
    }
    bool deaktiviert(int row) const
    {
        // Looks at the given row, not at the current record. A missing dataset, a missing field or
        // a row out of range counts as not deactivated.
        Dataset* ds = dataset();
        Field* f = ds ? ds->findField(QStringLiteral("deleted")) : nullptr;
        return f && row >= 0 && row < ds->recordCount() && ds->valueAt(row, f->index()).toBool();
    }

private:
    TInfoDM* m_info;
};

QToolButton* navButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    return b;
}
} // namespace

TAblageDlg::TAblageDlg(TAblageDM& ablage, TInfoDM* info, Hooks hooks, QWidget* parent)
    : TGeneralDlg(parent)
    , m_ablage(ablage)
    , m_info(info)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("AblageDlg"));
    setWindowTitle(QStringLiteral("Ablage bearbeiten"));
    lblHinweis = new QLabel(QStringLiteral("In der Ablage befinden sich zur Zeit folgende Schüler:"), this);
    grid = new QTableView(this);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_model = new AblageModel(&m_ablage.SchuelerTable(), m_info, this);
    QStringList spalten;
    for (const char* s : Spalten)
        spalten << QString::fromUtf8(s);
    // The column order set here is the one headerData uses to pick the titles.
    m_model->setColumns(spalten);
    // Creates the grid's selection model, so the connection to selectionModel() further down has
    // to come after this.
    grid->setModel(m_model);

    btnFirst = navButton(QStringLiteral("|<"), QStringLiteral("Erster Datensatz"), this);
    btnPrior = navButton(QStringLiteral("<"), QStringLiteral("Vorheriger Datensatz"), this);
    btnNext = navButton(QStringLiteral(">"), QStringLiteral("Nächster Datensatz"), this);
    btnLast = navButton(QStringLiteral(">|"), QStringLiteral("Letzter Datensatz"), this);
    btnRefresh = navButton(QStringLiteral("Aktualisieren"), QStringLiteral("Daten aktualisieren"), this);

    btnDeaktivieren = new QPushButton(QStringLiteral("Schüler deaktivieren"), this);
    btnInAblage = new QPushButton(QStringLiteral("Schüler in Ablage übernehmen"), this);
    btnAusAblage = new QPushButton(QStringLiteral("Schüler aus Ablage in aktuellen Jahrgang aufnehmen"), this);
    btnAlleDeaktivieren = new QPushButton(QStringLiteral("ALLE Schüler deaktivieren"), this);
    btnLoeschen = new QPushButton(QStringLiteral("Schüler löschen..."), this);
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);

    popup = new QMenu(this);
    actAblageInDM = popup->addAction(QStringLiteral("AblageInDM"));
    actDMInAblage = popup->addAction(QStringLiteral("DMInAblage"));

    auto* nav = new QHBoxLayout;
    for (QToolButton* b : {btnFirst, btnPrior, btnNext, btnLast, btnRefresh})
        nav->addWidget(b);
    nav->addStretch();
    auto* rechts = new QVBoxLayout;
    for (QPushButton* b : {btnDeaktivieren, btnInAblage, btnAusAblage, btnAlleDeaktivieren, btnLoeschen})
        rechts->addWidget(b);
    rechts->addStretch();
    rechts->addWidget(btnSchliessen);
    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(lblHinweis);
    links->addWidget(grid);
    links->addLayout(nav);
    mitte->addLayout(links, 1);
    mitte->addLayout(rechts);
    auto* main = new QVBoxLayout(this);
    main->addLayout(mitte);

    // The lambdas below keep this pointer, so the archive module must outlive the dialog.
    Dataset* ds = &m_ablage.SchuelerTable();
    connect(btnFirst, &QToolButton::clicked, this, [this, ds] { ausfuehren([ds] { ds->first(); }); });
    connect(btnPrior, &QToolButton::clicked, this, [this, ds] { ausfuehren([ds] { ds->prior(); }); });
    connect(btnNext, &QToolButton::clicked, this, [this, ds] { ausfuehren([ds] { ds->next(); }); });
    connect(btnLast, &QToolButton::clicked, this, [this, ds] { ausfuehren([ds] { ds->last(); }); });
    connect(btnRefresh, &QToolButton::clicked, this, [this, ds] { ausfuehren([ds] { ds->refresh(); }); });
    connect(btnDeaktivieren, &QPushButton::clicked, this, &TAblageDlg::deaktivieren);
    connect(btnInAblage, &QPushButton::clicked, this, &TAblageDlg::inAblage);
    connect(btnAusAblage, &QPushButton::clicked, this, &TAblageDlg::ausAblage);
    connect(btnAlleDeaktivieren, &QPushButton::clicked, this, &TAblageDlg::alleDeaktivieren);
    connect(btnLoeschen, &QPushButton::clicked, this, &TAblageDlg::loeschen);
    connect(btnSchliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(actAblageInDM, &QAction::triggered, this, &TAblageDlg::ablageInDM);
    connect(actDMInAblage, &QAction::triggered, this, &TAblageDlg::dmInAblage);
    // A scroll area reports the menu position in viewport coordinates, hence the mapping through
    // the viewport and not the grid.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popup->popup(grid->viewport()->mapToGlobal(p)); });
    // Rows count from 0 and records from 1, so row 4 selects record 5. The comparison with recNo()
    // ends the cycle in which gridFolgen sets the row and the row sets the record again.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, ds](const QModelIndex& i) {
        if (i.isValid() && i.row() < ds->recordCount() && ds->recNo() != i.row() + 1)
            ds->setRecNo(i.row() + 1);
        updateButtons();
    });
    // A change that names a field leaves the selection and buttons alone; only one without a field
    // leads to a new match.
    connect(ds, &Dataset::dataChange, this, [this](Field* f) {
        if (!f)
            gridFolgen();
    });
    connect(ds, &Dataset::resetDone, this, &TAblageDlg::gridFolgen);
    // Brings selection and buttons into their first state, as no signal may have arrived yet.
    gridFolgen();
    setFormVar(this);
}

TAblageDlg::~TAblageDlg()
{
    // A later dialog may have registered in the meantime; its entry must survive the end of this
    // one.
    if (instanceRefAblagedlg() == this)
        instanceRefAblagedlg() = nullptr;
}

void TAblageDlg::setFormVar(TFormBase* window)
{
    // The cast is unchecked: the window passed must be a TAblageDlg or null.
    instanceRefAblagedlg() = static_cast<TAblageDlg*>(window);
}

TAblageDlg* TAblageDlg::Instance()
{
    return instanceRefAblagedlg();
}

void TAblageDlg::OpenJahrgang()
{
    gridFolgen();
}

void TAblageDlg::CloseJahrgang()
{
    close();
}

QString TAblageDlg::aktuelleNr() const
{
    Dataset& ds = m_ablage.SchuelerTable();
    // Checked before the field is read, because without a record there is no number to return.
    if (!ds.isActive() || ds.isEmpty())
        return {};
    return ds.value(QStringLiteral("SchuelerNr")).toString();
}

void TAblageDlg::gridFolgen()
{
    Dataset& ds = m_ablage.SchuelerTable();
    if (ds.isActive() && !ds.isEmpty()) {
        // Record 3 is row 2. An index the model does not have is invalid and leaves the selection
        // as it is.
        const QModelIndex i = m_model->index(ds.recNo() - 1, 0);
        // Setting the index triggers the row handler, which finds the record already current.
        // Skipping an equal row also keeps the user's column.
        if (i.isValid() && grid->currentIndex().row() != i.row())
            grid->setCurrentIndex(i);
    }
    updateButtons();
}

void TAblageDlg::updateButtons()
{
    Dataset& ds = m_ablage.SchuelerTable();
    // Evaluated first so that the field is not read without a record. An empty archive therefore
    // shows the caption for deactivating and leaves the three buttons enabled; commands that need
    // an archived pupil test the number themselves.
    const bool vorhanden = ds.isActive() && !ds.isEmpty();
    const bool deaktiviert = vorhanden && ds.value(QStringLiteral("deleted")).toBool();
    btnDeaktivieren->setText(deaktiviert ? QStringLiteral("Schüler aktivieren") : QStringLiteral("Schüler deaktivieren"));
    btnInAblage->setEnabled(!deaktiviert);
    btnAusAblage->setEnabled(!deaktiviert);
    btnAlleDeaktivieren->setEnabled(!deaktiviert);
}

void TAblageDlg::ausfuehren(const std::function<void()>& fn)
{
    // The handler for Exception has to precede the one for std::exception, its base, or its own
    // message text would not be used. Anything not derived from std::exception passes through to
    // the caller.
    try {
        fn();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    // Reached after success and after a caught error alike, since a failed command may already
    // have changed records.
    gridFolgen();
    // A changed deleted flag alters row colours without moving the selection, so the repaint is
    // requested explicitly.
    grid->viewport()->update();
}

void TAblageDlg::deaktivieren()
{
    // Serves both captions of the button: only the number is passed on, not the state wanted.
    ausfuehren([this] {
        const QString nr = aktuelleNr();
        if (!nr.isEmpty())
            m_ablage.DeleteSchueler(nr);
    });
}

void TAblageDlg::inAblage()
{
    ausfuehren([this] {
        // This number comes from the year group through the hook, not from the grid. Without a
        // hook or a current pupil nothing happens.
        const QString nr = m_hooks.aktuellerSchueler ? m_hooks.aktuellerSchueler() : QString();
        if (!nr.isEmpty())
            m_ablage.SchuelerToAblage(nr);
    });
}

void TAblageDlg::ausAblage()
{
    ausfuehren([this] {
        const QString nr = aktuelleNr();
        if (!nr.isEmpty())
            m_ablage.TransferSchuelerToDM(nr);
    });
}

void TAblageDlg::alleDeaktivieren()
{
    ausfuehren([this] { m_ablage.DeleteAllSchueler(); });
}

void TAblageDlg::loeschen()
{
    ausfuehren([this] {
        // Taken before the question, so the answer applies to the pupil asked about even if the
        // current record moves while the message box is open.
        const QString nr = aktuelleNr();
        if (nr.isEmpty())
            return;
        const QString text = QStringLiteral(
            "Sie sind dabei, diesen Schüler aus der Ablage entgültig zu löschen.\r\nDabei gehen alle Daten der Ablage "
            "dieses Schülers verloren, \r\ndie evtl. zur Berechnung der Fachhochschulreife benötigt werden.\r\nDieser "
            "Schritt ist unwiderruflich. Wollen Sie fortfahren?");
        // The hook replaces the message box entirely. Any answer other than Yes keeps the pupil.
        const bool ja = m_hooks.question ? m_hooks.question(text)
                                         : QMessageBox::question(this, windowTitle(), text) == QMessageBox::Yes;
        if (ja)
            m_ablage.LoescheSchueler(nr);
    });
}

void TAblageDlg::ablageInDM()
{
    // Works on the whole archive and so needs no current pupil; within the dialog it is reached
    // through the context menu, like its counterpart below.
    ausfuehren([this] { m_ablage.TransferAllSchuelerToDM(); });
}

void TAblageDlg::dmInAblage()
{
    ausfuehren([this] { m_ablage.AllSchuelerToAblage(); });
}

} // namespace orvik
