/*
 * Counts the plan's exams and bundles and shows totals, placed and unplaced numbers and an average
 * value in a read-only grid. The constructor does all the work: one pass over the exams, one over
 * the bundles, then the formatting. It doesn't keep the plan, so the figures are a snapshot of the
 * moment the dialog was built.
 */
#include "ui/exams/ppstatistikdlg.h"

#include "exams/pplan.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

TPPStatistikDlg::TPPStatistikDlg(const TPPlan& plan, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Statistik"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    SchuelerAnzahlLabel = new QLabel(this);
    GesamtwertungLabel = new QLabel(this);
    form->addRow(QStringLiteral("Anzahl der Schülerinnen und Schüler:"), SchuelerAnzahlLabel);
    form->addRow(QStringLiteral("Gesamtwertung des Planes:"), GesamtwertungLabel);
    layout->addLayout(form);
    // Both headers are hidden, so row 0 carries the column titles and the five result rows start
    // at 1.
    Grid = new QTableWidget(6, 5, this);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    layout->addWidget(Grid);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);

    struct Zeile {
        int anzahl = 0, gesetzt = 0;
        double summe = 0;
    };
    Zeile z[5];  // exams, bundles, 1-, 2-, 3-exam bundles
    for (int i = 0; i < plan.pruefungenliste.Count(); ++i) {
        const TPPPruefung* p = plan.pruefungenliste[i];
        ++z[0].anzahl;
        // Each placed exam adds the value of its whole bundle: a two-exam bundle worth 30 adds 60
        // to the exam row, but 30 to each of its bundle rows.
        if (p->IstGesetzt() && p->verbund) {
            ++z[0].gesetzt;
            z[0].summe += double(p->verbund->WertungAnAktPos());
        }
    }
    double gesamt = 0;
    for (int i = 0; i < plan.verbindungenliste.Count(); ++i) {
        const TPPVerbund* v = plan.verbindungenliste[i];
        const int m = v->Mehrfach();
        // A bundle counts once among all bundles and once in the row for its size: size 2 goes to
        // z[1] and z[3]. Mehrfach must lie between 1 and 3 to fit the five rows.
        for (Zeile* zz : {&z[1], &z[1 + m]}) {
            ++zz->anzahl;
            if (v->IstGesetzt()) {
                ++zz->gesetzt;
                zz->summe += double(v->WertungAnAktPos());
            }
        }
        if (v->IstGesetzt())
            gesamt += double(v->WertungAnAktPos());
    }
    const QString spalten[] = {QString(), QStringLiteral("Anzahl"), QStringLiteral("gesetzt"), QStringLiteral("ungesetzt"),
                               QStringLiteral("durchschn. Wertung")};
    const QString zeilen[] = {QStringLiteral("Prüfungen"), QStringLiteral("Verbünde"), QStringLiteral("1-er Prüfungen"),
                              QStringLiteral("2-er Prüfungen"), QStringLiteral("3-er Prüfungen")};
    for (int c = 0; c < 5; ++c)
        Grid->setItem(0, c, new QTableWidgetItem(spalten[c]));
    for (int r = 0; r < 5; ++r) {
        const Zeile& s = z[r];
        // The sum holds placed items only, but the divisor counts unplaced ones too: 4 items with
        // 2 placed at 100 each give 50.00. An empty row shows 0.00 instead of dividing by zero.
        const double schnitt = s.anzahl ? s.summe / s.anzahl : 0.0;
        const QString werte[] = {zeilen[r], QString::asprintf("%3d", s.anzahl), QString::asprintf("%3d", s.gesetzt),
                                 QString::asprintf("%3d", s.anzahl - s.gesetzt), QString::asprintf("%4.2f", schnitt)};
        for (int c = 0; c < 5; ++c)
            Grid->setItem(r + 1, c, new QTableWidgetItem(werte[c]));
    }
    SchuelerAnzahlLabel->setText(QString::number(plan.schuelerliste.Count()));
    GesamtwertungLabel->setText(QString::asprintf("%5.0f", gesamt));
    Grid->resizeColumnsToContents();
}

} // namespace orvik
