/*
 * Leads a class conference through three pages: choosing a class, marking pupils to be put back,
 * and going through the pupils one by one. klassenteiln holds the pupils in grid order with their
 * marks, while aktpos and ShowZurueck say where the conference stands. Showing a pupil moves the
 * shared SchuelerTable, and the bound fields follow its row. Changes to behaviour texts go back
 * through SchuelerSchreiben in a transaction. The constructor only builds widgets; FormCreate must
 * follow to open the class query and bind the fields.
 */
#include "ui/konferenz/klassenkonfdlg.h"

#include "data/abiquery.h"
#include "data/dm.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/modalresult.h"
#include "platform/util/exception.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kartei/karteifehler.h"
#include "ui/kartei/schuelerdlg.h"
#include "ui/klassenuebers/klassenuebersdlg.h"
#include "ui/konferenz/arbeitsvlookupdlg.h"
#include "ui/konferenz/sozialvlookupdlg.h"

#include <QAction>
#include <QDockWidget>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace orvik {

namespace {

const QColor Silber(192, 192, 192);

QPushButton* knopf(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// These messages hold UTF-8 bytes, so each use decodes them with QString::fromUtf8; reading them
// as Latin-1 would garble the umlauts.
const char* const TKlassenKonfDlg::KeineSchuelerMessage = "Es sind keine Schüler in der Klasse";
const char* const TKlassenKonfDlg::ZurueckgestelltMessage =
    "Sie behandeln jetzt die zurückgestellten Schülerinnen und Schüler.";
const char* const TKlassenKonfDlg::KeinWeitererMessage = "KeineN weitereN SchülerIn gefunden";
const char* const TKlassenKonfDlg::KeinVorherigerMessage = "KeineN vorherigeN SchülerIn gefunden";

// Returns a reference to the stored function, so a caller can put another one in place of the
// message box. The function is static and therefore shared by all conference dialogs.
std::function<void(QWidget*, const QString&)>& TKlassenKonfDlg::Meldung()
{
    static std::function<void(QWidget*, const QString&)> m = [](QWidget* parent, const QString& text) {
        QMessageBox::information(parent, QString(), text);
    };
    return m;
}

TKlassenKonfDlg::TKlassenKonfDlg(TDM& dm, const TKlassenKonfEinstellungen& einstellungen, QWidget* parent)
    : TGeneralDlg(parent), m_dm(dm), m_einstellungen(einstellungen)
{
    setObjectName(QStringLiteral("KlassenKonfDlg"));
    setWindowTitle(QStringLiteral("Klassenkonferenz - abstraktes Formular"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(klassenSeiteBauen(), QStringLiteral("Klassen-Auswahl"));
    PageControl->addTab(mitwirkSeiteBauen(), QStringLiteral("Mitwirkende festlegen"));
    PageControl->addTab(uebersichtSeiteBauen(), QStringLiteral("Noten-Übersicht"));
    layout->addWidget(PageControl, 1);
    layout->addWidget(fussBauen());
    // Connected after the pages have been added, so the signal for the first tab becoming current
    // does not arrive here. Later changes come from zeigeSeite.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl->currentWidget() == NotenUebersichtSheet)
            NotenUebersichtSheetShow();
    });
    resize(1000, 680);
}

TKlassenKonfDlg::~TKlassenKonfDlg() { klassenteiln.clear(); }

QWidget* TKlassenKonfDlg::klassenSeiteBauen()
{
    KlassenAuswahlSheet = new QWidget(this);
    KlassenAuswahlSheet->setObjectName(QStringLiteral("KlassenAuswahlSheet"));
    auto* zeile = new QHBoxLayout(KlassenAuswahlSheet);
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie die Klasse aus, \r\nderen Konferenz Sie abhalten wollen:"),
                                KlassenAuswahlSheet));
    // Only prepared here and opened in FormCreate. DISTINCT reduces the pupils to one row per
    // class, and pupils without a class are left out.
    KlassenAbfrage = new TAbiQuery(m_dm.context().connectionJahrgangDB(),
                                   QStringLiteral("SELECT DISTINCT Klasse11 FROM schueler WHERE Klasse11 IS NOT NULL "
                                                  "ORDER BY Klasse11"),
                                   this);
    KlassenGrid = new TAbiDBGrid(KlassenAuswahlSheet);
    KlassenGrid->setObjectName(QStringLiteral("KlassenGrid"));
    KlassenGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KlassenGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    links->addWidget(KlassenGrid, 1);
    MitwirkFestlegen = knopf(QStringLiteral("MitwirkFestlegen"), QStringLiteral("Mitwirkende festlegen"), KlassenAuswahlSheet);
    links->addWidget(MitwirkFestlegen);
    zeile->addLayout(links, 1);
    // Stays empty here but already claims its share of the page: the stretch factors 1 and 2 give
    // the class list one third of the width and this column two thirds.
    m_klassenSeite = new QVBoxLayout;
    zeile->addLayout(m_klassenSeite, 2);
    connect(MitwirkFestlegen, &QPushButton::clicked, this, [this] { Ausfuehren([this] { MitwirkFestlegenClick(); }); });
    return KlassenAuswahlSheet;
}

