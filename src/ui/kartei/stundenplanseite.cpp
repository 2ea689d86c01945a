/*
 * Computes a pupil's weekly timetable on request and shows it in a table, with the undated courses
 * listed below. One report object does the work for both screen and print: Berechnen() gives it
 * the half-year and the pupil, then copies its cells into the grid, and Drucken() computes again
 * and adds the heading data. The result widgets stay hidden until a computation succeeds and are
 * hidden again when the pupil changes. The checked radio button is the only record of the chosen
 * half-year.
 */
#include "ui/kartei/stundenplanseite.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "reports/schuelerstundenplanreport.h"
#include "ui/kartei/karteinotenkontext.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

// The index is also the button id in HalbjahrKnoepfe, so the order here fixes what Halbjahr()
// returns: 0 is EPh.1 and 5 is Sem. 4.
const char* const TStundenplanSeite::HalbjahrTexte[6] = {"EPh.1", "EPh.2", "Sem. 1", "Sem. 2", "Sem. 3", "Sem. 4"};

namespace {

// The hourglass while it lives, also on failure.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    // Not copyable, because each copy would restore the cursor once more and take away an override
    // it had not set.
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

} // namespace

TStundenplanSeite::TStundenplanSeite(TKarteiNotenKontext& kontext, QWidget* parent) : TKarteiNotenSeite(kontext, parent)
{
    setObjectName(QStringLiteral("tsStundenplan"));
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    HalbjahrGruppe = new QGroupBox(QStringLiteral("Stundenplan für Semester"), this);
    HalbjahrGruppe->setObjectName(QStringLiteral("HalbjahrGruppe"));
    auto* hl = new QHBoxLayout(HalbjahrGruppe);
    HalbjahrKnoepfe = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QLatin1String(HalbjahrTexte[i]), HalbjahrGruppe);
        HalbjahrKnoepfe->addButton(r, i);
        hl->addWidget(r);
    }
    oben->addWidget(HalbjahrGruppe);
    BerechnenButton = new QPushButton(QStringLiteral("&Stundenplan berechnen"), this);
    BerechnenButton->setObjectName(QStringLiteral("BerechnenButton"));
    DruckenButton = new QPushButton(QStringLiteral("&Drucken"), this);
    DruckenButton->setObjectName(QStringLiteral("DruckenButton"));
    connect(BerechnenButton, &QPushButton::clicked, this, [this] { aktion([this] { Berechnen(); }); });
    connect(DruckenButton, &QPushButton::clicked, this, [this] { aktion([this] { Drucken(); }); });
    oben->addWidget(BerechnenButton);
    oben->addWidget(DruckenButton);
    oben->addStretch();
    haupt->addLayout(oben);

    Grid = new QTableWidget(2, TSchuelerStundenplanReport::Spalten, this);
    Grid->setObjectName(QStringLiteral("StundenplanGrid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setWordWrap(true);
    // Row 0 holds the headings in place of the hidden header. Column 0 stays blank, so column c
    // takes weekday c - 1.
    for (int c = 0; c < TSchuelerStundenplanReport::Spalten; ++c)
        Grid->setItem(0, c, new QTableWidgetItem(c ? QString::fromUtf8(TSchuelerStundenplanReport::Wochentage[c - 1]) : QString()));
    haupt->addWidget(Grid, 1);
    auto* unten = new QHBoxLayout;
    NichtDatiertLabel = new QLabel(QStringLiteral("nicht datierte Kurse:"), this);
    NichtDatiertListe = new QLabel(this);
    NichtDatiertListe->setObjectName(QStringLiteral("NichtDatiertListe"));
    NichtDatiertListe->setWordWrap(true);
    unten->addWidget(NichtDatiertLabel);
    unten->addWidget(NichtDatiertListe, 1);
    haupt->addLayout(unten);
    zeigen(false);
    ZeitpunktGeaendert();
}

// Defined here, where the report type is complete, as the unique_ptr in the header sees only a
// forward declaration.
TStundenplanSeite::~TStundenplanSeite() = default;

// Creates the report on first use and keeps it, so that Drucken() works on the same object that
// Berechnen() filled.
TSchuelerStundenplanReport& TStundenplanSeite::Report()
{
    if (!m_report)
        m_report = std::make_unique<TSchuelerStundenplanReport>(dm().context().connectionJahrgangDB());
    return *m_report;
}

int TStundenplanSeite::Halbjahr() const { return HalbjahrKnoepfe->checkedId(); }

// An index from 0 to 5 checks that button; any other value clears the choice, after which
// Halbjahr() gives -1.
void TStundenplanSeite::setHalbjahr(int index)
{
    if (index >= 0 && index < 6) {
        HalbjahrKnoepfe->button(index)->setChecked(true);
        return;
    }
    // none: the group lets go of its checked button only when not exclusive
    HalbjahrKnoepfe->setExclusive(false);
    for (QAbstractButton* b : HalbjahrKnoepfe->buttons())
        b->setChecked(false);
    // Exclusive mode must come back, or several half-years could be checked at once.
    HalbjahrKnoepfe->setExclusive(true);
}

// Replaces whatever the user had chosen: the first half-year from AktSem() 1 on, otherwise none.
void TStundenplanSeite::ZeitpunktGeaendert()
{
    if (kontext().AktSem() >= 1)
        setHalbjahr(0);
    else
        setHalbjahr(-1);
}

void TStundenplanSeite::SchuelerGeaendert(const Field* field)
{
    // a new pupil's timetable must be computed again
    if (!field)
        zeigen(false);
}

void TStundenplanSeite::zeigen(bool an)
{
    Grid->setVisible(an);
    NichtDatiertLabel->setVisible(an);
    NichtDatiertListe->setVisible(an);
}

// On either failure the grid keeps its content and its visibility; only a successful run shows it.
bool TStundenplanSeite::Berechnen()
{
    Dataset& s = schueler();
    if (!s.isActive() || s.isEmpty())
        return false;
    // Set after the check for a pupil, so the cursor changes only for real work and is restored on
    // both returns below.
    const Sanduhr sanduhr;
    TSchuelerStundenplanReport& r = Report();
    r.HalbjahrWaehlen(Halbjahr());
    if (!r.Berechnen(s.value(QStringLiteral("SchuelerNr")).toString()))
        return false;
    Grid->setRowCount(r.Zeilen());
    // Starts at 1 to leave the weekday headings in row 0 untouched.
    for (int z = 1; z < r.Zeilen(); ++z)
        for (int c = 0; c < TSchuelerStundenplanReport::Spalten; ++c) {
            // The report separates lines in a cell with character 13, which becomes a line feed
            // for display. The unchanged text is kept under UserRole. The table owns the new item
            // and deletes the one it replaces.
            auto* item = new QTableWidgetItem(QString(r.Zelle(c, z)).replace(QChar(13), QLatin1Char('\n')));
            item->setData(Qt::UserRole, r.Zelle(c, z));
            Grid->setItem(z, c, item);
        }
    Grid->resizeRowsToContents();
    NichtDatiertListe->setText(r.NichtDatierteKurse);
    zeigen(true);
    return true;
}

void TStundenplanSeite::Drucken()
{
    // Computes again before printing, since another half-year may have been checked after the grid
    // was filled.
    Berechnen();
    TSchuelerStundenplanReport& r = Report();
    Dataset& s = schueler();
    r.Vorname = s.isEmpty() ? QString() : s.value(QStringLiteral("Vorname")).toString();
    r.Nachname = s.isEmpty() ? QString() : s.value(QStringLiteral("Nachname")).toString();
    const int h = Halbjahr();
    // With no half-year checked the index is -1, which must not reach the array.
    r.HalbjahrText = h >= 0 ? QLatin1String(HalbjahrTexte[h]) : QString();
    r.Heute = kontext().Heute();
    r.Zeitpunkt = kontext().AktZP();
    r.Jahrgang = dm().context().AktJahrgang();
    r.Drucken();
}

// Uses a report of its own that lives only for this call, independent of the timetable page. Date,
// time point and year group must be set before Drucken().
void SchulbescheinigungDrucken(TKarteiNotenKontext& kontext)
{
    TDM& dm = kontext.dm();
    TSchulbescheinigungReport r(dm.SchuelerTable());
    r.Heute = kontext.Heute();
    r.Zeitpunkt = kontext.AktZP();
    r.Jahrgang = dm.context().AktJahrgang();
    r.Drucken();
}

} // namespace orvik
