/*
 * Lists the planner's courses in a grid, filtered by subject, phase and course type, and serves as
 * both source and target of drags. Each change of a filter or of the sort order leads to
 * Neuaufbau, which asks gefilterteKurse for the courses and fills the rows anew. Row 0 of the grid
 * is the heading, so courses start at row 1. Column 0 carries the planner course as a pointer, and
 * KursInZeile turns a row back into that course for the other actions. User actions run through
 * ausfuehren, which shows errors as a message.
 */
#include "ui/kursplaner/kwkurslistedlg.h"

#include "data/dm.h"
#include "domain/abitypes.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwlehrer.h"
#include "planner/kwleiste.h"
#include "planner/kwtexte.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/searchedit.h"
#include "platform/util/exception.h"
#include "reports/frprintstringgrid.h"
#include "ui/kursplaner/kwkartenhilfen.h"
#include "ui/kursplaner/kwteilndlg.h"
#include "ui/kursplaner/kwwahlenzumkursdlg.h"
#include "ui/reports/tablewidgetgridsource.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik {

namespace {

// Holds the one registered window; returned by reference so that setFormVar and the destructor can
// write to it.
TKWKursListeDlg*& instanceRefKwkurslistedlg()
{
    static TKWKursListeDlg* w = nullptr;
    return w;
}

QString SKwkurslistedlg(const char* s) { return QString::fromUtf8(s); }

// The check boxes are created in this order, and gefilterteKurse uses the same index for box and
// type, so a new type needs only an entry here to become a filter.
const std::pair<const char*, KursTypen> TypDefs[] = {{"Leistungskurs", ktLK}, {"P3", ktP3},       {"P4", ktP4},
                                                     {"GK", ktGK},            {"eN", ktENiv},     {"g3/4", ktGNiv3},
                                                     {"g2", ktGNiv2}};
// Four course columns, seven type columns, one for the Leisten and seven for the counts: 4 + 7 + 1
// + 7 = 19. Headings and row cells are both indexed up to this number, so all three places have to
// change together.
constexpr int Spalten = 19;

} // namespace

TKWKursListeDlg::TKWKursListeDlg(TDM& dm, QWidget* parent) : TGeneralKWDlg(parent), m_dm(dm)
{
    setObjectName(SKwkurslistedlg("KWKursListeDlg"));
    setWindowTitle(SKwkurslistedlg("Kursliste"));
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(kopfPanel());
    Grid = new QTableWidget(2, Spalten, this);
    Grid->setObjectName(SKwkurslistedlg("KursListeGrid"));
    // The built-in headers are hidden because row 0 takes their place.
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    haupt->addWidget(Grid, 1);
    haupt->addWidget(knopfPanel());
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        ausfuehren([&] {
            if (TKWKurs* k = KursInZeile(row))
                m_dm.ShowKurs(k->kuerzel);
        });
    });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Following the selection in the course card makes sense for one course only, so it pauses
        // during multiple selection.
        if (!KarteiCB->isChecked() || Mehrfach->isChecked())
            return;
        ausfuehren([&] {
            if (TKWKurs* k = KursInZeile(row))
                m_dm.GotoKurs(k->kuerzel);
        });
    });
    // The drag helper asks these three hooks: whether a drag may begin, whether the dragged kind
    // is accepted, and what to do on the drop.
    auto* ziehen = new TKWZiehen(Grid, m_dm);
    ziehen->Start = [this] { return DragStart(); };
    ziehen->Annehmen = [this] { return m_dm.dragModus == dmWahl || m_dm.dragModus == dmLeiste; };
    // Below the last row rowAt gives -1, for which KursInZeile finds no course, so the drop has no
    // effect.
    ziehen->Ablegen = [this](const QPoint& p) { DragDrop(Grid->rowAt(p.y())); };
    resize(1100, 520);
    // Comes last because it reads the filter boxes and the sort buttons and fills the grid, all of
    // which must exist by then.
    Neuaufbau();
}

TKWKursListeDlg::~TKWKursListeDlg()
{
    // Clears the registration only if it still points to this window, so that another one
    // registered meanwhile is kept.
    if (instanceRefKwkurslistedlg() == this)
        instanceRefKwkurslistedlg() = nullptr;
}