QWidget* TKlassenKonfDlg::mitwirkSeiteBauen()
{
    MitwirkSheet = new QWidget(this);
    MitwirkSheet->setObjectName(QStringLiteral("MitwirkSheet"));
    auto* l = new QVBoxLayout(MitwirkSheet);
    l->addWidget(new QLabel(QStringLiteral("Bitte legen Sie fest, welche SchülerInnen Sie zurückstellen wollen:"), MitwirkSheet));
    l->addWidget(new QLabel(QStringLiteral("Doppelklicken Sie dazu auf den/die jeweiligeN SchülerIn."), MitwirkSheet));
    MitwirkGrid = new QTableWidget(0, 3, MitwirkSheet);
    MitwirkGrid->setObjectName(QStringLiteral("MitwirkGrid"));
    MitwirkGrid->setHorizontalHeaderLabels({QStringLiteral("Schüler-Nr."), QStringLiteral("Name"), QStringLiteral("Geburtsdatum")});
    MitwirkGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MitwirkGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MitwirkGrid->verticalHeader()->hide();
    l->addWidget(MitwirkGrid, 1);
    KonfBeginnen = knopf(QStringLiteral("KonfBeginnen"), QStringLiteral("Konferenz beginnen"), MitwirkSheet);
    l->addWidget(KonfBeginnen);
    connect(MitwirkGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { MitwirkGridDblClick(row); });
    connect(KonfBeginnen, &QPushButton::clicked, this, [this] { Ausfuehren([this] { KonfBeginnenClick(); }); });
    return MitwirkSheet;
}

QWidget* TKlassenKonfDlg::uebersichtSeiteBauen()
{
    NotenUebersichtSheet = new QWidget(this);
    NotenUebersichtSheet->setObjectName(QStringLiteral("NotenUebersichtSheet"));
    auto* l = new QVBoxLayout(NotenUebersichtSheet);
    KopfPanel = new QWidget(NotenUebersichtSheet);
    KopfPanel->setObjectName(QStringLiteral("KopfPanel"));
    auto* kopf = new QHBoxLayout(KopfPanel);
    kopf->setSpacing(10);
    kopf->setContentsMargins(0, 0, 0, 0);
    KlasseTitel = new QLabel(QStringLiteral("Klasse:"), KopfPanel);
    KlasseLabel = new QLabel(KopfPanel);
    KlasseLabel->setObjectName(QStringLiteral("KlasseLabel"));
    SchuelerTitel = new QLabel(QStringLiteral("SchülerIn:"), KopfPanel);
    NameLabel = new QLabel(KopfPanel);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    zurueckGestelltLabel = new QLabel(QStringLiteral("zurückgestellte SchülerInnen"), KopfPanel);
    zurueckGestelltLabel->setObjectName(QStringLiteral("zurueckGestelltLabel"));
    zurueckGestelltLabel->hide();
    for (QLabel* t : {KlasseTitel, KlasseLabel, SchuelerTitel, NameLabel, zurueckGestelltLabel})
        kopf->addWidget(t);
    kopf->addStretch();
    l->addWidget(KopfPanel);
    auto* mitte = new QHBoxLayout;
    m_uebersicht = new QVBoxLayout;
    mitte->addLayout(m_uebersicht, 3);
    mitte->addWidget(rechtsBauen(NotenUebersichtSheet), 2);
    l->addLayout(mitte, 1);
    return NotenUebersichtSheet;
}

