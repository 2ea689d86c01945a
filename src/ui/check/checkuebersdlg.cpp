/*
 * Copies the pupils that TCheckDM reports as negative or unchecked into two in-memory tables, each
 * shown in its own grid and printable. TabellenAktualisieren drives this: it reloads the pupils,
 * asks for the row numbers and lets Fuellen copy those rows. The check buttons go through
 * Ueberpruefen, which locks the buttons, runs the collective check and then refills both lists.
 * FormVar tracks the window opened by Zeige, and the window is registered with
 * ApplicationComponents from the end of its constructor until its destructor.
 */
#include "ui/check/checkuebersdlg.h"

#include "check/checkdm.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorytable.h"
#include "platform/db/applicationcomponents.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/zeqbuttoncheck.h"
#include "platform/ui/zeqbuttondoorclosed.h"
#include "platform/ui/zeqbuttonsync.h"
#include "platform/util/exception.h"
#include "reports/datasetreport.h"
#include "reports/frxdbdataset.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

const QString kNr = QStringLiteral("SchuelerNr");

// The order of the fields is a contract with Fuellen, which appends values by position. The
// optional Begruendung must stay last, since Fuellen adds its value after the three common ones.
MemoryTable* liste(QObject* owner, const QString& name, bool mitBegruendung)
{
    auto* t = new MemoryTable(owner);
    t->setObjectName(name);
    t->addField(kNr, QMetaType::QString, 10).setDisplayLabel(QStringLiteral("Schüler-Nr."));
    t->addField(QStringLiteral("Nachname"), QMetaType::QString, 30);
    t->addField(QStringLiteral("Vorname"), QMetaType::QString, 30);
    if (mitBegruendung)
        t->addField(QStringLiteral("Begruendung"), QMetaType::QString, 255).setDisplayLabel(QStringLiteral("Begründung"));
    // Users can't edit the lists; Fuellen lifts the lock only while it refills them.
    t->setReadOnly(true);
    t->open();
    return t;
}

TAbiDBGrid* grid(QWidget* parent, MemoryTable* t, const QList<int>& breiten)
{
    auto* g = new TAbiDBGrid(parent);
    g->setDataset(t);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    // Widths go by column position, and a value of 0 or less keeps the grid's default width.
    for (int c = 0; c < breiten.size(); ++c)
        if (breiten[c] > 0)
            g->setColumnWidth(c, breiten[c]);
    // The last column takes whatever space is left, so its entry in breiten is only a starting
    // value.
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Sets up what both printed lists have in common. The report has no data yet; Drucken assigns the
// list before each print.
TDatasetReport* listenReport(QObject* owner, const QString& titel)
{
    auto* r = new TDatasetReport(owner);
    r->SetReportID(QStringLiteral("StandardVorlage"));
    r->Titel = titel;
    r->linkerRand = 5;
    r->Ueberschriften = true;
    return r;
}

} // namespace

// A QPointer turns null by itself when the window is deleted, so Zeige can tell a closed window
// from an open one.
QPointer<TCheckUebersDlg>& TCheckUebersDlg::FormVar()
{
    static QPointer<TCheckUebersDlg> var;
    return var;
}

// Empty until the program assigns a function, so callers have to test it before calling.
std::function<void(const QString&)>& TCheckUebersDlg::showSchueler()
{
    static std::function<void(const QString&)> f;
    return f;
}

TCheckUebersDlg* TCheckUebersDlg::Zeige(TCheckDM& check)
{
    // Closing deletes the window and clears the pointer, so the next call builds a new one. While
    // a window exists it is reused with the TCheckDM it was created with, and the argument passed
    // here has no effect.
    if (!FormVar())
        FormVar() = TFormBase::Create<TCheckUebersDlg>(check);
    FormVar()->Show();
    FormVar()->raise();
    return FormVar();
}

