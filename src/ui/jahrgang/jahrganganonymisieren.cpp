/*
 * Asks for the number of a test year group and has TJahrgangVerwaltung make the anonymised copy
 * under it. The field starts with a number derived from the current year group. The outcome
 * decides whether the window stays open for another number or closes as accepted or rejected.
 */
#include "ui/jahrgang/jahrganganonymisieren.h"

#include "data/globaldm.h"
#include "data/jahrgangverwaltung.h"
#include "ui/jahrgang/jahrgangdialoge.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TJahrgangAnonymisieren::TJahrgangAnonymisieren(TGlobalDM& global, TJahrgangVerwaltung& verwaltung, QWidget* parent)
    : QDialog(parent)
    , m_verwaltung(verwaltung)
{
    setWindowTitle(QStringLiteral("Jahrgang anonymisieren"));
    auto* text = new QLabel(
        QStringLiteral("Mit dieser Funktion wird der aktuelle Jahrgang in einen neuen Testjahrgang kopiert und "
                       "anschließend anonymisiert.\r\nGeben Sie bitte den Testjahrgang ein, der für die anonymisierten "
                       "Daten verwendet werden soll:"),
        this);
    text->setWordWrap(true);
    auto* lbl = new QLabel(QStringLiteral("Testjahrgang für anonymisierten Daten"), this);
    edJahrgang = new QLineEdit(this);
    // The mask admits up to four digits. An emptied field gives an empty text, which ok passes on
    // as 0.
    edJahrgang->setInputMask(QStringLiteral("0000;_"));
    edJahrgang->setText(QString::number(Vorschlag(global.AktJahrgang())));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbrechen);
    auto* main = new QVBoxLayout(this);
    main->addWidget(text);
    main->addWidget(lbl);
    main->addWidget(edJahrgang);
    main->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TJahrgangAnonymisieren::ok);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes the thousands digit by integer division: 1999 / 1000 % 10 is 1, giving 3999, while 2024
// gives 2, so 3024.
int TJahrgangAnonymisieren::Vorschlag(int aktJahrgang)
{
    return aktJahrgang / 1000 % 10 == 1 ? aktJahrgang + 2000 : aktJahrgang + 1000;
}

void TJahrgangAnonymisieren::ok()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TJahrgangVerwaltung::Ergebnis e;
    try {
        e = m_verwaltung.Anonymisieren(edJahrgang->text().toInt());
    } catch (...) {
        // The wait cursor must go on this path too, before the exception leaves the method.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Called for every outcome, since it does nothing when there are no error rows.
    ZeigeJahrgangFehler(QStringLiteral("Jahrgang anonymisieren"), m_verwaltung.Fehler(), this);
    // On a refusal the window stays open so that another number can be entered.
    if (e == TJahrgangVerwaltung::Ergebnis::Abgelehnt)
        return;
    if (e == TJahrgangVerwaltung::Ergebnis::Ok)
        accept();
    else
        reject();
}

} // namespace orvik