QWidget* TKlassenKonfDlg::rechtsBauen(QWidget* parent)
{
    auto* rechts = new QWidget(parent);
    m_rechts = new QVBoxLayout(rechts);
    FehltageBox = new QGroupBox(QStringLiteral("Fehltage:"), rechts);
    FehltageBox->setObjectName(QStringLiteral("FehltageBox"));
    auto* f = new QGridLayout(FehltageBox);
    Versaeumt = new QLineEdit(FehltageBox);
    Versaeumt->setObjectName(QStringLiteral("Versaeumt"));
    Entschuldigt = new QLineEdit(FehltageBox);
    Entschuldigt->setObjectName(QStringLiteral("Entschuldigt"));
    f->addWidget(new QLabel(QStringLiteral("versäumt:"), FehltageBox), 0, 0);
    f->addWidget(Versaeumt, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("entschuldigt:"), FehltageBox), 1, 0);
    f->addWidget(Entschuldigt, 1, 1);
    m_rechts->addWidget(FehltageBox);

    VerhaltenBox = new QGroupBox(rechts);
    VerhaltenBox->setObjectName(QStringLiteral("VerhaltenBox"));
    auto* v = new QGridLayout(VerhaltenBox);
    // Builds one behaviour block of three grid rows starting at zeile: title, memo, then short
    // form and button. The block at 0 takes rows 0 to 2, so the next one has to start at 3. The
    // pointers are passed by reference because the lambda fills the members themselves, and the
    // object names are derived from name, such as ArbeitsVKF.
    auto verhalten = [&](int zeile, const QString& titel, const QString& name, QPlainTextEdit*& memo, QLineEdit*& kf,
                         QPushButton*& auswahl) {
        v->addWidget(new QLabel(titel, VerhaltenBox), zeile, 0, 1, 2);
        memo = new QPlainTextEdit(VerhaltenBox);
        memo->setObjectName(name);
        memo->setMaximumHeight(60);
        v->addWidget(memo, zeile + 1, 0, 1, 2);
        kf = new QLineEdit(VerhaltenBox);
        kf->setObjectName(name + QStringLiteral("KF"));
        v->addWidget(kf, zeile + 2, 0);
        auswahl = knopf(name + QStringLiteral("Auswahl"), QStringLiteral("Auswahl"), VerhaltenBox);
        v->addWidget(auswahl, zeile + 2, 1);
    };
    verhalten(0, QStringLiteral("Arbeitsverhalten:"), QStringLiteral("ArbeitsV"), ArbeitsV, ArbeitsVKF, ArbeitsVAuswahl);
    verhalten(3, QStringLiteral("Sozialverhalten:"), QStringLiteral("SozialV"), SozialV, SozialVKF, SozialVAuswahl);
    m_rechts->addWidget(VerhaltenBox);
    connect(ArbeitsVAuswahl, &QPushButton::clicked, this, [this] { Ausfuehren([this] { ArbeitsVAuswahlClick(); }); });
    connect(SozialVAuswahl, &QPushButton::clicked, this, [this] { Ausfuehren([this] { SozialVAuswahlClick(); }); });
    // editingFinished comes on Enter and again when the field loses focus. The second signal does
    // no harm, since kurzformVerlassen returns when the text equals the stored value.
    connect(ArbeitsVKF, &QLineEdit::editingFinished, this, [this] { Ausfuehren([this] { ArbeitsVKFExit(); }); });
    connect(SozialVKF, &QLineEdit::editingFinished, this, [this] { Ausfuehren([this] { SozialVKFExit(); }); });

    m_rechts->addStretch();
    KlassenUebersButton = knopf(QStringLiteral("KlassenUebersButton"), QStringLiteral("Klassen-Übersicht"), rechts);
    ChangeKlasse = knopf(QStringLiteral("ChangeKlasse"), QStringLiteral("Konferenz beenden - andere Klasse"), rechts);
    NoteAendern = knopf(QStringLiteral("NoteAendern"), QStringLiteral("Note ändern"), rechts);
    BeforeSchuelerButton = knopf(QStringLiteral("BeforeSchuelerButton"), QStringLiteral("<< SchülerIn"), rechts);
    NextSchuelerButton = knopf(QStringLiteral("NextSchuelerButton"), QStringLiteral("SchülerIn >>"), rechts);
    for (QPushButton* b : {KlassenUebersButton, ChangeKlasse, NoteAendern})
        m_rechts->addWidget(b);
    auto* nav = new QHBoxLayout;
    nav->addWidget(BeforeSchuelerButton);
    nav->addWidget(NextSchuelerButton);
    m_rechts->addLayout(nav);
    connect(KlassenUebersButton, &QPushButton::clicked, this, [this] { Ausfuehren([this] { KlassenUebersButtonClick(); }); });
    connect(ChangeKlasse, &QPushButton::clicked, this, [this] { Ausfuehren([this] { ChangeKlasseClick(); }); });
    connect(NoteAendern, &QPushButton::clicked, this, [this] { Ausfuehren([this] { NoteAendernClick(); }); });
    connect(BeforeSchuelerButton, &QPushButton::clicked, this, [this] { Ausfuehren([this] { BeforeSchuelerButtonClick(); }); });
    connect(NextSchuelerButton, &QPushButton::clicked, this, [this] { Ausfuehren([this] { NextSchuelerButtonClick(); }); });
    return rechts;
}