TKWKursListeDlg* TKWKursListeDlg::Instance() { return instanceRefKwkurslistedlg(); }

void TKWKursListeDlg::setFormVar(TFormBase* window) { instanceRefKwkurslistedlg() = static_cast<TKWKursListeDlg*>(window); }

QWidget* TKWKursListeDlg::kopfPanel()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    auto neu = [this](QAbstractButton* b) {
        // Uses clicked and not toggled: the setChecked calls during construction do not emit it,
        // so no rebuild starts before the grid exists. The button is returned as its base class,
        // hence the casts at the calls.
        connect(b, &QAbstractButton::clicked, this, [this] { ausfuehren([this] { Neuaufbau(); }); });
        return b;
    };
    auto* fachBox = new QGroupBox(SKwkurslistedlg("Fach"), w);
    auto* fg = new QGridLayout(fachBox);
    AlleFaecherRB = static_cast<QRadioButton*>(neu(new QRadioButton(SKwkurslistedlg("&alle Fächer"), fachBox)));
    EinFachRB = static_cast<QRadioButton*>(neu(new QRadioButton(SKwkurslistedlg("&ein Fach:"), fachBox)));
    AlleFaecherRB->setChecked(true);
    FachLabel = new QLabel(fachBox);
    FachLabel->setObjectName(SKwkurslistedlg("FachLabel"));
    fg->addWidget(AlleFaecherRB, 0, 0);
    fg->addWidget(EinFachRB, 1, 0);
    fg->addWidget(FachLabel, 1, 1);
    fg->addWidget(new QLabel(SKwkurslistedlg("festlegen:"), fachBox), 2, 0);
    FachSuche = new TSearchEdit(fachBox);
    FachSuche->setObjectName(SKwkurslistedlg("FachSuche"));
    FachSuche->setDataSet(new DatasetLocateTarget(m_dm.FaecherTable(), FachSuche));
    FachSuche->setDataFields(SKwkurslistedlg("Kuerzel"));
    // textEdited reports only the user's typing, so setText does not call this again. The
    // comparison avoids a needless setText, which would move the cursor to the end.
    connect(FachSuche, &QLineEdit::textEdited, FachSuche, [this](const QString& t) {
        if (t != t.toUpper())
            FachSuche->setText(t.toUpper());
    });
    FachNameLabel = new QLabel(fachBox);
    // The name follows the row found in the subject table and is emptied when there is none.
    connect(FachSuche, &TSearchEdit::searched, this, [this] {
        Dataset* f = m_dm.FaecherTable();
        FachNameLabel->setText(f->isActive() && !f->isEmpty() ? f->value(SKwkurslistedlg("Name")).toString() : QString());
    });
    FachOK = new QPushButton(SKwkurslistedlg("OK"), fachBox);
    connect(FachOK, &QPushButton::clicked, this, [this] { ausfuehren([this] { FachFestlegen(); }); });
    fg->addWidget(FachSuche, 2, 1);
    fg->addWidget(FachOK, 2, 2);
    fg->addWidget(FachNameLabel, 3, 1, 1, 2);
    h->addWidget(fachBox);
    auto* typBox = new QGroupBox(SKwkurslistedlg("Kurstypen"), w);
    auto* tg = new QGridLayout(typBox);
    for (const auto& d : TypDefs) {
        auto* cb = static_cast<QCheckBox*>(neu(new QCheckBox(SKwkurslistedlg(d.first), typBox)));
        cb->setChecked(true);
        // The number of boxes so far gives the place, four to a row: the fifth box (size 4) goes
        // to row 1, column 0.
        tg->addWidget(cb, int(TypBoxen.size()) / 4, int(TypBoxen.size()) % 4);
        TypBoxen << cb;
    }
    h->addWidget(typBox);
    auto* phasen = new QVBoxLayout;
    EPhaseCB = static_cast<QCheckBox*>(neu(new QCheckBox(SKwkurslistedlg("EPhase"), w)));
    QPhaseCB = static_cast<QCheckBox*>(neu(new QCheckBox(SKwkurslistedlg("QPhase"), w)));
    // Exactly one phase is ticked at the start, the one being planned; the user can tick both.
    EPhaseCB->setChecked(m_dm.context().PlanungFuerVS());
    QPhaseCB->setChecked(!m_dm.context().PlanungFuerVS());
    phasen->addWidget(EPhaseCB);
    phasen->addWidget(QPhaseCB);
    h->addLayout(phasen);
    auto* sortBox = new QGroupBox(SKwkurslistedlg("&Sortierung:"), w);
    auto* sl = new QVBoxLayout(sortBox);
    Sortierung = new QButtonGroup(this);
    int i = 0;
    for (const char* t : {"Zeugnis-Position", "Zeugnis-Pos + Anz. Teiln."}) {
        auto* rb = new QRadioButton(SKwkurslistedlg(t), sortBox);
        sl->addWidget(rb);
        // The ids count from 0 in the order of the texts; gefilterteKurse asks for id 1, the
        // sorting with participants.
        Sortierung->addButton(rb, i++);
    }
    Sortierung->button(0)->setChecked(true);
    connect(Sortierung, &QButtonGroup::idClicked, this, [this] { ausfuehren([this] { Neuaufbau(); }); });
    h->addWidget(sortBox);
    h->addStretch();
    return w;
}

