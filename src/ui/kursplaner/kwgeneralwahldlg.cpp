/*
 * Lists the planner's course choices in a table and lets the user release, drag, look up and print
 * them. UpdateKW gathers the choices, drops those of pupils outside the filter and stores a raw
 * pointer to each choice in the first cell of its row; selection, drag and drop and the keyboard
 * all get the choice back from there. After a change to the planner the table therefore has to be
 * rebuilt before its rows are used again. Mouse, key and drop events arrive through eventFilter,
 * and user actions run inside ausfuehren, which turns an Exception into a message. The report
 * reads the cell texts, not the planner.
 */
#include "ui/kursplaner/kwgeneralwahldlg.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/reports/reportdatasource.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "plannerlink/kwschreiber.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/frxuserdataset.h"
#include "reports/functions.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/kursplaner/kwoptdlgtexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Only marks the drag and carries no data: the dragged choices travel in dragObj of the data
// module.
const char* const WahlenMime = "application/x-orvik-kurswahlen";

// Field names of the report in column order, without "Klasse".
const QStringList Felder{QStringLiteral("SchuelerNr"), QStringLiteral("Schuelername"), QStringLiteral("Fach"),
                         QStringLiteral("Kennz"),      QStringLiteral("Typ"),          QStringLiteral("Dauer"),
                         QStringLiteral("Wunsch1"),    QStringLiteral("Wunsch2"),      QStringLiteral("Wunsch3"),
                         QStringLiteral("Art"),        QStringLiteral("Funktion"),     QStringLiteral("GesKurs")};
// Must keep the order of Felder and of the texts in fuelleZeile, because BerichtWert turns a
// field's index directly into a column.
const QStringList Koepfe{QStringLiteral("Nr."),      QStringLiteral("Name"),     QStringLiteral("Fach"),
                         QStringLiteral("Kennz."),   QStringLiteral("Typ"),      QStringLiteral("Dauer"),
                         QStringLiteral("1.Wunsch"), QStringLiteral("2.Wunsch"), QStringLiteral("3.Wunsch"),
                         QStringLiteral("Art"),      QStringLiteral("Funktion"), QStringLiteral("ges.Kurs")};

// One hook shared by all windows of this class. While it is empty, ausfuehren shows the error box
// instead.
TKWGeneralWahlDlg::Meldung& meldungHook()
{
    static TKWGeneralWahlDlg::Meldung m;
    return m;
}

bool vonPlanerFenster(const QDropEvent* e) { return TGeneralKWDlg::VonPlanerFenster(e->source()); }

} // namespace

void TKWGeneralWahlDlg::setMeldung(Meldung m) { meldungHook() = std::move(m); }