QWidget* TKlassenKonfDlg::fussBauen()
{
    auto* fuss = new QWidget(this);
    auto* l = new QHBoxLayout(fuss);
    l->setContentsMargins(0, 0, 0, 0);
    actVergroessern = new QAction(QStringLiteral("Schrift +"), this);
    actVerkleinern = new QAction(QStringLiteral("Schrift -"), this);
    actReset = new QAction(QStringLiteral("Schrift zurücksetzen"), this);
    for (QAction* a : {actVergroessern, actVerkleinern, actReset}) {
        // The font actions stay hidden and disabled until NotenUebersichtSheetShow turns them on.
        a->setVisible(false);
        a->setEnabled(false);
        auto* b = new QToolButton(fuss);
        b->setDefaultAction(a);
        b->setVisible(false); // a tool button outside a tool bar shows itself
        // A tool button does not follow the visibility of its action outside a tool bar, so it is
        // copied by hand. The signal also comes for a new tool tip or enabled state, where setting
        // the same visibility again changes nothing.
        connect(a, &QAction::changed, b, [a, b] { b->setVisible(a->isVisible()); });
        SchriftKnoepfe << b;
        l->addWidget(b);
    }
    connect(actVergroessern, &QAction::triggered, this, [this] { Ausfuehren([this] { actVergroessernExecute(); }); });
    connect(actVerkleinern, &QAction::triggered, this, [this] { Ausfuehren([this] { actVerkleinernExecute(); }); });
    connect(actReset, &QAction::triggered, this, [this] { Ausfuehren([this] { actResetExecute(); }); });
    l->addStretch();
    CloseButton = knopf(QStringLiteral("CloseButton"), QStringLiteral("Schließen"), fuss);
    l->addWidget(CloseButton);
    // If the form has a dock panel, the panel is closed in its place.
    connect(CloseButton, &QPushButton::clicked, this, [this] {
        if (QWidget* p = DockPanel())
            p->close();
        else
            close();
    });
    return fuss;
}

// Puts the half-year number into a field name: with Halbjahr() 2, "ArbeitsV11<h>KF" becomes
// "ArbeitsV112KF". A name without the placeholder comes back unchanged.
QString TKlassenKonfDlg::feld(const char* stamm) const
{
    return QString::fromLatin1(stamm).replace(QLatin1String("<h>"), QString::number(Halbjahr()));
}

