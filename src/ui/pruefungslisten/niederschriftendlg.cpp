/*
 * Asks for a sort order and prints the minutes of one conference in that order. SetKonferenz fixes
 * the conference number, the title and the available orders, so it has to run before the dialog is
 * shown; ShowForKonferenz does both. The position of a button in SortierungRG is itself the sort
 * value passed to the report.
 */
#include "ui/pruefungslisten/niederschriftendlg.h"

#include "data/dm.h"
#include "reports/niederschriftenreport.h"
#include "ui/ephase/schuelerimfilter.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

TNiederschriftenDlg::TNiederschriftenDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("NiederschriftenDlg"));
    setWindowTitle(QStringLiteral("Niederschrift PK-Konferenz"));
    auto* layout = new QVBoxLayout(this);
    Titel = new QLabel(this);
    Titel->setObjectName(QStringLiteral("Titel"));
    QFont f = Titel->font();
    f.setBold(true);
    Titel->setFont(f);
    layout->addWidget(Titel);
    auto* box = new QGroupBox(QStringLiteral("sortiert nach"), this);
    box->setObjectName(QStringLiteral("SortierungRG"));
    auto* bl = new QVBoxLayout(box);
    auto* gruppe = new QButtonGroup(this);
    // The list size is read before the button is appended, so the ids run 0, 1, 2. Sortierung
    // returns the same positions, so the order of these texts must match the sort constants of
    // TNiederschriftenReport.
    for (const char* t : {"Schülername", "Schülernummer", "Durchschnittsnote"}) {
        auto* r = new QRadioButton(QString::fromUtf8(t), box);
        gruppe->addButton(r, int(SortierungRG.size()));
        bl->addWidget(r);
        SortierungRG << r;
    }
    SortierungRG.first()->setChecked(true);
    layout->addWidget(box);
    auto* knoepfe = new QHBoxLayout;
    ReportBitBtn1 = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    ReportBitBtn1->setObjectName(QStringLiteral("ReportBitBtn1"));
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    knoepfe->addStretch();
    knoepfe->addWidget(ReportBitBtn1);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe);
    connect(ReportBitBtn1, &QPushButton::clicked, this, &TNiederschriftenDlg::ReportErzeugen);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
}

void TNiederschriftenDlg::SetKonferenz(int konferenz)
{
    m_konferenz = konferenz;
    Titel->setText(QStringLiteral("Niederschrift für %1. PK-Konferenz").arg(konferenz));
    // the average order only for the passed pupils of the 3rd conference
    if (konferenz != 3 && SortierungRG.size() == 3) {
        // The state has to be read before the button is deleted. If it was the chosen one, the
        // name order takes over, so one button stays checked. The size test above keeps a second
        // call from removing the number order as well.
        const bool gewaehlt = SortierungRG.last()->isChecked();
        delete SortierungRG.takeLast();
        if (gewaehlt)
            SortierungRG.first()->setChecked(true);
    }
}

int TNiederschriftenDlg::ShowForKonferenz(int konferenz)
{
    SetKonferenz(konferenz);
    return exec();
}

int TNiederschriftenDlg::Sortierung() const
{
    for (int i = 0; i < SortierungRG.size(); ++i)
        if (SortierungRG[i]->isChecked())
            return i;
    // Reached only when no button is checked.
    return TNiederschriftenReport::nachNummer;
}

void TNiederschriftenDlg::ReportErzeugen()
{
    TNiederschriftenReport report(m_dm.context().connectionJahrgangDB(), SchuelerImFilter(m_dm.context()));
    const int sort = Sortierung();
    // Any number other than 1 and 2 prints the third conference, whose report takes the sort value
    // twice.
    switch (m_konferenz) {
    case 1: report.Drucke1KonferenzListe(sort); break;
    case 2: report.Drucke2KonferenzListe(sort); break;
    default: report.Drucke3KonferenzListe(sort, sort); break;
    }
}

} // namespace orvik
