/*
 * Gathers the options for the performance overview of one class and runs the report with a
 * progress bar. The constructor reads the class names from the database once and keeps them in
 * Klassen, parallel to the visible list. ReportErzeugen refuses to start without a chosen class,
 * then turns the controls into sets and a number for the report. Whatever way the report ends, the
 * progress bar is hidden again.
 */
#include "ui/ephase/leistg11uebersdlg.h"

#include "data/abiquery.h"
#include "data/dm.h"
#include "domain/abitypes.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fortschrittanzeige.h"
#include "reports/leistg11uebersreport.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/ephase/wahlfilter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

// `aktSem` only decides which half-year is preselected: 2 still gives EPh.1, 3 gives EPh.2.
// `ab2018` is stored and passed on to the report unchanged.
TLeistg11UebersDlg::TLeistg11UebersDlg(TDM& dm, int aktSem, bool ab2018, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_ab2018(ab2018)
{
    setObjectName(QStringLiteral("Leistg11UebersDlg"));
    setWindowTitle(QStringLiteral("Leistungsübersicht Einführungsphase drucken"));
    auto* layout = new QGridLayout(this);

    auto* sem = new QGroupBox(QStringLiteral("Zusammenstellung für"), this);
    auto* sl = new QVBoxLayout(sem);
    Sem1RB = new QRadioButton(QStringLiteral("EPh.1"), sem);
    Sem2RB = new QRadioButton(QStringLiteral("EPh.2"), sem);
    EpochalRB = new QRadioButton(QStringLiteral("EPh.2 + Epochalfächer"), sem);
    for (QRadioButton* r : {Sem1RB, Sem2RB, EpochalRB})
        sl->addWidget(r);
    (aktSem > 2 ? Sem2RB : Sem1RB)->setChecked(true);
    layout->addWidget(sem, 0, 0);

    auto* fkt = new QGroupBox(QStringLiteral("Funktionen"), this);
    auto* fl = new QVBoxLayout(fkt);
    StillCB = new QCheckBox(QStringLiteral("stille Kurse"), fkt);
    HuckepackCB = new QCheckBox(QStringLiteral("Huckepack"), fkt);
    SporttheorieCB = new QCheckBox(QStringLiteral("Sporttheorie"), fkt);
    WahlfachCB = new QCheckBox(QStringLiteral("Wahlfach"), fkt);
    WahlpflichtfachCB = new QCheckBox(QStringLiteral("Wahlpflichtfach"), fkt);
    for (QCheckBox* c : {StillCB, HuckepackCB, SporttheorieCB, WahlfachCB, WahlpflichtfachCB})
        fl->addWidget(c);
    WahlfachCB->setChecked(true);
    WahlpflichtfachCB->setChecked(true);
    layout->addWidget(fkt, 1, 0);

    auto* arten = new QGroupBox(QStringLiteral("Kurs-Arten"), this);
    auto* al = new QVBoxLayout(arten);
    ProjektCB = new QCheckBox(QStringLiteral("&Projektkurse"), arten);
    FachpraxisCB = new QCheckBox(QStringLiteral("&Fachpraxiskurse"), arten);
    ProjektCB->setChecked(true);
    FachpraxisCB->setChecked(true);
    al->addWidget(ProjektCB);
    al->addWidget(FachpraxisCB);
    layout->addWidget(arten, 2, 0);
    QuerformatCB = new QCheckBox(QStringLiteral("Querformat"), this);
    layout->addWidget(QuerformatCB, 3, 0);

    auto* kl = new QGroupBox(QStringLiteral("Klasse"), this);
    auto* kll = new QVBoxLayout(kl);
    KlasseLB = new QListWidget(kl);
    kll->addWidget(KlasseLB);
    layout->addWidget(kl, 0, 1, 4, 1);
    // Lists the classes of all pupils in the table; the pupil filter comes into play only when the
    // report is built.
    TAbiQuery q(dm.context().connectionJahrgangDB(),
                QStringLiteral("SELECT DISTINCT Klasse11 FROM schueler ORDER BY Klasse11"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString k = q.value(QStringLiteral("Klasse11")).toString();
        // Both lists are filled in step, so a row number of KlasseLB is also the index into
        // Klassen. The prefix is for display only: the row "Klasse: 11a" stands for the plain
        // value "11a".
        Klassen << k;
        KlasseLB->addItem(QStringLiteral("Klasse: ") + k);
    }

    Fortschritt = new QProgressBar(this);
    Fortschritt->hide();
    layout->addWidget(Fortschritt, 4, 0, 1, 2);
    ReportButton = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    layout->addWidget(ReportButton, 5, 1);
    connect(ReportButton, &QPushButton::clicked, this, &TLeistg11UebersDlg::ReportErzeugen);
}

void TLeistg11UebersDlg::ReportErzeugen()
{
    const int zeile = KlasseLB->currentRow();
    // currentRow() is -1 while nothing is chosen.
    if (zeile < 0 || zeile >= Klassen.size()) {
        ShowErrorBox(this, QStringLiteral("Bitte wählen Sie eine Klasse aus"));
        return;
    }
    const QSet<int> ka = KursArtenFilter(ProjektCB, FachpraxisCB);
    const QSet<int> wf = FunktionenFilter(StillCB, HuckepackCB, SporttheorieCB, WahlfachCB, WahlpflichtfachCB);
    // The report counts from 0: EPh.1 is 0, EPh.2 is 1, and EPh.2 with the Epochalfächer is 2.
    const int sem = Sem1RB->isChecked() ? 0 : Sem2RB->isChecked() ? 1 : 2;
    // Restores the progress bar in its destructor, so this also happens when the report throws. It
    // is declared before `balken` and `report` and is therefore destroyed after them, when neither
    // uses the bar any more.
    struct Zurueck {
        QProgressBar* bar;
        ~Zurueck()
        {
            bar->hide();
            bar->reset();
        }
    } zurueck{Fortschritt};
    TFortschrittBalken balken(nullptr, Fortschritt);
    Fortschritt->show();
    TLeistg11UebersReport report(m_dm.context().connectionJahrgangDB(), SchuelerImFilter(m_dm.context()));
    // Must be set before DruckeListe, which does not receive it as an argument.
    report.ab2018 = m_ab2018;
    // The report gets the plain class name, not the text of the list row.
    report.DruckeListe(QuerformatCB->isChecked(), &balken, Klassen[zeile], wf, ka, sem);
}

} // namespace orvik