void TKlassenKonfDlg::FormCreate()
{
    TGeneralDlg::FormCreate();
    // The starting sizes have to be read before any font change, because actResetExecute returns
    // the heading to fDefaultSize. Heading and grids are measured separately, as their fonts may
    // differ.
    fDefaultSize = KlasseLabel->font().pointSize();
    fDefaultFontSize = MitwirkGrid->font().pointSize();
    fActualFontSize = fDefaultFontSize;
    zeigeSeite(KlassenAuswahlSheet);
    KlassenAbfrage->open();
    KlassenGrid->setDataset(KlassenAbfrage, {QStringLiteral("Klasse11")});
    klassenteiln.clear();
    if (TSchuelerDlg* karte = TSchuelerDlg::Instance())
        karte->close();

    Dataset* s = m_dm.SchuelerTable();
    // These widgets are tied to the current row of the pupil table, so moving the table is enough
    // to change the pupil shown. The field names are fixed at this point with the half-year valid
    // now.
    TFeldVerknuepfung::binde(KlasseLabel, s, QStringLiteral("Klasse11"));
    TFeldVerknuepfung::binde(NameLabel, s, QStringLiteral("Name"));
    TFeldVerknuepfung::binde(ArbeitsV, s, feld("ArbeitsV11<h>"));
    TFeldVerknuepfung::binde(SozialV, s, feld("SozialV11<h>"));
    TFeldVerknuepfung::binde(Versaeumt, s, feld("Versaeumt11<h>"), TFeldVerknuepfung::Zahl);
    TFeldVerknuepfung::binde(Entschuldigt, s, feld("Entschuldigt11<h>"), TFeldVerknuepfung::Zahl);
    // the short forms show the row; typed ones count only as standard entries
    connect(s, &Dataset::dataChange, this, [this](Field*) {
        anzeigen();
        FitGrid(fsRefresh); // the grids follow the pupil row
    });
    // Fills the short forms once for the row that is already current, as the connection above
    // reacts only to later changes.
    anzeigen();
    VerhaltenBox->setVisible(m_einstellungen.verhalten11);
    FehltageBox->setVisible(m_einstellungen.fehlen11);
}

// After the base class has handled the font step, each column gets 8 extra pixels but never less
// than its heading needs. A fitted width of 60 with a heading of 75 ends at 75, while 70 with the
// same heading ends at 78.
void TKlassenKonfDlg::FitGrid(TfsValue v)
{
    TGeneralDlg::FitGrid(v);
    for (QTableWidget* g : Grids()) {
        GridAnpassen(g);
        // room for the cell margins of the style and for the heading
        for (int c = 0; c < g->columnCount(); ++c)
            g->setColumnWidth(c, std::max(g->columnWidth(c) + 8, g->horizontalHeader()->sectionSizeHint(c)));
    }
}

// Enables the target tab and disables the others, so the user cannot jump ahead by clicking a tab:
// the pages are reached only through the buttons, which prepare the data each page needs.
void TKlassenKonfDlg::zeigeSeite(QWidget* seite)
{
    for (int i = 0; i < PageControl->count(); ++i)
        PageControl->setTabEnabled(i, PageControl->widget(i) == seite);
    PageControl->setCurrentWidget(seite);
}

// Button actions go through this wrapper because steps such as KonfBeginnenClick report problems
// by throwing, and Qt does not support exceptions leaving a slot.
bool TKlassenKonfDlg::Ausfuehren(const std::function<void()>& aktion) { return KarteiAusfuehren(this, aktion); }

// Without a filter every pupil takes part; the membership test is made only when one is set.
bool TKlassenKonfDlg::MitwirkAbfFilterRecord(const QString& schuelerNr) const
{
    TDMContext& ctx = m_dm.context();
    return !ctx.SchuelerFilterGesetzt() || ctx.IsSchuelerInFilter(schuelerNr);
}

void TKlassenKonfDlg::MitwirkFestlegenClick()
{
    zeigeSeite(MitwirkSheet);
    // Grid and list are emptied together. Choosing a class again therefore also discards the marks
    // set earlier.
    MitwirkGrid->setRowCount(0);
    klassenteiln.clear();
    // An empty class list has no row to read, so the value stays null and is passed on as an empty
    // text.
    const QVariant klasse = KlassenAbfrage->isEmpty() ? QVariant() : KlassenAbfrage->value(QStringLiteral("Klasse11"));
    TAbiQuery q(m_dm.context().connectionJahrgangDB(),
                QStringLiteral("SELECT SchuelerNr, Vorname, Nachname, Geburtsdatum FROM schueler WHERE Klasse11 = :klasse "
                               "ORDER BY Nachname, Vorname, Geburtsdatum"));
    q.setParam(QStringLiteral("klasse"), klasse.toString());
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString nr = q.value(QStringLiteral("SchuelerNr")).toString();
        if (!MitwirkAbfFilterRecord(nr))
            continue;
        const int r = MitwirkGrid->rowCount();
        MitwirkGrid->insertRow(r);
        const QStringList zellen{nr,
                                 q.value(QStringLiteral("Vorname")).toString() + u' ' + q.value(QStringLiteral("Nachname")).toString(),
                                 q.value(QStringLiteral("Geburtsdatum")).toDate().toString(QStringLiteral("dd.MM.yyyy"))};
        for (int c = 0; c < zellen.size(); ++c)
            MitwirkGrid->setItem(r, c, new QTableWidgetItem(zellen[c]));
        // Added in the same pass as the grid row, and only for pupils that passed the filter, so a
        // grid row number is also the index into klassenteiln. Sorting the grid or inserting rows
        // elsewhere would make a double click mark the wrong pupil.
        klassenteiln.append({nr, false});
    }
    GridAnpassen(MitwirkGrid);
}