TKWGeneralWahlDlg::TKWGeneralWahlDlg(TDM& dm, const QString& reportID, QWidget* parent)
    : TGeneralKWDlg(parent), m_dm(dm)
{
    // Closing destroys the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kurswahlen-Liste"));
    auto* haupt = new QVBoxLayout(this);
    m_kopf = new QHBoxLayout;
    haupt->addLayout(m_kopf);
    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->horizontalHeader()->setSectionsClickable(false);
    Grid->setDragEnabled(false);
    Grid->setAcceptDrops(true);
    Grid->viewport()->setAcceptDrops(true);
    // Three filters are needed: the viewport gets the rows' mouse and drop events, the header's
    // viewport the drags begun on the headings, and the grid itself the keys.
    Grid->viewport()->installEventFilter(this);
    Grid->horizontalHeader()->viewport()->installEventFilter(this);
    Grid->installEventFilter(this);
    haupt->addWidget(Grid, 1);

    auto* unten = new QHBoxLayout;
    Mehrfach = new QCheckBox(QStringLiteral("&mehrfach-Selektion"), this);
    Mehrfach->setObjectName(QStringLiteral("Mehrfach"));
    AllesButton = new QPushButton(QStringLiteral("&alles markieren"), this);
    AllesButton->setObjectName(QStringLiteral("AllesButton"));
    KarteiCB = new QCheckBox(QStringLiteral("&Kartei mitführen"), this);
    KarteiCB->setObjectName(QStringLiteral("KarteiCB"));
    Freisetzen = new QPushButton(QStringLiteral("markierte Wahlen &freisetzen"), this);
    Freisetzen->setObjectName(QStringLiteral("Freisetzen"));
    DruckButton = new QPushButton(QStringLiteral("&Drucken"), this);
    DruckButton->setObjectName(QStringLiteral("DruckButton"));
    unten->addWidget(Mehrfach);
    unten->addWidget(AllesButton);
    unten->addWidget(KarteiCB);
    unten->addStretch();
    unten->addWidget(Freisetzen);
    unten->addWidget(DruckButton);
    haupt->addLayout(unten);

    Helper = new TAbiFrxHelper(this);
    Helper->SetReportID(reportID);
    m_bericht = new TfrxUserDataSet(this, QStringLiteral("Bericht"));

    connect(Mehrfach, &QCheckBox::toggled, this, [this](bool an) {
        Grid->setSelectionMode(an ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    });
    connect(AllesButton, &QPushButton::clicked, this, [this] {
        // Has to come first, as selectAll does not mark all rows in single selection mode. It also
        // stops karteiFolgen from reacting to the selection.
        Mehrfach->setChecked(true);
        Grid->selectAll();
    });
    connect(Grid, &QTableWidget::itemSelectionChanged, this, [this] { karteiFolgen(); });
    connect(Freisetzen, &QPushButton::clicked, this, [this] { ausfuehren([this] { FreisetzenClick(); }); });
    connect(DruckButton, &QPushButton::clicked, this, [this] { ausfuehren([this] { Drucken(); }); });
    ueberschriften();
    resize(860, 420);
}

TKWGeneralWahlDlg::~TKWGeneralWahlDlg() = default;

TKW* TKWGeneralWahlDlg::kw() const { return m_dm.aktkw; }

void TKWGeneralWahlDlg::ausfuehren(const std::function<void()>& aktion)
{
    // Catches only Exception and its descendants; other exceptions pass through to the caller.
    try {
        aktion();
    } catch (const Exception& e) {
        if (meldungHook())
            meldungHook()(this, e.message());
        else
            ShowErrorBox(this, e.message());
    }
}

void TKWGeneralWahlDlg::ueberschriften()
{
    QStringList k = Koepfe;
    if (FKlassenSpalte)
        k.prepend(QStringLiteral("Klasse"));
    Grid->setColumnCount(k.size());
    Grid->setHorizontalHeaderLabels(k);
}

// Gives the exam role in place of the course type where the pupil has the subject as an exam
// subject. Only ktENiv and ktGNiv3 are looked up, and the first match in the order of the table
// wins. A subject equal to the entry for pkP2 shows "P2"; one found only under pkPErsatz shows
// "PE/" and the type.
QString TKWGeneralWahlDlg::typText(const TKWKursWahl* w)
{
    if (w->elfer)
        return QStringLiteral("11er");
    const QString t = KursTypText(w->typ);
    if (w->typ != ktENiv && w->typ != ktGNiv3)
        return t;
    const TKWSchueler* s = w->Schueler();
    static const std::pair<PKennungen, const char*> rollen[] = {
        {pkP1, "P1"}, {pkP2, "P2"}, {pkP3, "P3"}, {pkP4, "P4"}, {pkP5, "P5"}, {pkPErsatz, "PE/"}};
    // Empty entries are skipped, or a choice without a subject would match an unused role.
    for (const auto& [pk, name] : rollen)
        if (!s->pks[std::size_t(pk)].isEmpty() && s->pks[std::size_t(pk)] == w->fach)
            return pk == pkPErsatz ? QStringLiteral("PE/") + t : QString::fromLatin1(name);
    return t;
}

void TKWGeneralWahlDlg::fuelleZeile(int row, TKWKursWahl* w)
{
    // The pupil is used unchecked, so each listed choice must have one. Courses may be null and
    // then give an empty cell.
    const TKWSchueler* s = w->Schueler();
    auto kuerzel = [](const TKWKurs* k) { return k ? k->kuerzel : QString(); };
    QStringList z{s->schuelernr,
                  s->vorname + QLatin1Char(' ') + s->nachname,
                  w->fach,
                  w->kennz,
                  typText(w),
                  QString::asprintf("%d-%d", w->von, w->bis),
                  kuerzel(w->Wunsch[0]),
                  kuerzel(w->Wunsch[1]),
                  kuerzel(w->Wunsch[2]),
                  TFunctions::CodeText(TFunctions::KATexte, int(w->art)),
                  TFunctions::CodeText(TFunctions::WFTexte, int(w->funktion)),
                  kuerzel(w->Kurs())};
    // Moves the other texts one column to the right, matching the heading that ueberschriften puts
    // in front.
    if (FKlassenSpalte)
        z.prepend(s->klasse11);
    for (int c = 0; c < z.size(); ++c)
        Grid->setItem(row, c, new QTableWidgetItem(z[c]));
    // Always column 0, with or without the class column, because WahlInZeile looks only there.
    Grid->item(row, 0)->setData(Qt::UserRole, QVariant::fromValue<void*>(w));
    ZeileGestalten(row, w);
}

void TKWGeneralWahlDlg::showEvent(QShowEvent* e)
{
    TGeneralKWDlg::showEvent(e);
    // An UpdateKW before the first show has already filled the table, so the work is not done
    // twice.
    if (!m_gefuellt)
        UpdateKW();
}

void TKWGeneralWahlDlg::UpdateKW()
{
    m_gefuellt = true;
    // The selection is restored by row number, not by choice: after a rebuild row 5 is selected
    // again even if another choice now stands there.
    const int vorher = Grid->currentRow();
    ueberschriften();
    wahllist.clear();
    if (kw())
        FillWahlListe();
    const auto imFilter = SchuelerImFilter(m_dm.context());
    std::erase_if(wahllist, [&](const TKWKursWahl* w) { return !imFilter(w->Schueler()->schuelernr); });
    // Holds until the end of the method, so neither the clearing nor the selectRow below reaches
    // karteiFolgen and moves the data module to another choice.
    const QSignalBlocker sperre(Grid);
    Grid->clearContents();
    // An empty list still keeps one blank row. It has no items, so WahlInZeile returns null for
    // it.
    Grid->setRowCount(std::max<int>(1, int(wahllist.size())));
    for (int r = 0; r < int(wahllist.size()); ++r)
        fuelleZeile(r, wahllist[std::size_t(r)]);
    if (vorher >= 0 && vorher < int(wahllist.size()))
        Grid->selectRow(vorher);
}

void TKWGeneralWahlDlg::SchuelerFilterChanged()
{
    TGeneralKWDlg::SchuelerFilterChanged();
    UpdateKW();
}

void TKWGeneralWahlDlg::SetKlassenSpalte(bool an)
{
    if (an == FKlassenSpalte)
        return;
    // Widths belong to column positions, so they are saved and shifted with the new column: 60,
    // 120 becomes 40, 60, 120, and removing the column drops the first value again.
    std::vector<int> breiten;
    for (int c = 0; c < Grid->columnCount(); ++c)
        breiten.push_back(Grid->columnWidth(c));
    // Has to be set before UpdateKW, which builds headings and rows from it.
    FKlassenSpalte = an;
    if (an) {
        Grid->insertColumn(0);
        breiten.insert(breiten.begin(), 40);
    } else {
        Grid->removeColumn(0);
        breiten.erase(breiten.begin());
    }
    for (int c = 0; c < int(breiten.size()); ++c)
        Grid->setColumnWidth(c, breiten[std::size_t(c)]);
    UpdateKW();
}

TKWKursWahl* TKWGeneralWahlDlg::WahlInZeile(int row) const
{
    // The item is also null for row -1, so callers may pass currentRow or rowAt unchecked as long
    // as they test the result.
    const QTableWidgetItem* it = Grid->item(row, 0);
    return it ? static_cast<TKWKursWahl*>(it->data(Qt::UserRole).value<void*>()) : nullptr;
}

std::vector<int> TKWGeneralWahlDlg::SelektierteZeilen() const
{
    std::vector<int> rows;
    for (const QModelIndex& i : Grid->selectionModel()->selectedRows())
        rows.push_back(i.row());
    // The selection model reports rows in no promised order; sorting makes front() the topmost
    // one.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Returns each choice once, even if several rows show it, and leaves out blank rows.
// FreisetzenClick relies on this: a second entry for the same choice would record the course as
// already null, and restoring in order would end with null.
std::vector<TKWKursWahl*> TKWGeneralWahlDlg::SelektierteWahlen() const
{
    std::vector<TKWKursWahl*> wahlen;
    for (int r : SelektierteZeilen())
        if (TKWKursWahl* w = WahlInZeile(r); w && std::find(wahlen.begin(), wahlen.end(), w) == wahlen.end())
            wahlen.push_back(w);
    return wahlen;
}

void TKWGeneralWahlDlg::karteiFolgen()
{
    // With multiple selection there is no single choice to follow, so the data module stays where
    // it is.
    if (!folgtKartei || !KarteiCB->isChecked() || Mehrfach->isChecked())
        return;
    const std::vector<int> rows = SelektierteZeilen();
    if (rows.empty())
        return;
    if (TKWKursWahl* w = WahlInZeile(rows.front()))
        ausfuehren([&] { m_dm.GotoKurswahl(w->Schueler()->schuelernr, w->id); });
}

void TKWGeneralWahlDlg::ShowWahl(TKWKursWahl* w)
{
    if (w)
        m_dm.ShowWahlUebers(w->Schueler()->schuelernr, w->id);
}

bool TKWGeneralWahlDlg::Taste(int key)
{
    // True tells eventFilter that the key is used up, so the grid does not get it. Key_Enter is
    // the one on the keypad.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    ausfuehren([this] { ShowWahl(WahlInZeile(Grid->currentRow())); });
    return true;
}

// Puts the selected choices into the data module for the drop target to pick up; the caller starts
// the QDrag only on true. In multiple mode a drag must begin on the heading or on an empty area,
// and it then carries the whole selection.
bool TKWGeneralWahlDlg::DragStart(const QPoint& pos, bool kopfzeile)
{
    if (Mehrfach->isChecked() && !kopfzeile && Grid->indexAt(pos).isValid())
        return false; // the press extends the selection
    const std::vector<TKWKursWahl*> wahlen = SelektierteWahlen();
    if (wahlen.empty())
        return false;
    m_dm.dragModus = dmWahl;
    m_dm.dragObj.assign(wahlen.begin(), wahlen.end());
    return true;
}

void TKWGeneralWahlDlg::DragDrop(int row)
{
    TKWKursWahl* w = WahlInZeile(row);
    if (!w || m_dm.dragModus != dmKurs || m_dm.dragObj.empty())
        return;
    // The cast rests only on dragModus being dmKurs, so whoever sets that mode must put courses
    // into dragObj. Just the first one is used.
    auto* kurs = static_cast<TKWKurs*>(m_dm.dragObj.front());
    TKWSchreiber::SetDataKurs(m_dm, *w, kurs);
    Aktualisieren();
}

// Releases the choices in memory first and then writes them in one transaction. If the writing
// fails, each choice gets its former course back and the error goes on to ausfuehren, so memory
// does not run ahead of the database.
void TKWGeneralWahlDlg::FreisetzenClick()
{
    TKW* k = kw();
    if (!k)
        return;
    std::vector<std::pair<TKWKursWahl*, TKWKurs*>> vorher;
    for (TKWKursWahl* w : SelektierteWahlen()) {
        vorher.emplace_back(w, w->Kurs());
        w->SetKurs(nullptr);
    }
    try {
        Transaction tx(m_dm.context().connectionJahrgangDB());
        m_dm.SetSLDKurs(false);
        tx.commit();
    } catch (...) {
        for (const auto& [w, kurs] : vorher)
            w->SetKurs(kurs);
        throw;
    }
    Aktualisieren();
}

void TKWGeneralWahlDlg::Aktualisieren()
{
    // The data module goes first, so that the rows are built from its updated state.
    m_dm.UpdateKW();
    UpdateKW();
}

// Counts the blank row too, so an empty list is reported as one record with empty fields.
int TKWGeneralWahlDlg::BerichtSaetze() const { return Grid->rowCount(); }

// Supplies a report field from the table. Names match without regard to case, and false means the
// name is not one of this window's.
bool TKWGeneralWahlDlg::BerichtWert(const QString& name, int satz, QVariant& value) const
{
    if (name.compare(QLatin1String("KlasseAnzeigen"), Qt::CaseInsensitive) == 0) {
        value = FKlassenSpalte;
        return true;
    }
    auto zelle = [&](int col) {
        const QTableWidgetItem* it = Grid->item(satz, col);
        return it ? it->text() : QString();
    };
    if (name.compare(QLatin1String("Klasse"), Qt::CaseInsensitive) == 0) {
        value = FKlassenSpalte ? QVariant(zelle(0)) : QVariant();
        return true;
    }
    for (int i = 0; i < Felder.size(); ++i)
        if (name.compare(Felder[i], Qt::CaseInsensitive) == 0) {
            // "Fach" has index 2 in Felder and is read from column 2, or from column 3 when the
            // class column is shown.
            value = zelle(i + (FKlassenSpalte ? 1 : 0));
            return true;
        }
    return false;
}

void TKWGeneralWahlDlg::Drucken()
{
    m_bericht->RangeEndCount = BerichtSaetze();
    TAbiFrxReportDM* rdm = AbiFrxReportDM();
    if (!rdm) {
        Helper->ShowReport(false);
        return;
    }
    // The report object is shared through the data module, so its handler is only borrowed for
    // this print. The new one refers to this window and must not remain set afterwards.
    auto vorher = rdm->Report->onGetValue;
    rdm->Report->onGetValue = [this, r = rdm->Report](const QString& n, QVariant& v) {
        const auto* src = dynamic_cast<const UserReportSource*>(r->findDataset(QStringLiteral("Bericht")));
        return BerichtWert(n, src ? src->row() : 0, v);
    };
    // Puts the former handler back on leaving the method, also when ShowReport throws.
    struct Zurueck {
        TAbiFRReport* r;
        decltype(vorher) v;
        ~Zurueck() { r->onGetValue = std::move(v); }
    } zurueck{rdm->Report, std::move(vorher)};
    Helper->ShowReport(false);
}

bool TKWGeneralWahlDlg::eventFilter(QObject* o, QEvent* e)
{
    const bool kopf = o == Grid->horizontalHeader()->viewport();
    if (o == Grid && e->type() == QEvent::KeyPress)
        return Taste(static_cast<QKeyEvent*>(e)->key()) || TGeneralKWDlg::eventFilter(o, e);
    if (o != Grid->viewport() && !kopf)
        return TGeneralKWDlg::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        m_druck = m->position().toPoint();
        // In multiple mode a press on a row belongs to the selection, so only the heading or an
        // empty area can start a drag there. In single mode any left press can.
        m_ziehbereit = m->button() == Qt::LeftButton
            && (kopf || !Mehrfach->isChecked() || !Grid->indexAt(m_druck).isValid());
        break;
    }
    case QEvent::MouseButtonDblClick: {
        // The heading gives -1, so a double click there opens nothing.
        const int row = kopf ? -1 : Grid->rowAt(static_cast<QMouseEvent*>(e)->position().toPoint().y());
        if (row >= 0)
            ausfuehren([this, row] { ShowWahl(WahlInZeile(row)); });
        break;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m_ziehbereit && (m->buttons() & Qt::LeftButton)
            && (m->position().toPoint() - m_druck).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the attempt, so one press leads to at most one drag, even if
            // DragStart declines.
            m_ziehbereit = false;
            if (DragStart(m_druck, kopf)) {
                auto* drag = new QDrag(this);
                auto* mime = new QMimeData;
                mime->setData(QString::fromLatin1(WahlenMime), QByteArray());
                drag->setMimeData(mime);
                // Blocks until the drop or the cancel. The drag owns the mime data, and Qt deletes
                // the drag itself.
                drag->exec(Qt::MoveAction);
                return true;
            }
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* d = static_cast<QDropEvent*>(e);
        if (!kopf && vonPlanerFenster(d) && m_dm.dragModus == dmKurs) {
            d->acceptProposedAction();
            return true;
        }
        // Refused drags also return true; otherwise the grid's own drop handling would see the
        // event and could decide differently.
        d->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        if (kopf || !vonPlanerFenster(d) || m_dm.dragModus != dmKurs)
            return true;
        d->acceptProposedAction();
        // Below the last row this is -1, for which DragDrop finds no choice and does nothing.
        const int row = Grid->rowAt(d->position().toPoint().y());
        ausfuehren([&] { DragDrop(row); });
        return true;
    }
    default:
        break;
    }
    return TGeneralKWDlg::eventFilter(o, e);
}

} // namespace orvik
