/*
 * Shows the courses of the selected half-years in a table with one or more rows per bar, and
 * changes the planner when something is dropped on a cell. Refill builds everything anew from the
 * planner; m_kurse, m_zeilenLeiste and m_zeileMitLeiste mirror the table's rows and serve the
 * lookups by cell. A drag passes its objects through dragModus and dragObj of the data module, and
 * the drop reads them there. Drops write inside alsEinheit, which makes one transaction of them
 * and holds back rebuilds until it is over. Column 0 carries the bar's label, so courses start at
 * column 1.
 */
#include "ui/kursplaner/kursuebersgrid.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwlehrer.h"
#include "planner/kwleiste.h"
#include "planner/kwtexte.h"
#include "plannerlink/kwschreiber.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"
#include "ui/kursplaner/generalkwdlg.h"
#include "ui/kursplaner/kursueberszelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QStatusBar>

#include <cmath>
#include <set>

namespace orvik {

namespace {

const char* const KurseMime = "application/x-orvik-kurse";

bool hat(AktSemesterSet s, AktSemester a) { return s.contains(a); }

// Half values go to the even neighbour: 22.5 becomes 22 and 23.5 becomes 24.
int gerundet(double x) { return int(std::nearbyint(x)); } // halves to the even neighbour

} // namespace

TKursUebersGrid::TKursUebersGrid(TDM& dm, QWidget* parent) : QTableWidget(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("KursUebersGrid"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    // The grid is the delegate's parent and owner; a view does not take ownership of its delegate
    // by itself.
    setItemDelegate(new TKursUebersZelle(this));
    connect(this, &QTableWidget::currentCellChanged, this, [this] { zeigeDetails(); });
}

TKW* TKursUebersGrid::kw() const { return m_dm.aktkw; }

void TKursUebersGrid::setShowForJahrg(AktSemesterSet s)
{
    FShowForJahrg = s;
    Refill();
}

void TKursUebersGrid::setBelegungsGrenze(int n)
{
    FBelegungsgrenze = n;
    Refill();
}

void TKursUebersGrid::setDarstellCombo(QComboBox* c)
{
    FDarstellCombo = c;
    if (!c)
        return;
    // The entries are filled in before the change signal is connected, so filling causes no
    // rebuild of its own; the one Refill at the end is enough.
    c->clear();
    c->addItems({QStringLiteral("Kurs-Kürzel"), QStringLiteral("Kürzel,Lehrer+#Teiln.")});
    c->setCurrentIndex(0);
    connect(c, &QComboBox::currentIndexChanged, this, [this] { Refill(); });
    // The combo box belongs to someone else. The pointer is cleared when it is destroyed, because
    // KursText and Refill read it each time.
    connect(c, &QObject::destroyed, this, [this] { FDarstellCombo = nullptr; });
    Refill();
}

void TKursUebersGrid::setMehrfach(QCheckBox* c)
{
    FMehrfach = c;
    if (c)
        connect(c, &QObject::destroyed, this, [this] { FMehrfach = nullptr; });
    MehrfachClicked();
}

// Translates the check box into the selection mode. Without a box the mode stays as it was.
void TKursUebersGrid::MehrfachClicked()
{
    if (!FMehrfach)
        return;
    setSelectionMode(FMehrfach->isChecked() ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
}

void TKursUebersGrid::setMitZiehenAuf13CB(QCheckBox* c)
{
    FMitziehenAuf13CB = c;
    if (c)
        connect(c, &QObject::destroyed, this, [this] { FMitziehenAuf13CB = nullptr; });
}

void TKursUebersGrid::setStatusBar(QStatusBar* s)
{
    FStatusBar = s;
    if (!s)
        return;
    connect(s, &QObject::destroyed, this, [this] { FStatusBar = nullptr; });
    // zeigeDetails finds the labels again as direct children and fills them in their order, so
    // labels already present must go before the new ones are added.
    qDeleteAll(s->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
    // Eleven widths for the eleven entries of m_status; a change of one count needs the other.
    for (int w : {45, 45, 50, 30, 30, 90, 30, 30, 30, 30, 30}) {
        auto* l = new QLabel(s);
        l->setFixedWidth(w);
        s->addWidget(l);
    }
    zeigeDetails();
}

// Null stands for a row outside the table as well as for a row of courses without a bar. DropAuf
// therefore checks the row itself before it takes null as a target.
TKWLeiste* TKursUebersGrid::LeisteInZeile(int row) const
{
    return row >= 0 && row < int(m_zeilenLeiste.size()) ? m_zeilenLeiste[std::size_t(row)] : nullptr;
}

bool TKursUebersGrid::IstLeistenZeile(int row) const
{
    return row >= 0 && row < int(m_zeileMitLeiste.size()) && m_zeileMitLeiste[std::size_t(row)];
}

// Rejects column 0, the label, and looks at the length of the row, because a row without courses
// has an empty vector.
TKWKurs* TKursUebersGrid::KursIn(int row, int col) const
{
    if (row < 0 || row >= int(m_kurse.size()) || col < 1 || col >= int(m_kurse[std::size_t(row)].size()))
        return nullptr;
    return m_kurse[std::size_t(row)][std::size_t(col)];
}

// Averages the participants over the half-years shown. Exactly one half-year gives its own number;
// both half-years of EPh or QPh1 use 1 and 2; any other combination uses 3 and 4. With 21 and 24
// pupils the mean is 22.5 and the result 22.
int TKursUebersGrid::KursTeilnehmer(const TKWKurs* k) const
{
    const AktSemesterSet s = FShowForJahrg;
    int von = 3, bis = 4;
    if (s == AktSemesterSet{as111} || s == AktSemesterSet{as121})
        von = bis = 1;
    else if (s == AktSemesterSet{as112} || s == AktSemesterSet{as122})
        von = bis = 2;
    else if (s == AktSemesterSet{as131})
        von = bis = 3;
    else if (s == AktSemesterSet{as132})
        von = bis = 4;
    else if (s == AktSemesterSet{as111, as112} || s == AktSemesterSet{as121, as122})
        von = 1, bis = 2;
    double summe = 0;
    for (int h = von; h <= bis; ++h)
        summe += k->anzSchueler[h];
    return gerundet(summe / (bis - von + 1));
}

// The tilde marks the line break: zelleSetzen turns it into a new line and Refill splits there to
// measure the parts. A course without a teacher shows two dashes.
QString TKursUebersGrid::KursText(const TKWKurs* k) const
{
    if (FDarstellCombo && FDarstellCombo->currentIndex() > 0)
        return k->kuerzel + QLatin1Char('~') + (k->Lehrer ? k->Lehrer->kuerzel : QStringLiteral("--")) + QLatin1Char(' ')
            + QString::number(KursTeilnehmer(k));
    return k->kuerzel;
}

QString TKursUebersGrid::LeistenText(const TKWLeiste* l)
{
    return l ? QStringLiteral("%1:%2").arg(l->kuerzel, l->beschr) : QStringLiteral("keine Leiste");
}

// Returns an invalid colour when no limit is set or the limit is reached, and zelleSetzen then
// leaves the background alone. Below it the red deepens with the shortage: 5 of 10 gives 127.5,
// rounded to 128, and thus (255, 128, 128); no participants give pure red.
QColor TKursUebersGrid::Unterbelegung(const TKWKurs* k) const
{
    const int n = KursTeilnehmer(k);
    if (FBelegungsgrenze <= 0 || n >= FBelegungsgrenze)
        return {};
    const int g = gerundet(255.0 * n / FBelegungsgrenze);
    return QColor(255, g, g);
}

// Sets the entry in m_kurse and the visible item together, so that KursIn and the display agree.
// The table takes ownership of the item and deletes the one it replaces.
void TKursUebersGrid::zelleSetzen(int row, int col, TKWKurs* k)
{
    auto& zeile = m_kurse[std::size_t(row)];
    if (int(zeile.size()) <= col)
        zeile.resize(std::size_t(col) + 1, nullptr);
    zeile[std::size_t(col)] = k;
    auto* item = new QTableWidgetItem(KursText(k).replace(QLatin1Char('~'), QLatin1Char('\n')));
    if (const QColor c = Unterbelegung(k); c.isValid())
        item->setBackground(c);
    setItem(row, col, item);
}

// Inside alsEinheit the model is only partly changed, so the rebuild is left out there; alsEinheit
// does it once at the end.
void TKursUebersGrid::UpdateKW()
{
    if (m_einheit == 0)
        Refill();
}

// Sorts the running courses by bar number, measures the texts, lays out the rows in the three
// lists and only then creates the items. Without a planner the table and the lists end up empty.
void TKursUebersGrid::Refill()
{
    ++m_neuaufbauten;
    TKW* p = kw();
    if (!p) {
        clear();
        setRowCount(0);
        m_kurse.clear();
        m_zeilenLeiste.clear();
        m_zeileMitLeiste.clear();
        return;
    }
    const AktSemesterSet s = FShowForJahrg;
    // The earliest year group in the set decides which bars form the rows: EPh before QPh1, and
    // QPh2 if neither is present. index selects which of a course's two bar assignments is read, 1
    // for EPh and QPh1, 2 for QPh2.
    TJahrgangsstufe stufe = jgsQPh2;
    int index = 2;
    if (hat(s, as111) || hat(s, as112))
        stufe = jgsEPh, index = 1;
    else if (hat(s, as121) || hat(s, as122))
        stufe = jgsQPh1, index = 1;
    // Slot 0 takes the courses without a bar, slots 1 to 30 those of the bar with that number.
    std::vector<std::vector<TKWKurs*>> listen(31);
    for (TKWKurs* k : p->kursliste) {
        // A course is shown if it runs in at least one selected half-year. One with anfang 2 and
        // ende 3 appears for as122 and as131, but not for as121 or as132. EPh courses are tested
        // only against as111 and as112, so the same numbers in the other years do not mix with
        // them.
        const bool laeuft = k->elfer ? (hat(s, as111) && k->anfang == 1) || (hat(s, as112) && k->ende == 2)
                                     : (hat(s, as121) && k->anfang == 1) || (hat(s, as122) && k->anfang <= 2 && 2 <= k->ende)
                || (hat(s, as131) && k->anfang <= 3 && 3 <= k->ende) || (hat(s, as132) && k->ende >= 4);
        if (!laeuft)
            continue;
        TKWLeiste* l = k->GetLeiste(index);
        // The clamp keeps an unexpected bar number from reaching outside the vector.
        listen[std::size_t(l ? std::clamp(l->Nummer(), 0, 30) : 0)].push_back(k);
    }
    const QFontMetrics fm(font());
    // All course columns share one width, that of the widest line of text plus 4, and at least 20.
    int breite = 20;
    for (const auto& liste : listen)
        for (const TKWKurs* k : liste)
            for (const QString& teil : KursText(k).split(QLatin1Char('~')))
                breite = std::max(breite, fm.horizontalAdvance(teil) + 4);
    int breite0 = fm.horizontalAdvance(LeistenText(nullptr)) + 10;
    for (const TKWLeiste* l : p->leistenliste)
        if (l->jahrg == stufe)
            breite0 = std::max(breite0, fm.horizontalAdvance(LeistenText(l)) + 10);
    const int hoehe = FDarstellCombo && FDarstellCombo->currentIndex() == 1 ? 36 : 18;
    // As many columns as fit beside the label, but at least two. A viewport of 645 with a label of
    // 120 and a width of 80 leaves 520, which is room for 6.
    const int spalten = std::max(2, (viewport()->width() - breite0 - 5) / breite);
    // Must be read before clear(), which resets the model and with it the current cell.
    const int altR = currentRow(), altC = currentColumn();

    clear();
    m_kurse.clear();
    m_zeilenLeiste.clear();
    m_zeileMitLeiste.clear();
    setColumnCount(spalten + 1);
    setColumnWidth(0, breite0);
    for (int c = 1; c <= spalten; ++c)
        setColumnWidth(c, breite);
    auto neueZeile = [&](TKWLeiste* l, bool mitLeiste) {
        m_kurse.emplace_back();
        m_zeilenLeiste.push_back(l);
        m_zeileMitLeiste.push_back(mitLeiste);
    };
    // Writes the courses of one bar from column 1 on and continues in a further row with the same
    // bar when the columns are used up: 7 courses in 5 columns give rows of 5 and 2. The first row
    // is made even without courses, so an empty bar is still a target for drops.
    auto zeilenFuellen = [&](TKWLeiste* l, bool mitLeiste, const std::vector<TKWKurs*>& kurse) {
        neueZeile(l, mitLeiste);
        int col = 1;
        for (std::size_t i = 0; i < kurse.size(); ++i) {
            if (col > spalten) {
                neueZeile(l, mitLeiste);
                col = 1;
            }
            m_kurse.back().resize(std::size_t(spalten) + 1, nullptr);
            m_kurse.back()[std::size_t(col++)] = kurse[i];
        }
    };
    // Bars appear by ascending number; numbers without a bar in this year group get no row.
    for (int nr = 1; nr <= 30; ++nr)
        if (TKWLeiste* l = p->leistenliste.FindLeisteJahrgNummer(stufe, nr))
            zeilenFuellen(l, true, listen[std::size_t(nr)]);
    // The row for courses without a bar comes last and is there even when empty, so that a course
    // can be dropped on it.
    zeilenFuellen(nullptr, false, listen[0]);
    setRowCount(int(m_kurse.size()));
    for (int r = 0; r < rowCount(); ++r) {
        setRowHeight(r, hoehe);
        setItem(r, 0, new QTableWidgetItem(LeistenText(m_zeilenLeiste[std::size_t(r)])));
        // Enabled but not selectable, which keeps the labels out of a selection of courses.
        item(r, 0)->setFlags(Qt::ItemIsEnabled);
        // A copy, because zelleSetzen writes into the same row of m_kurse while this loop runs
        // through it.
        const auto zeile = m_kurse[std::size_t(r)];
        for (int c = 1; c < int(zeile.size()); ++c)
            if (zeile[std::size_t(c)])
                zelleSetzen(r, c, zeile[std::size_t(c)]);
    }
    // The position is restored, not the course: after a move another course may stand in that
    // cell. If the table has become too small, no cell is made current.
    if (altR >= 0 && altR < rowCount() && altC >= 0 && altC < columnCount())
        setCurrentCell(altR, altC);
    // Called directly because the current cell need not have changed although its course or the
    // numbers have.
    zeigeDetails();
    viewport()->update();
}

// Returns each course once, in the order of the selected ranges. If the selection contains no
// course, the course of the current cell is taken, if there is one.
std::vector<TKWKurs*> TKursUebersGrid::SelektierteKurse() const
{
    std::vector<TKWKurs*> r;
    std::set<TKWKurs*> gesehen;
    auto dazu = [&](int row, int col) {
        if (TKWKurs* k = KursIn(row, col); k && gesehen.insert(k).second)
            r.push_back(k);
    };
    const auto bereiche = selectedRanges();
    for (const QTableWidgetSelectionRange& b : bereiche)
        for (int row = b.topRow(); row <= b.bottomRow(); ++row)
            for (int col = b.leftColumn(); col <= b.rightColumn(); ++col)
                dazu(row, col);
    if (r.empty())
        dazu(currentRow(), currentColumn());
    return r;
}

void TKursUebersGrid::Arretieren(bool an)
{
    // The list is fetched once before the loop, so a rebuild of the table during the writing does
    // not disturb it.
    for (TKWKurs* k : SelektierteKurse())
        TKWSchreiber::SetDataArretiert(m_dm, *k, an);
    Refill();
}

// Runs schreiben as one unit: either all its writes are committed or database and model both go
// back. The callers fill kurse and wahlen while writing, hence the references; what is listed
// there at the time of a failure is read again. The exception goes on to the caller after that.
void TKursUebersGrid::alsEinheit(std::vector<TKWKurs*>& kurse, std::vector<TKWKursWahl*>& wahlen,
                                  const std::function<void()>& schreiben)
{
    // Counts up for the duration of the writes. The destructor also runs on an exception, and
    // before the catch block, so the count is back down when Refill is called there.
    struct Einheit {
        int& n;
        Einheit(int& z) : n(z) { ++n; }
        ~Einheit() { --n; }
    };
    Transaction tx(m_dm.context().connectionJahrgangDB());
    try {
        Einheit e(m_einheit);
        schreiben();
        tx.commit();
    } catch (...) {
        // Tables and model back to the state before the drop: only what the
        // drop touched is read again.
        tx.rollback();
        // The tables are refreshed after the rollback and before the objects are read again, so
        // that these get the restored values.
        m_dm.KurseTable()->refresh();
        for (TKWKurs* k : kurse)
            TKWSchreiber::KursNeuLesen(m_dm, *k);
        if (!wahlen.empty()) {
            m_dm.SLDTable()->refresh();
            for (TKWKursWahl* w : wahlen)
                TKWSchreiber::WahlNeuLesen(m_dm, *w);
        }
        Refill();
        throw;
    }
    Refill();
}

// Moves the courses to the bar of the row, or hands over null as the bar on a row without one. A
// row outside the table changes nothing.
void TKursUebersGrid::DropAuf(int row, const std::vector<TKWKurs*>& kurse)
{
    TKW* p = kw();
    if (!p || row < 0 || row >= rowCount())
        return;
    TKWLeiste* ziel = LeisteInZeile(row);
    const AktSemesterSet s = FShowForJahrg;
    std::vector<TKWKurs*> beruehrt;
    std::vector<TKWKursWahl*> keine;
    alsEinheit(beruehrt, keine, [&] {
        for (TKWKurs* k : kurse) {
            // Entered before the write, so a course whose own write fails is also read again.
            beruehrt.push_back(k);
            if (hat(s, as111) || hat(s, as112)) {
                TKWSchreiber::SetDataLeiste(m_dm, *k, 1, ziel);
            } else if (hat(s, as121) || hat(s, as122)) {
                TKWSchreiber::SetDataLeiste(m_dm, *k, 1, ziel);
                // With the box checked, a course that runs beyond half-year 2 also moves to the
                // QPh2 bar of the same number. From a QPh1 bar 7 it goes to QPh2 bar 7 as well; on
                // the row without a bar both assignments get null.
                if (FMitziehenAuf13CB && FMitziehenAuf13CB->isChecked()) {
                    TKWLeiste* l2 = ziel ? p->leistenliste.FindLeisteJahrgNummer(jgsQPh2, ziel->Nummer()) : nullptr;
                    // By now the first assignment is already written. The exception makes
                    // alsEinheit undo it, together with the courses moved before it in this drop.
                    if (ziel && !l2 && k->ende > 2)
                        throw Exception(QStringLiteral("Keine passende Leiste in der QPhase2 gefunden"));
                    if (k->ende > 2)
                        TKWSchreiber::SetDataLeiste(m_dm, *k, 2, l2);
                }
            } else {
                TKWSchreiber::SetDataLeiste(m_dm, *k, 2, ziel);
            }
        }
    });
}

// Carries out the drop according to dragModus, which also tells the real type behind the void
// pointers; source and mode must therefore match. Courses need only a valid row, whereas choices
// and bars need a course in the cell and otherwise change nothing.
void TKursUebersGrid::DragDrop(int row, int col)
{
    if (!kw() || row < 0 || row >= rowCount())
        return;
    // A copy, so the loops do not depend on dragObj staying unchanged during the writing.
    const std::vector<void*> obj = m_dm.dragObj;
    TKWKurs* kurs = KursIn(row, col);
    std::vector<TKWKurs*> beruehrt;
    std::vector<TKWKursWahl*> wahlen;
    switch (m_dm.dragModus) {
    case dmKurs: {
        std::vector<TKWKurs*> kurse;
        for (void* o : obj)
            kurse.push_back(static_cast<TKWKurs*>(o));
        DropAuf(row, kurse);
        break;
    }
    case dmWahl:
        if (kurs)
            alsEinheit(beruehrt, wahlen, [&] {
                for (void* o : obj) {
                    // Entered before the write, so that the choice that fails is among those read
                    // again.
                    wahlen.push_back(static_cast<TKWKursWahl*>(o));
                    TKWSchreiber::SetDataKurs(m_dm, *wahlen.back(), kurs);
                }
            });
        break;
    case dmLeiste:
        if (kurs && !obj.empty()) {
            auto* l = static_cast<TKWLeiste*>(obj.front());
            beruehrt.push_back(kurs);
            // Only the first bar dragged counts. Its year group decides the assignment: a QPh2 bar
            // becomes the second, any other the first.
            alsEinheit(beruehrt, wahlen, [&] { TKWSchreiber::SetDataLeiste(m_dm, *kurs, l->jahrg == jgsQPh2 ? 2 : 1, l); });
        }
        break;
    case dmSonst:
        break;
    }
    // Not reached when a write throws, so receivers hear only of drops that ran through, including
    // those that changed nothing.
    emit DragDropped(row, col);
}

void TKursUebersGrid::zeigeDetails()
{
    // All entries start empty, so a cell without a course or the multiple selection clears the
    // display.
    m_status = QStringList(11, QString());
    TKWKurs* k = KursIn(currentRow(), currentColumn());
    const bool bereich = FMehrfach && FMehrfach->isChecked();
    if (k && !bereich) {
        m_status[0] = k->kuerzel;
        m_status[1] = FachKennzArtText(k->fach, k->kennz, k->art);
        m_status[2] = k->Lehrer ? k->Lehrer->kuerzel : QString();
        m_status[3] = QString::number(k->anfang);
        m_status[4] = QString::number(k->ende);
        m_status[5] = QStringLiteral("Teiln:%1,%2,%3,%4").arg(k->anzSchueler[1]).arg(k->anzSchueler[2]).arg(k->anzSchueler[3]).arg(k->anzSchueler[4]);
        const KursTypenSet tf = k->TypFilter();
        auto kt = [](KursTypen t) { return QString::fromUtf8(KursTypenKurzText[std::size_t(t)]); };
        // Each of these fields has room for one type; if both of a pair are present, the first one
        // tested is shown.
        if (tf.contains(ktLK) || tf.contains(ktENiv))
            m_status[6] = kt(tf.contains(ktLK) ? ktLK : ktENiv);
        if (tf.contains(ktP3))
            m_status[7] = kt(ktP3);
        if (tf.contains(ktP4) || tf.contains(ktGNiv3))
            m_status[8] = kt(tf.contains(ktP4) ? ktP4 : ktGNiv3);
        if (tf.contains(ktGK) || tf.contains(ktGNiv2))
            m_status[9] = kt(tf.contains(ktGK) ? ktGK : ktGNiv2);
    }
    if (FStatusBar) {
        const auto labels = FStatusBar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        // Bounded by both lists, so a bar with fewer labels is simply filled as far as it goes.
        for (int i = 0; i < labels.size() && i < m_status.size(); ++i)
            labels[i]->setText(m_status[i]);
    }
}

void TKursUebersGrid::mousePressEvent(QMouseEvent* e)
{
    // The base class goes first, because SelektierteKurse below must already see the selection
    // made by this press.
    QTableWidget::mousePressEvent(e);
    m_ziehbereit = false;
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (FMehrfach && FMehrfach->isChecked() && idx.column() != 0)
        return; // the mouse extends the selection
    m_ziehbereit = e->button() == Qt::LeftButton && !SelektierteKurse().empty();
    m_druck = e->position().toPoint();
}

void TKursUebersGrid::mouseMoveEvent(QMouseEvent* e)
{
    // Until the mouse has moved far enough with the button down, the movement stays with the base
    // class, so a slightly shaky click starts no drag.
    if (!m_ziehbereit || !(e->buttons() & Qt::LeftButton)
        || (e->position().toPoint() - m_druck).manhattanLength() < QApplication::startDragDistance()) {
        QTableWidget::mouseMoveEvent(e);
        return;
    }
    m_ziehbereit = false;
    const std::vector<TKWKurs*> kurse = SelektierteKurse();
    // Mode and objects must be in place before exec, which returns only after the drop has been
    // handled.
    m_dm.dragModus = dmKurs;
    // The pointers are stored as they are; DragDrop casts them back to the same type.
    m_dm.dragObj.assign(kurse.begin(), kurse.end());
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    // The data is empty, as the courses travel in dragObj and the type serves only as a label.
    mime->setData(QString::fromLatin1(KurseMime), QByteArray());
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void TKursUebersGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableWidget::mouseDoubleClickEvent(e);
    // A handler set from outside replaces the opening of the course altogether.
    if (OnDblClick) {
        OnDblClick();
        return;
    }
    // A bar label takes no selection: a double click there opens nothing.
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (idx.row() != currentRow() || idx.column() != currentColumn())
        return;
    if (TKWKurs* k = KursIn(currentRow(), currentColumn()))
        m_dm.ShowKurs(k->kuerzel);
}

namespace {

// Only controls of the planner windows of this program are sources.
bool vonPlanerFenster(const QDropEvent* e) { return TGeneralKWDlg::VonPlanerFenster(e->source()); }

} // namespace

void TKursUebersGrid::dragEnterEvent(QDragEnterEvent* e)
{
    if (vonPlanerFenster(e))
        e->acceptProposedAction();
}

void TKursUebersGrid::dragMoveEvent(QDragMoveEvent* e)
{
    if (vonPlanerFenster(e))
        e->acceptProposedAction();
}

void TKursUebersGrid::dropEvent(QDropEvent* e)
{
    // The base class is not called, so the table moves no items itself; the change shows through
    // the Refill after the write.
    if (!vonPlanerFenster(e))
        return;
    e->acceptProposedAction();
    const QPoint pos = e->position().toPoint();
    try {
        // Outside the cells rowAt and columnAt return -1, which DragDrop and KursIn reject.
        DragDrop(rowAt(pos.y()), columnAt(pos.x()));
    } catch (const Exception& x) {
        // Exceptions must not leave an event handler of Qt, so the message is shown here.
        // alsEinheit has already restored data and table by then.
        QMessageBox::critical(this, QStringLiteral("Fehler"), x.message());
    }
}

void TKursUebersGrid::resizeEvent(QResizeEvent* e)
{
    QTableWidget::resizeEvent(e);
    // The number of columns depends on the width of the viewport, so a new size needs a new
    // layout.
    Refill();
}

} // namespace orvik