void TKlassenKonfDlg::MitwirkGridDblClick(int row)
{
    if (row < 0 || row >= klassenteiln.size())
        return;
    // The mark is a toggle: a second double click takes the pupil back into the first round.
    klassenteiln[row].zurueck = !klassenteiln[row].zurueck;
    MitwirkGridDrawCell(row);
}

void TKlassenKonfDlg::MitwirkGridDrawCell(int row)
{
    // An empty brush removes the colour again, so this one method serves both setting and clearing
    // a mark.
    const QBrush b = klassenteiln.value(row).zurueck ? QBrush(Silber) : QBrush();
    for (int c = 0; c < MitwirkGrid->columnCount(); ++c)
        if (QTableWidgetItem* it = MitwirkGrid->item(row, c))
            it->setBackground(b);
}

void TKlassenKonfDlg::KonfBeginnenClick()
{
    // Checked before the page changes, so the user stays on the selection page when there is no
    // one to discuss.
    if (klassenteiln.isEmpty())
        throw Exception(QString::fromUtf8(KeineSchuelerMessage));
    zeigeSeite(NotenUebersichtSheet);
    ShowZurueck = false;
    // One before the first entry: naechster starts its search at aktpos + 1, which is index 0.
    aktpos = -1;
    NextSchuelerButtonClick();
}

void TKlassenKonfDlg::NextSchuelerButtonClick() { positionBehalten(&TKlassenKonfDlg::naechster); }

// A step that fails leaves the position where it was.
void TKlassenKonfDlg::positionBehalten(void (TKlassenKonfDlg::*schritt)())
{
    const int pos = aktpos;
    const bool zurueck = ShowZurueck;
    try {
        (this->*schritt)();
    } catch (...) {
        // A step may already have moved the position or switched rounds when it fails. If all
        // three pupils are put back and the first is shown, going back sets ShowZurueck to false
        // and aktpos to 3, finds no one and throws; this restores true and 0. The exception goes
        // on so that the user still gets the message.
        aktpos = pos;
        ShowZurueck = zurueck;
        throw;
    }
}

// Goes forward in two rounds, first the pupils without a mark, then those put back. With four
// pupils and only index 1 marked, the order is 0, 2, 3, then the message, then 1; the next step
// throws.
void TKlassenKonfDlg::naechster()
{
    int i = aktpos + 1;
    while (i < klassenteiln.size() && klassenteiln[i].zurueck != ShowZurueck)
        ++i;
    if (i < klassenteiln.size()) {
        aktpos = i;
        zeigeAktuellen();
        return;
    }
    if (ShowZurueck)
        throw Exception(QString::fromUtf8(KeinWeitererMessage));
    Meldung()(this, QString::fromUtf8(ZurueckgestelltMessage));
    // The second round begins at the front again. The recursion is at most one level deep, because
    // with ShowZurueck set the next failed search throws.
    ShowZurueck = true;
    aktpos = -1;
    naechster();
}

void TKlassenKonfDlg::BeforeSchuelerButtonClick() { positionBehalten(&TKlassenKonfDlg::vorheriger); }

// Mirror image of naechster: from the start of the second round it returns to the end of the
// first, without a message. With four pupils and only index 1 marked, going back from 1 finds
// nothing marked at 0, switches rounds and lands on 3.
void TKlassenKonfDlg::vorheriger()
{
    int i = aktpos - 1;
    while (i >= 0 && klassenteiln[i].zurueck != ShowZurueck)
        --i;
    if (i >= 0) {
        aktpos = i;
        zeigeAktuellen();
        return;
    }
    if (!ShowZurueck)
        throw Exception(QString::fromUtf8(KeinVorherigerMessage));
    ShowZurueck = false;
    // One past the last entry, so that the search, which starts at aktpos - 1, includes the last
    // pupil.
    aktpos = int(klassenteiln.size());
    vorheriger();
}

