/*
 * Asks whether the class list is for all classes or for one, then builds and prints the report
 * directly from the button's click. The choice reaches the report as a single string, which is
 * empty for all classes. The year group's database connection and the pupil filter are taken from
 * the data module's context at the moment of printing.
 */
#include "ui/ephase/klassenlistedlg.h"

#include "data/dm.h"
#include "reports/klassenlistereport.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/ephase/wartetext.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

TKlassenListeDlg::TKlassenListeDlg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("KlassenListeDlg"));
    setWindowTitle(QStringLiteral("Klassenliste"));
    auto* layout = new QVBoxLayout(this);
    auto* fuer = new QGroupBox(QStringLiteral("Ausdruck für"), this);
    auto* fl = new QGridLayout(fuer);
    AlleKlassenRB = new QRadioButton(QStringLiteral("alle Klassen"), fuer);
    EineKlasseRB = new QRadioButton(QStringLiteral("eine Klasse:"), fuer);
    KlasseEdit = new QLineEdit(fuer);
    KlasseEdit->hide();
    AlleKlassenRB->setChecked(true);
    fl->addWidget(AlleKlassenRB, 0, 0);
    fl->addWidget(EineKlasseRB, 1, 0);
    fl->addWidget(KlasseEdit, 1, 1);
    layout->addWidget(fuer);
    // The field starts hidden to match the preselected button; from here on it follows the state
    // of EineKlasseRB.
    connect(EineKlasseRB, &QRadioButton::toggled, KlasseEdit, &QWidget::setVisible);
    WarteLabel = new QLabel(QStringLiteral("Bitte warten ..."), this);
    WarteLabel->hide();
    layout->addWidget(WarteLabel);
    ReportButton = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    layout->addWidget(ReportButton);
    connect(ReportButton, &QPushButton::clicked, this, &TKlassenListeDlg::ReportErzeugen);
}

void TKlassenListeDlg::ReportErzeugen()
{
    // Lives until the end of the method and so spans the whole report, also when that throws.
    TWarteText warten(WarteLabel);
    TKlassenListeReport report(m_dm.context().connectionJahrgangDB(), SchuelerImFilter(m_dm.context()));
    // The text of a hidden KlasseEdit is ignored, so a class typed earlier has no effect once all
    // classes are chosen again.
    report.DruckeListe(EineKlasseRB->isChecked() ? KlasseEdit->text() : QString());
}

} // namespace orvik
