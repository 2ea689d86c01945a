/*
 * Lets the user edit seven integer settings of the planner in spin boxes. The constructor copies
 * the current values from the planner into the boxes, and OKClick copies them back, so the planner
 * stays untouched while the window is open and after Cancel. The planner is held by reference and
 * must outlive the dialog.
 */
#include "ui/kursplaner/kweinstellungendlg.h"

#include "planner/kw.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The range has to be set before the value: a new QSpinBox accepts 0 to 99, so a stored -300 would
// be clamped to 0 if it came first. A value outside min and max is clamped too, and OK then writes
// the clamped number back.
QSpinBox* wert(QWidget* owner, const QString& name, int min, int max, int step, int value)
{
    auto* s = new QSpinBox(owner);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setValue(value);
    s->setGroupSeparatorShown(false);
    return s;
}

} // namespace

TKWEinstellungenDlg::TKWEinstellungenDlg(TKW& kw, QWidget* parent) : QDialog(parent), m_kw(kw)
{
    setObjectName(QStringLiteral("KWEinstellungenDlg"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    auto* haupt = new QVBoxLayout(this);
    auto* opt = new QGroupBox(QStringLiteral("Optimierungs-Einstellungen"), this);
    auto* of = new QFormLayout(opt);
    KursGewichte = wert(opt, QStringLiteral("KursGewichte"), -500, 500, 1, kw.Wertung_KursGewichte);
    of->addRow(QStringLiteral("Kurs-Gewichtung:"), KursGewichte);
    MinSchueler = wert(opt, QStringLiteral("MinSchueler"), -500, 500, 1, kw.Wertung_MinSchueler);
    auto* minZeile = new QHBoxLayout;
    minZeile->addWidget(MinSchueler);
    minZeile->addWidget(new QLabel(QStringLiteral("Schülern:"), opt));
    // The row reads as one sentence around the box: label, number, then "Schülern:".
    of->addRow(QStringLiteral("für Kurse mit weniger als"), minZeile);
    zuWenigSchueler = wert(opt, QStringLiteral("zuWenigSchueler"), -500, 500, 1, kw.Wertung_zuWenigSchueler);
    of->addRow(QStringLiteral("pro Schüler:"), zuWenigSchueler);
    SchuelerImKurs = wert(opt, QStringLiteral("SchuelerImKurs"), -500, 500, 1, kw.Wertung_SchuelerImKurs);
    of->addRow(QStringLiteral("für jeden Kursteilnehmer:"), SchuelerImKurs);
    of->addRow(new QLabel(QStringLiteral("(sollte für eine gleichmäßige Verteilung der Schüler auf die Kurse negativ sein)"), opt));
    // The upper limit of 0 makes this a penalty or nothing, never a bonus. One arrow click moves
    // it by 100.
    FreierSchueler = wert(opt, QStringLiteral("FreierSchueler"), -10000, 0, 100, kw.Wertung_FreierSchueler);
    of->addRow(QStringLiteral("keine Kurse für einen Schüler gefunden:"), FreierSchueler);
    haupt->addWidget(opt);
    auto* so = new QGroupBox(QStringLiteral("Schnell-Optimierung"), this);
    auto* sf = new QFormLayout(so);
    SchrittwEdit = wert(so, QStringLiteral("SchrittwEdit"), 0, 50, 1, kw.SO_NormSchrittw);
    sf->addRow(QStringLiteral("Schrittweite:"), SchrittwEdit);
    RueckFensterGroesseEdit = wert(so, QStringLiteral("RueckFensterGroesseEdit"), 0, 50, 1, kw.SO_RueckFensterGroesse);
    sf->addRow(QStringLiteral("Größe des Rückwärtsfensters:"), RueckFensterGroesseEdit);
    haupt->addWidget(so);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setDefault(true);
    // OKClick closes the dialog itself through accept(), after storing; connecting the button
    // straight to accept would close it without saving anything.
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] { OKClick(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    haupt->addWidget(knoepfe);
}

void TKWEinstellungenDlg::OKClick()
{
    // The spin boxes hold integers only, so all seven are stored or none.
    for (QSpinBox* s : {KursGewichte, MinSchueler, zuWenigSchueler, SchuelerImKurs, FreierSchueler, RueckFensterGroesseEdit,
                        SchrittwEdit})
        s->interpretText();
    // Storing starts after the typed text of the last box has been interpreted, so a number still
    // being edited is included.
    m_kw.Wertung_KursGewichte = KursGewichte->value();
    m_kw.Wertung_MinSchueler = MinSchueler->value();
    m_kw.Wertung_zuWenigSchueler = zuWenigSchueler->value();
    m_kw.Wertung_SchuelerImKurs = SchuelerImKurs->value();
    m_kw.Wertung_FreierSchueler = FreierSchueler->value();
    m_kw.SO_RueckFensterGroesse = RueckFensterGroesseEdit->value();
    m_kw.SO_NormSchrittw = SchrittwEdit->value();
    accept();
}

} // namespace orvik