// Needs aktpos to be a valid index. The table has to move first, since the bound fields, the short
// forms and ZeigeSchueler are to show the new pupil. The grids are fitted last, when their
// contents are in place. Focus on the forward button lets the user go through the class with the
// keyboard.
void TKlassenKonfDlg::zeigeAktuellen()
{
    zurueckGestelltLabel->setVisible(ShowZurueck);
    m_dm.GotoSchueler(klassenteiln[aktpos].nr);
    anzeigen();
    ZeigeSchueler();
    NextSchuelerButton->setFocus();
    FitGrid(fsRefresh);
}

// Copies the stored short forms into their unbound edits, or empties them when there is no pupil
// row. Setting the text from code does not send editingFinished, so this cannot start a write.
void TKlassenKonfDlg::anzeigen()
{
    Dataset* s = m_dm.SchuelerTable();
    const bool zeile = s->isActive() && !s->isEmpty();
    ArbeitsVKF->setText(zeile ? s->value(feld("ArbeitsV11<h>KF")).toString() : QString());
    SozialVKF->setText(zeile ? s->value(feld("SozialV11<h>KF")).toString() : QString());
}

// The pupil list and the marks remain until MitwirkFestlegenClick builds them anew.
void TKlassenKonfDlg::ChangeKlasseClick() { zeigeSeite(KlassenAuswahlSheet); }

void TKlassenKonfDlg::NoteAendernClick()
{
    TSchuelerDlg* karte = TSchuelerDlg::Instance();
    if (!karte)
        karte = TFormBase::Create<TSchuelerDlg>(m_dm, nullptr, true);
    karte->setWindowState(Qt::WindowNoState);
    karte->ShowEphaseModal();
    // Returns the shared table to the pupil of the conference, whatever row the card left it on,
    // and brings changed values onto the page. Skipped when no valid position exists.
    if (aktpos >= 0 && aktpos < klassenteiln.size())
        zeigeAktuellen();
}

void TKlassenKonfDlg::KlassenUebersButtonClick()
{
    // An existing overview is reused and restored from a minimised state; the half-year is passed
    // on only when a new one is created.
    TKlassenUebersDlg* w = TKlassenUebersDlg::Instanz();
    if (!w)
        w = TKlassenUebersDlg::CreateFuerHalbjahr(nullptr, Halbjahr());
    w->setWindowState(Qt::WindowNoState);
    w->Show();
}

// The one way in which this dialog writes the behaviour choices: setzen only assigns values, while
// editing, posting and committing happen here. The short forms are read again only after a
// successful commit.
void TKlassenKonfDlg::SchuelerSchreiben(const std::function<void(Dataset&)>& setzen)
{
    Dataset* s = m_dm.SchuelerTable();
    Transaction tx(m_dm.context().connectionJahrgangDB());
    try {
        s->edit();
        setzen(*s);
        s->post();
        tx.commit();
    } catch (...) {
        // The failure may come from edit itself or from the commit after post, when no edit is
        // open; cancelling is needed only while the row is still in edit state, which would
        // otherwise stay open.
        if (s->isEditing())
            s->cancel();
        throw;
    }
    anzeigen();
}

void TKlassenKonfDlg::verhaltenAuswaehlen(bool arbeitsV)
{
    std::unique_ptr<TVerhaltenLookupDlg> dlg;
    if (arbeitsV)
        dlg = std::make_unique<TArbeitsVLookupDlg>(m_dm, this);
    else
        dlg = std::make_unique<TSozialVLookupDlg>(m_dm, this);
    if (dlg->exec() != mrOk)
        return;
    const QString kurz = dlg->Kurzform();
    const QString text = dlg->Eintrag();
    const QString stamm = arbeitsV ? QStringLiteral("ArbeitsV11%1") : QStringLiteral("SozialV11%1");
    const QString f = stamm.arg(Halbjahr());
    // Short form and full text are written in one edit so that they keep matching. For half-year 1
    // the fields are ArbeitsV111KF and ArbeitsV111. A cancelled selection never gets this far.
    SchuelerSchreiben([&](Dataset& s) {
        s.setValue(f + QStringLiteral("KF"), kurz);
        s.setValue(f, text);
    });
}

