/*
 * Lets the user mark the first and last exam slot in two grids that show the same list, and prints
 * the results between them. A date typed above a grid only moves that grid's current row; the
 * rows, not the dates, decide what is printed. Row r of either grid is entry r of m_termine, which
 * is read once at construction and not changed afterwards. The searches rely on this list
 * ascending by day.
 */
#include "ui/pruefungslisten/mdlergebnissedlg.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/pruefungslisten/schuelerauswahl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace orvik {

namespace {

// Makes one read-only row per slot in the order of the list. Callers use the row number as an
// index into m_termine, so the grid must not be sorted or have rows inserted.
QTableWidget* terminGrid(const std::vector<TmdlErgebnisseReport::Termin>& termine, QWidget* parent)
{
    auto* g = new QTableWidget(int(termine.size()), 2, parent);
    g->setHorizontalHeaderLabels({QStringLiteral("Tag"), QStringLiteral("Zeit")});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    for (int r = 0; r < int(termine.size()); ++r) {
        g->setItem(r, 0, new QTableWidgetItem(termine[size_t(r)].tag.toString(QStringLiteral("dd.MM.yyyy"))));
        g->setItem(r, 1, new QTableWidgetItem(termine[size_t(r)].zeit.toString(QStringLiteral("hh:mm"))));
    }
    return g;
}

// the typed date ("dd/mm/yyyy" or "dd.mm.yyyy"); invalid while incomplete
QDate getippt(const QString& text)
{
    // The input mask writes slashes while the parser expects dots: "05/03/2024" becomes
    // "05.03.2024". A half-typed date such as "05/0" does not fit the format and yields an invalid
    // date, which the searches ignore.
    QString t = text;
    t.replace(u'/', u'.');
    return QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TmdlErgebnisseDlg::TmdlErgebnisseDlg(TDM& dm, int planTyp, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_planTyp(planTyp),
      m_termine(TmdlErgebnisseReport::Termine(dm.context().connectionJahrgangDB(), planTyp))
{
    setObjectName(QStringLiteral("mdlErgebnisseDlg"));
    setWindowTitle(QStringLiteral("Tagesabschluß"));
    auto* layout = new QGridLayout(this);
    // Written with slashes so that it fits the input mask of the two search fields.
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    BeginnSuche = new QLineEdit(this);
    BeginnSuche->setObjectName(QStringLiteral("BeginnSuche"));
    EndeSuche = new QLineEdit(this);
    EndeSuche->setObjectName(QStringLiteral("EndeSuche"));
    for (QLineEdit* e : {BeginnSuche, EndeSuche})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    BeginnGrid = terminGrid(m_termine, this);
    BeginnGrid->setObjectName(QStringLiteral("BeginnGrid"));
    EndeGrid = terminGrid(m_termine, this);
    EndeGrid->setObjectName(QStringLiteral("EndeGrid"));
    // Marks the whole list, first to last slot. Without slots the current row stays -1, which the
    // methods below test for.
    if (!m_termine.empty()) {
        BeginnGrid->setCurrentCell(0, 0);
        EndeGrid->setCurrentCell(int(m_termine.size()) - 1, 0);
    }
    layout->addWidget(new QLabel(QStringLiteral("Beginn:"), this), 0, 0);
    layout->addWidget(BeginnSuche, 1, 0);
    layout->addWidget(BeginnGrid, 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("Ende:"), this), 0, 1);
    layout->addWidget(EndeSuche, 1, 1);
    layout->addWidget(EndeGrid, 2, 1);
    Auswahl = new TListenSchuelerAuswahl(dm.SchuelerTable(), this);
    layout->addWidget(Auswahl->AlleSchuelerButton, 3, 0);
    layout->addWidget(Auswahl->EinSchuelerButton, 4, 0);
    layout->addWidget(Auswahl->EinSchuelerLookup, 4, 1);
    auto* hinweis = new QLabel(QStringLiteral("Es werden alle Schüler berücksichtigt, die innerhalb des angegebenen "
                                              "Zeitraums mündlich geprüft wurden."),
                               this);
    hinweis->setWordWrap(true);
    layout->addWidget(hinweis, 5, 0, 1, 2);
    Fortschritt = new QProgressBar(this);
    // An empty range makes Qt show a busy bar without a percentage, since no step count is known
    // here.
    Fortschritt->setRange(0, 0);
    Fortschritt->hide();
    layout->addWidget(Fortschritt, 6, 0, 1, 2);
    auto* knoepfe = new QHBoxLayout;
    ReportBitBtn1 = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    ReportBitBtn1->setObjectName(QStringLiteral("ReportBitBtn1"));
    // The slot list does not change later, so the button needs no further update.
    ReportBitBtn1->setEnabled(!m_termine.empty());
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    knoepfe->addStretch();
    knoepfe->addWidget(ReportBitBtn1);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe, 7, 0, 1, 2);
    connect(BeginnSuche, &QLineEdit::textChanged, this, &TmdlErgebnisseDlg::beginnSuchen);
    connect(EndeSuche, &QLineEdit::textChanged, this, &TmdlErgebnisseDlg::endeSuchen);
    connect(ReportBitBtn1, &QPushButton::clicked, this, &TmdlErgebnisseDlg::ReportErzeugen);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    // Set after the signals are connected, so that textChanged runs both searches and moves the
    // rows from the full span to today. Placed before the connects, it would leave the full span
    // marked.
    BeginnSuche->setText(heute);
    EndeSuche->setText(heute);
}

void TmdlErgebnisseDlg::beginnSuchen(const QString& text)
{
    // the first slot on or after the typed day
    const QDate d = getippt(text);
    if (!d.isValid() || m_termine.empty())
        return;
    // Stops at the last row even if that day is earlier, so a row is always set. With slots on the
    // 3rd, 5th, 5th and 7th, typing the 5th gives row 1, the first slot of that day; typing the
    // 8th gives row 3.
    int r = 0;
    while (r < int(m_termine.size()) - 1 && m_termine[size_t(r)].tag < d)
        ++r;
    BeginnGrid->setCurrentCell(r, 0);
}

void TmdlErgebnisseDlg::endeSuchen(const QString& text)
{
    // the last slot on or before the typed day
    const QDate d = getippt(text);
    if (!d.isValid() || m_termine.empty())
        return;
    // The mirror of beginnSuchen, walking back from the end. With the same four slots, typing the
    // 5th gives row 2, the last slot of that day, and typing the 1st stops at row 0.
    int r = int(m_termine.size()) - 1;
    while (r > 0 && m_termine[size_t(r)].tag > d)
        --r;
    EndeGrid->setCurrentCell(r, 0);
}

QString TmdlErgebnisseDlg::Unten() const
{
    const int r = BeginnGrid->currentRow();
    // Two blanks sort before digits. Compared as text, a slot key K gives the lower bound "K  ",
    // which lies before "K01", so entries that extend the key of the first slot fall inside the
    // span.
    return r < 0 ? QString() : m_termine[size_t(r)].tagZeitRaum + QStringLiteral("  ");
}

QString TmdlErgebnisseDlg::Oben() const
{
    const int r = EndeGrid->currentRow();
    // The counterpart of Unten: "K99" is not less than any key K followed by two digits, so the
    // last slot is included as a whole.
    return r < 0 ? QString() : m_termine[size_t(r)].tagZeitRaum + QStringLiteral("99");
}

QString TmdlErgebnisseDlg::BeginnText() const
{
    const int r = BeginnGrid->currentRow();
    // Taken from the cells, so the report gets the same wording as the grid, for example
    // "05.03.2024 08:30".
    return r < 0 ? QString() : BeginnGrid->item(r, 0)->text() + u' ' + BeginnGrid->item(r, 1)->text();
}

QString TmdlErgebnisseDlg::EndeText() const
{
    const int r = EndeGrid->currentRow();
    return r < 0 ? QString() : EndeGrid->item(r, 0)->text() + u' ' + EndeGrid->item(r, 1)->text();
}

void TmdlErgebnisseDlg::ReportErzeugen()
{
    // The button is disabled only for an empty slot list. An unusable pupil choice is caught here,
    // and the method then returns without a message.
    if (BeginnGrid->currentRow() < 0 || EndeGrid->currentRow() < 0 || !Auswahl->Gueltig())
        return;
    Fortschritt->show();
    // Hides the bar in its destructor, so it also disappears if the report throws.
    struct Weg {
        QProgressBar* b;
        ~Weg() { b->hide(); }
    } weg{Fortschritt};
    TmdlErgebnisseReport report(m_dm.context().connectionJahrgangDB(), SchuelerImFilter(m_dm.context()));
    // The bounds and the texts are all strings, so a swapped pair would still compile. The order
    // is lower bound, pupil, end text, upper bound, begin text.
    report.DruckeListe(m_planTyp, Unten(), Auswahl->SchuelerNr(), EndeText(), Oben(), BeginnText());
}

} // namespace orvik