QWidget* TKWKursListeDlg::knopfPanel()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    Mehrfach = new QCheckBox(SKwkurslistedlg("&mehrfach-Selektion"), w);
    // AllesButton is created further down; the handler runs only when the box is toggled, by which
    // time it exists.
    connect(Mehrfach, &QCheckBox::toggled, this, [this](bool an) {
        Grid->setSelectionMode(an ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        AllesButton->setEnabled(an);
    });
    AllesButton = new QPushButton(SKwkurslistedlg("&alles markieren"), w);
    AllesButton->setEnabled(false);
    connect(AllesButton, &QPushButton::clicked, Grid, [this] {
        Grid->clearSelection();
        for (int r = 1; r < Grid->rowCount(); ++r)
            Grid->selectRow(r);
    });
    KarteiCB = new QCheckBox(SKwkurslistedlg("&Kartei mitführen"), w);
    ListeButton = new QPushButton(SKwkurslistedlg("&Liste..."), w);
    WahllisteButton = new QPushButton(SKwkurslistedlg("&Wahlliste..."), w);
    DruckButton = new QPushButton(SKwkurslistedlg("Drucken"), w);
    connect(ListeButton, &QPushButton::clicked, this, [this] { ausfuehren([this] { ListeClick(); }); });
    connect(WahllisteButton, &QPushButton::clicked, this, [this] { ausfuehren([this] { WahllisteClick(); }); });
    connect(DruckButton, &QPushButton::clicked, this, [this] { ausfuehren([this] { Drucken(); }); });
    for (QWidget* c : std::initializer_list<QWidget*>{Mehrfach, AllesButton, KarteiCB, ListeButton, WahllisteButton, DruckButton})
        h->addWidget(c);
    h->addStretch();
    return w;
}

void TKWKursListeDlg::FachFestlegen()
{
    Dataset* f = m_dm.FaecherTable();
    if (!f->isActive() || f->isEmpty())
        return;
    // The filter compares with this label and not with the search field, so typing another subject
    // changes nothing until it is confirmed.
    FachLabel->setText(f->value(SKwkurslistedlg("Kuerzel")).toString());
    // Ticking the button from code sends no clicked signal, so the rebuild has to be called
    // explicitly.
    EinFachRB->setChecked(true);
    Neuaufbau();
}