void TKlassenKonfDlg::ArbeitsVAuswahlClick() { verhaltenAuswaehlen(true); }
void TKlassenKonfDlg::SozialVAuswahlClick() { verhaltenAuswaehlen(false); }

// Accepts a typed short form only if the catalogue has it, and then stores the matching full text
// along with it. An unknown form is replaced by the stored one; an emptied field goes through the
// same lookup.
void TKlassenKonfDlg::kurzformVerlassen(bool arbeitsV)
{
    QLineEdit* edit = arbeitsV ? ArbeitsVKF : SozialVKF;
    Dataset* katalog = m_dm.dataset(arbeitsV ? QStringLiteral("ArbeitsVTable") : QStringLiteral("SozialVTable"));
    const QString kurz = edit->text();
    const QString f = (arbeitsV ? QStringLiteral("ArbeitsV11%1") : QStringLiteral("SozialV11%1")).arg(Halbjahr());
    // Leaving the field without a change must not write: it would replace the full text, which can
    // be edited separately, with the catalogue wording.
    if (m_dm.SchuelerTable()->isEmpty() || kurz == m_dm.SchuelerTable()->value(f + QStringLiteral("KF")).toString())
        return;
    if (!katalog->locate(QStringLiteral("Kurzform"), kurz)) {
        anzeigen(); // no standard entry: nothing changes
        return;
    }
    const QString text = katalog->value(QStringLiteral("Eintrag")).toString();
    SchuelerSchreiben([&](Dataset& s) {
        s.setValue(f + QStringLiteral("KF"), kurz);
        s.setValue(f, text);
    });
}

void TKlassenKonfDlg::ArbeitsVKFExit() { kurzformVerlassen(true); }
void TKlassenKonfDlg::SozialVKFExit() { kurzformVerlassen(false); }

void TKlassenKonfDlg::NotenUebersichtSheetShow()
{
    // The page is shown once per conference, but the actions need switching on only the first
    // time.
    if (m_schriftAn)
        return;
    m_schriftAn = true;
    for (QAction* a : {actVergroessern, actVerkleinern, actReset}) {
        a->setVisible(true);
        a->setEnabled(true);
    }
    AktualisiereSchriftHinweise();
}

// The height is fixed, so it has to be set again after each font change or larger text would be
// cut off. A name label that wants 20 pixels gives a panel of 30.
void TKlassenKonfDlg::kopfAnordnen()
{
    KopfPanel->setFixedHeight(NameLabel->sizeHint().height() + 10);
}

void TKlassenKonfDlg::SetzeSchriftgroesse(int ASize)
{
    for (QLabel* l : {KlasseTitel, KlasseLabel, SchuelerTitel, NameLabel, zurueckGestelltLabel}) {
        QFont f = l->font();
        f.setPointSize(ASize);
        l->setFont(f);
    }
    kopfAnordnen();
}

// The heading changes by ADelta, whereas for the grids only its sign counts. Shrinking stops once
// the heading is at 8 points or less: from 9 a step of -1 still leads to 8, and the next one does
// nothing, leaving the grids alone as well. Growing has no limit here.
void TKlassenKonfDlg::AendereSchriftgroesse(int ADelta)
{
    const int kopf = KlasseLabel->font().pointSize();
    if (ADelta < 0 && kopf <= 8)
        return;
    FitGrid(ADelta > 0 ? fsUp : fsDown);
    SetzeSchriftgroesse(kopf + ADelta);
    FitGrid(fsRefresh);
    AktualisiereSchriftHinweise();
}

void TKlassenKonfDlg::actResetExecute()
{
    FitGrid(fsReset);
    SetzeSchriftgroesse(fDefaultSize);
    // Fitted once more because the first call came before the heading got its old size back.
    FitGrid(fsRefresh);
    AktualisiereSchriftHinweise();
}

// Shows fActualFontSize, which starts from the grid font and not from the heading. Callers run
// this after FitGrid, at the end of a font change. The width of 2 pads a one-digit size with a
// space.
void TKlassenKonfDlg::AktualisiereSchriftHinweise()
{
    const QString hinweis = QString::asprintf("Aktuelle Font-Größe: %2d", fActualFontSize);
    for (QAction* a : {actVergroessern, actVerkleinern, actReset})
        a->setToolTip(hinweis);
}

} // namespace orvik
