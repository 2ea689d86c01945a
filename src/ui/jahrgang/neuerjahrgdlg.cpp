/*
 * Asks for the entry year of a new year group and has TJahrgangVerwaltung create it from the
 * current one. The constructor builds the form and wires OK to ok(), which reads the year through
 * eingabe(), runs NeuerJahrgang under a wait cursor, passes the outcome to ZeigeJahrgangFehler and
 * only then closes the dialog. The dialog result tells the caller whether the year group already
 * existed.
 */
#include "ui/jahrgang/neuerjahrgdlg.h"

#include "data/globaldm.h"
#include "data/jahrgangverwaltung.h"
#include "ui/jahrgang/jahrgangdialoge.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TNeuerJahrgDlg::TNeuerJahrgDlg(TGlobalDM& global, TJahrgangVerwaltung& verwaltung, QWidget* parent)
    : QDialog(parent)
    , m_global(global)
    , m_verwaltung(verwaltung)
{
    setWindowTitle(QStringLiteral("Neuen Jahrgang erstellen"));
    auto* text1 = new QLabel(QStringLiteral("Geben Sie an, welchen Jahrgang Sie neu einrichten möchten."), this);
    auto* text2 = new QLabel(QStringLiteral("Maßgeblich ist der Zeitpunkt des Eintritts in die QPhase."), this);
    auto* text3 = new QLabel(
        QStringLiteral("Ein neuer Jahrgang wird auf Basis des aktuellen Jahrgangs erstellt. Jahrgangsübergreifende Daten "
                       "(wie z.B. die Fächer oder Lehrkräfte) werden kopiert, jahrgangsbezogene Daten (wie z.B. die "
                       "Angaben Schülerinnen und Schülern) werden neu erstellt."),
        this);
    text3->setWordWrap(true);
    edJahrgang = new QLineEdit(this);
    // In the mask a 0 stands for an optional digit, so fewer than four digits are accepted too.
    edJahrgang->setInputMask(QStringLiteral("0000;_"));
    // Proposes the year that lies 365 days ahead: opened on 15 August 2025, the field starts with
    // 2026.
    edJahrgang->setText(QString::number(QDate::currentDate().addDays(365).year()));
    cbKurskartei = new QCheckBox(QStringLiteral("Kurskartei beibehalten"), this);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* form = new QFormLayout;
    auto* lbl = new QLabel(QStringLiteral("&Eintritt in die QPhase:"), this);
    lbl->setBuddy(edJahrgang);
    form->addRow(lbl, edJahrgang);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbrechen);
    auto* main = new QVBoxLayout(this);
    main->addWidget(text1);
    main->addWidget(text2);
    main->addLayout(form);
    main->addWidget(cbKurskartei);
    main->addWidget(text3);
    main->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TNeuerJahrgDlg::ok);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

int TNeuerJahrgDlg::eingabe() const
{
    // text() leaves out the blanks of the mask, and toInt() turns an emptied field into 0.
    return edJahrgang->text().toInt();
}

void TNeuerJahrgDlg::ok()
{
    const int n = eingabe();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TJahrgangVerwaltung::Ergebnis e;
    // Override cursors are stacked, so each set needs exactly one restore. The catch restores it
    // and rethrows; without it an exception would leave the wait cursor on the whole application.
    try {
        e = m_verwaltung.NeuerJahrgang(n, cbKurskartei->isChecked());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    ZeigeJahrgangFehler(QStringLiteral("Neuen Jahrgang erstellen"), m_verwaltung.Fehler(), this);
    // Existiert is the one result that rejects; every other result accepts, whatever Fehler()
    // held.
    if (e == TJahrgangVerwaltung::Ergebnis::Existiert)
        reject();
    else
        accept();
}

} // namespace orvik
