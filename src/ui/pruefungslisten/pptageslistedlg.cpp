/*
 * Asks for one option and then builds the daily exam list as a report. The constructor lays out
 * the controls and wires the report button to ReportErzeugen, which reads the tick box at that
 * moment and passes it on together with the m_planTyp given at construction. The dialog keeps dm
 * by reference, so that object must outlive it.
 */
#include "ui/pruefungslisten/pptageslistedlg.h"

#include "data/dm.h"
#include "reports/pplistenreport.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/ephase/wartetext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TPPTagesListeDlg::TPPTagesListeDlg(TDM& dm, int planTyp, QWidget* parent) : QDialog(parent), m_dm(dm), m_planTyp(planTyp)
{
    setObjectName(QStringLiteral("PPTagesListeDlg"));
    setWindowTitle(QStringLiteral("mdl. Prüfungsplan - Tagesliste"));
    auto* layout = new QVBoxLayout(this);
    AbhakCB = new QCheckBox(QStringLiteral("&Spalte zum Abhaken"), this);
    AbhakCB->setObjectName(QStringLiteral("AbhakCB"));
    AbhakCB->setChecked(true);
    layout->addWidget(AbhakCB);
    WarteLabel = new QLabel(QStringLiteral("Bitte warten...\nDie Liste wird erstellt..."), this);
    WarteLabel->hide();
    layout->addWidget(WarteLabel);
    auto* knoepfe = new QHBoxLayout;
    ReportBitBtn1 = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    ReportBitBtn1->setObjectName(QStringLiteral("ReportBitBtn1"));
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    knoepfe->addStretch();
    knoepfe->addWidget(ReportBitBtn1);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe);
    connect(ReportBitBtn1, &QPushButton::clicked, this, &TPPTagesListeDlg::ReportErzeugen);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
}

void TPPTagesListeDlg::ReportErzeugen()
{
    // Declared before the report, so it is destroyed after it and stays in place while the list is
    // being built.
    TWarteText warte(WarteLabel);
    TPPTagesListeReport report(m_dm.context().connectionJahrgangDB(), SchuelerImFilter(m_dm.context()));
    report.ErstelleListe(AbhakCB->isChecked(), m_planTyp);
}

} // namespace orvik