TCheckUebersDlg::TCheckUebersDlg(TCheckDM& check, QWidget* parent)
    : TGeneralDlg(parent)
    , m_check(check)
{
    setObjectName(QStringLiteral("CheckUebersDlg"));
    setWindowTitle(QStringLiteral("Überprüfungsstand anzeigen"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The tables come before the grids and the report dataset, which are given pointers to them.
    NegSchueler = liste(this, QStringLiteral("NegSchueler"), true);
    NichtSchueler = liste(this, QStringLiteral("NichtSchueler"), false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("negativ überprüft:"), this));
    NegGrid = grid(this, NegSchueler, {80, 125, 110, 288});
    NegGrid->setObjectName(QStringLiteral("NegGrid"));
    layout->addWidget(NegGrid, 3);
    NegDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    NegDrucken->setObjectName(QStringLiteral("NegDrucken"));
    auto* negZeile = new QHBoxLayout;
    negZeile->addStretch();
    negZeile->addWidget(NegDrucken);
    layout->addLayout(negZeile);

    layout->addWidget(new QLabel(QStringLiteral("nicht überprüft:"), this));
    NichtGrid = grid(this, NichtSchueler, {80, 157, 136});
    NichtGrid->setObjectName(QStringLiteral("NichtGrid"));
    layout->addWidget(NichtGrid, 2);
    NichtUeberpUeberpruefen = new QPushButton(QStringLiteral("&Überprüfen"), this);
    NichtUeberpUeberpruefen->setObjectName(QStringLiteral("NichtUeberpUeberpruefen"));
    NichtDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    NichtDrucken->setObjectName(QStringLiteral("NichtDrucken"));
    auto* nichtZeile = new QHBoxLayout;
    nichtZeile->addStretch();
    nichtZeile->addWidget(NichtUeberpUeberpruefen);
    nichtZeile->addWidget(NichtDrucken);
    layout->addLayout(nichtZeile);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->hide();
    layout->addWidget(ProgressBar);

    AlleSchuelerUeberp = new TZeqButtonCheck(this);
    AlleSchuelerUeberp->setObjectName(QStringLiteral("AlleSchuelerUeberp"));
    AlleSchuelerUeberp->setText(QStringLiteral("Alle Schüler überprüfen"));
    AktButton = new TZeqButtonSync(this);
    AktButton->setObjectName(QStringLiteral("AktButton"));
    AktButton->setText(QStringLiteral("&Aktualisieren"));
    BitBtn1 = new TZeqButtonDoorClosed(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* unten = new QHBoxLayout;
    unten->addWidget(AlleSchuelerUeberp);
    unten->addWidget(AktButton);
    unten->addStretch();
    unten->addWidget(BitBtn1);
    layout->addLayout(unten);
    AlleSchuelerUeberp->setDefault(true);
    AlleSchuelerUeberp->setAutoDefault(true);

    NegRep = listenReport(this, QStringLiteral("negativ überprüfte SchülerInnen"));
    NichtRep = listenReport(this, QStringLiteral("nicht überprüfte SchülerInnen"));
    // One dataset serves both reports. It starts on the negative list, and Drucken redirects it as
    // needed.
    frxDBDataset1 = new TfrxDBDataset(this, NegSchueler, QStringLiteral("frxDBDataset1"));

    connect(NegDrucken, &QPushButton::clicked, this, &TCheckUebersDlg::NegDruckenClick);
    connect(NichtDrucken, &QPushButton::clicked, this, &TCheckUebersDlg::NichtDruckenClick);
    connect(NichtUeberpUeberpruefen, &QPushButton::clicked, this, &TCheckUebersDlg::NichtUeberpUeberpruefenClick);
    connect(AlleSchuelerUeberp, &QPushButton::clicked, this, &TCheckUebersDlg::AlleSchuelerUeberpClick);
    connect(AktButton, &QPushButton::clicked, this, &TCheckUebersDlg::TabellenAktualisieren);
    connect(BitBtn1, &QPushButton::clicked, this, &TCheckUebersDlg::BitBtn1Click);
    connect(NegGrid, &QAbstractItemView::doubleClicked, this, [this] { GridDblClick(NegGrid); });
    connect(NichtGrid, &QAbstractItemView::doubleClicked, this, [this] { GridDblClick(NichtGrid); });

    resize(640, 560);
    // Registration comes after all widgets and tables exist, because SchuelerDataChanged and
    // CloseJahrgang fill the lists straight away. The first fill follows for the same reason.
    ApplicationComponents::instance().add(this);
    TabellenAktualisieren();
}

TCheckUebersDlg::~TCheckUebersDlg()
{
    ApplicationComponents::instance().remove(this);
    // The QPointer would clear itself only later, during base class destruction, so it is reset
    // here. The comparison leaves the pointer alone when it refers to a different window.
    if (FormVar() == this)
        FormVar() = nullptr;
}

// Replaces the whole content of a list with the given rows of the pupil table. The row numbers
// must match the table's present state, so they have to be fetched after any reload. An empty list
// of rows just empties the table.
void TCheckUebersDlg::Fuellen(MemoryTable* t, const QList<int>& zeilen)
{
    // The pupil number is remembered rather than the record position, because emptying the table
    // loses the position and the pupil may land on another row.
    const QString vorher = t->isEmpty() ? QString() : t->value(kNr).toString();
    t->disableControls();
    try {
        t->setReadOnly(false);
        t->emptyTable();
        const TCheckTabelle& s = m_check.Daten().schueler;
        // The table's own fields decide whether a reason is written, so the number of values
        // always fits the columns that liste() created.
        const bool mitBegruendung = t->findField(QStringLiteral("Begruendung")) != nullptr;
        for (int i : zeilen) {
            const TCheckZeile& z = s.zeile(i);
            QVariantList werte{z.value(kNr).toString(), z.value(QStringLiteral("Nachname")),
                               z.value(QStringLiteral("Vorname"))};
            if (mitBegruendung)
                werte << z.value(QStringLiteral("Fehlertext"));
            t->appendRecord(werte);
        }
        t->setReadOnly(true);
    } catch (...) {
        // A failure midway must not leave the list editable or the grid cut off from its updates.
        // Rows added so far remain, and the caller gets the exception.
        t->setReadOnly(true);
        t->enableControls();
        throw;
    }
    t->enableControls();
    // the remembered pupil where still listed, else the first row
    t->first();
    if (!vorher.isEmpty())
        t->locate(kNr, vorher);
}

void TCheckUebersDlg::TabellenAktualisieren()
{
    // With no year group open, both lists are emptied without asking the check module for pupils.
    const bool offen = m_check.Daten().istOffen();
    // The reload has to come first, since the row numbers requested next index into this table.
    if (offen)
        m_check.RefreshTable(QStringLiteral("schueler"));
    Fuellen(NegSchueler, offen ? m_check.NegSchueler() : QList<int>());
    Fuellen(NichtSchueler, offen ? m_check.NichtSchueler() : QList<int>());
    ZeileZeigen(NegGrid);
    ZeileZeigen(NichtGrid);
}

void TCheckUebersDlg::ZeileZeigen(TAbiDBGrid* g)
{
    Dataset* t = g->dataset();
    // recNo counts from 1 and model rows from 0, so record 3 becomes row 2. An empty list gives no
    // positive recNo, and the grid's current index is left as it is.
    if (t && t->recNo() > 0)
        g->setCurrentIndex(g->model()->index(t->recNo() - 1, 0));
}

// Empties the lists directly instead of calling TabellenAktualisieren, which would reload the
// pupils if the data still counted as open.
void TCheckUebersDlg::CloseJahrgang()
{
    Fuellen(NegSchueler, {});
    Fuellen(NichtSchueler, {});
    ZeileZeigen(NegGrid);
    ZeileZeigen(NichtGrid);
}

// Disables all six buttons during a check, the closing one included, and shows the progress bar
// for just that time. The flag additionally stops Ueberpruefen from being entered twice.
void TCheckUebersDlg::setBeschaeftigt(bool an)
{
    m_prueftGerade = an;
    for (QPushButton* b : {NegDrucken, NichtDrucken, NichtUeberpUeberpruefen, AlleSchuelerUeberp, AktButton, BitBtn1})
        b->setEnabled(!an);
    ProgressBar->setVisible(an);
}

// Runs the collective check for pupils in the given states, then refills the lists because pupils
// may have moved between them. On an exception the buttons come back, the lists stay as they were,
// and the click handler shows the message.
void TCheckUebersDlg::Ueberpruefen(CheckStaendeSet css)
{
    if (m_prueftGerade)
        return;
    setBeschaeftigt(true);
    try {
        // Lives only inside the try block, so it is gone before setBeschaeftigt(false) hides the
        // bar it works on.
        TFortschrittBalken balken(nullptr, ProgressBar);
        // The false leaves out the valence optimisation, which has its own dialog.
        m_check.SammelSchuelerCheck(css, false, &balken);
    } catch (...) {
        setBeschaeftigt(false);
        throw;
    }
    setBeschaeftigt(false);
    TabellenAktualisieren();
}

void TCheckUebersDlg::NichtUeberpUeberpruefenClick()
{
    try {
        // Only the state csUnbekannt is passed, so pupils with a positive or negative result
        // aren't checked again.
        Ueberpruefen(CheckStaendeSet{csUnbekannt});
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

void TCheckUebersDlg::AlleSchuelerUeberpClick()
{
    try {
        // All three states together cover pupils whatever their earlier result.
        Ueberpruefen(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt});
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

void TCheckUebersDlg::Drucken(TDatasetReport* rep, MemoryTable* t)
{
    try {
        // The shared dataset may still point to the other list from an earlier print, so it and
        // the report are both set to t before Print.
        frxDBDataset1->SetDataSet(t);
        rep->MainFrxDBDataset = frxDBDataset1;
        rep->vertTrenn = true;
        rep->horzTrenn = true;
        rep->SetDataSet(t);
        rep->Print();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

void TCheckUebersDlg::NegDruckenClick() { Drucken(NegRep, NegSchueler); }

void TCheckUebersDlg::NichtDruckenClick() { Drucken(NichtRep, NichtSchueler); }

void TCheckUebersDlg::GridDblClick(TAbiDBGrid* g)
{
    Dataset* t = g->dataset();
    // Does nothing on an empty list or when no function for opening a pupil has been set.
    if (!t || t->isEmpty() || !showSchueler())
        return;
    try {
        // The pupil comes from the table's current record, not from the clicked index, which the
        // connected lambdas drop.
        showSchueler()(t->value(kNr).toString());
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

void TCheckUebersDlg::BitBtn1Click() { close(); }

} // namespace orvik