// A course has to pass all three filters. Without a planner the list is empty.
std::vector<TKWKurs*> TKWKursListeDlg::gefilterteKurse() const
{
    std::vector<TKWKurs*> r;
    if (!m_dm.aktkw)
        return r;
    KursTypenSet typen;
    for (int i = 0; i < TypBoxen.size(); ++i)
        if (TypBoxen[i]->isChecked())
            typen.include(TypDefs[i].second);
    for (TKWKurs* k : m_dm.aktkw->kursliste) {
        if (EinFachRB->isChecked() && k->fach != FachLabel->text())
            continue;
        // The course picks the box that applies to it; with both phases unticked nothing is
        // listed.
        if (!(k->elfer ? EPhaseCB : QPhaseCB)->isChecked())
            continue;
        // One shared type is enough: a course that counts as both P3 and GK appears when either
        // box is ticked. With no type ticked the list is empty.
        if ((k->TypFilter() & typen).isEmpty())
            continue;
        r.push_back(k);
    }
    // With id 0 the courses stay in the order of the planner's list.
    if (Sortierung->checkedId() == 1) {
        auto schluessel = [](const TKWKurs* k) {
            // The rounded average is padded to three digits so that comparing text also orders the
            // numbers: 7 becomes 007 and sorts before 012. The abbreviation settles ties.
            return k->SortKey + QString::asprintf("%.3d", int(std::nearbyint(k->GanzeLaengeDurchschnTeiln())))
                   + k->kuerzel;
        };
        std::stable_sort(r.begin(), r.end(), [&](const TKWKurs* a, const TKWKurs* b) {
            return QString::localeAwareCompare(schluessel(a), schluessel(b)) < 0;
        });
    }
    return r;
}

void TKWKursListeDlg::Neuaufbau()
{
    const std::vector<TKWKurs*> kurse = gefilterteKurse();
    // Taken before clear, which removes the cells and the selection with them.
    const QList<QTableWidgetSelectionRange> vorher = Grid->selectedRanges();
    Grid->clear();
    // At least one row below the heading even without courses; that row has no cells, so
    // KursInZeile returns null for it.
    Grid->setRowCount(std::max<int>(2, int(kurse.size()) + 1));
    Grid->setColumnCount(Spalten);
    QStringList koepfe{SKwkurslistedlg("Kürzel"), SKwkurslistedlg("Fach"), SKwkurslistedlg("Lehrkraft"), SKwkurslistedlg("Dauer")};
    // Relies on the types from ktLK to ktGNiv2 being consecutive values. zeileFuellen runs the
    // same loop, which keeps each mark under its heading.
    for (int t = ktLK; t <= ktGNiv2; ++t)
        koepfe << KWKursTypText(m_dm, t);
    koepfe << SKwkurslistedlg("Leisten") << SKwkurslistedlg("Teilnehmer") << SKwkurslistedlg("Teiln. P3") << SKwkurslistedlg("Teiln. P4") << SKwkurslistedlg("Teiln. P5");
    for (int t : {ktENiv, ktGNiv3, ktGNiv2})
        koepfe << SKwkurslistedlg("Teiln. ") + KWKursTypText(m_dm, t);
    for (int c = 0; c < Spalten; ++c) {
        auto* it = new QTableWidgetItem(koepfe[c]);
        // Enabled but not selectable, so the heading row cannot be selected like a course.
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(palette().button());
        Grid->setItem(0, c, it);
    }
    for (int i = 0; i < int(kurse.size()); ++i)
        zeileFuellen(i + 1, kurse[std::size_t(i)]);
    // The selection is restored by row number, not by course: after a filter change the same rows
    // are marked, possibly with other courses. It is dropped when the last range no longer fits.
    if (!vorher.isEmpty() && vorher.last().bottomRow() < Grid->rowCount())
        for (const QTableWidgetSelectionRange& r : vorher)
            Grid->setRangeSelected(r, true);
}

void TKWKursListeDlg::zeileFuellen(int row, TKWKurs* k)
{
    QStringList z{k->kuerzel, FachKennzArtText(k->fach, k->kennz, k->art), k->Lehrer ? k->Lehrer->kuerzel : QString(),
                  QString::asprintf("%d-%d", k->anfang, k->ende)};
    for (int t = ktLK; t <= ktGNiv2; ++t)
        z << (k->TypFilter().contains(KursTypen(t)) ? SKwkurslistedlg("  X") : QString());
    const TKWLeiste* l1 = k->GetLeiste(1);
    const TKWLeiste* l2 = k->GetLeiste(2);
    // Two Leisten give a text such as "3, 5" and the first alone gives "3"; without a first one
    // the cell stays empty.
    z << (!l1 ? QString() : l2 ? QString::asprintf("%d, %d", l1->Nummer(), l2->Nummer()) : QString::number(l1->Nummer()));
    // The order has to match the last seven headings. Each cell lists half-years 1 to 4, for
    // example "18,18,17,0".
    for (const TKWSemArray<int>* a : {&k->anzSchueler, &k->anzP3, &k->anzP4, &k->anzP5, &k->anzENiv, &k->anzGNiv4,
                                      &k->anzGNiv2})
        z << QString::asprintf("%d,%d,%d,%d", (*a)[1], (*a)[2], (*a)[3], (*a)[4]);
    for (int c = 0; c < Spalten; ++c) {
        auto* it = new QTableWidgetItem(z[c]);
        // Only column 0 carries the pointer. The grid does not own the course, so the rows must be
        // rebuilt before they are used again once a course has left the planner.
        if (c == 0)
            it->setData(Qt::UserRole, QVariant::fromValue<void*>(k));
        Grid->setItem(row, c, it);
    }
}

TKWKurs* TKWKursListeDlg::KursInZeile(int row) const
{
    // Excludes the heading row as well as -1, which Qt reports when there is no current row.
    if (row < 1 || row >= Grid->rowCount())
        return nullptr;
    const QTableWidgetItem* it = Grid->item(row, 0);
    return it ? static_cast<TKWKurs*>(it->data(Qt::UserRole).value<void*>()) : nullptr;
}

// Returns the courses from top to bottom. If no row is selected, the current row stands in, so a
// drag works without an explicit selection.
std::vector<TKWKurs*> TKWKursListeDlg::SelektierteKurse() const
{
    std::vector<TKWKurs*> r;
    for (int row = 1; row < Grid->rowCount(); ++row)
        if (TKWKurs* k = KursInZeile(row);
            k && Grid->selectionModel()->isRowSelected(row, QModelIndex()))
            r.push_back(k);
    if (r.empty())
        if (TKWKurs* k = KursInZeile(Grid->currentRow()))
            r.push_back(k);
    return r;
}

bool TKWKursListeDlg::DragStart()
{
    const std::vector<TKWKurs*> kurse = SelektierteKurse();
    if (kurse.empty())
        return false;
    m_dm.dragModus = dmKurs;
    // All selected courses travel together; the list replaces that of an earlier drag.
    m_dm.dragObj.assign(kurse.begin(), kurse.end());
    return true;
}

void TKWKursListeDlg::DragDrop(int row)
{
    TKWKurs* k = KursInZeile(row);
    if (!k || (m_dm.dragModus != dmWahl && m_dm.dragModus != dmLeiste))
        return;
    KWAufKursAblegen(m_dm, *k);
    // The drop can change participants and Leisten, which the rows hold as finished text, so they
    // are filled again.
    Neuaufbau();
}

void TKWKursListeDlg::ListeClick()
{
    // Uses the current row even when several are selected, so one list window opens per click.
    if (TKWKurs* k = KursInZeile(Grid->currentRow()))
        TFormBase::Create<TKWTeilnDlg>(m_dm, k)->show();
}

void TKWKursListeDlg::WahllisteClick()
{
    if (TKWKurs* k = KursInZeile(Grid->currentRow()))
        TFormBase::Create<TKWWahlenZumKursDlg>(m_dm, k)->show();
}

void TKWKursListeDlg::Drucken()
{
    TfrPrintStringGrid rep(this);
    rep.setObjectName(SKwkurslistedlg("KursListeDruck"));
    rep.SetReportID(SKwkurslistedlg("StandardVorlageQuer"));
    rep.Titel = SKwkurslistedlg("Kurs-Liste");
    rep.Orientation = TDataReport::poLandscape;
    // The report gets only a pointer to this local object, so Print has to run before the method
    // ends.
    const TTableWidgetGridSource grid(*Grid, 1);
    rep.Grid = &grid;
    rep.Print();
}

void TKWKursListeDlg::ausfuehren(const std::function<void()>& aktion)
{
    // Qt does not support exceptions leaving a slot, so the handlers pass their work through here.
    // Exceptions of types other than Exception are not caught.
    try {
        aktion();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

} // namespace orvik
