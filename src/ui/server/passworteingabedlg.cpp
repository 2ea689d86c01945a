/*
 * Asks for the password of one year group and leaves judging it to the caller. OK and Abbrechen
 * only set the dialog result, and password() hands out whatever the field holds. The caller should
 * therefore look at the result first and read the password before showing the dialog again,
 * because each show empties the field.
 */
#include "ui/server/passworteingabedlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TPasswortEingabeDlg::TPasswortEingabeDlg(int jahrgang, QWidget* parent)
    : QDialog(parent)
    , lblJahrgang(new QLabel(QString::number(jahrgang)))
    , edPasswort(new QLineEdit)
    , btnOk(new QPushButton(QStringLiteral("OK")))
    , btnAbbrechen(new QPushButton(QStringLiteral("Abbrechen")))
{
    setObjectName(QStringLiteral("PasswortEingabeDlg"));
    setWindowTitle(QStringLiteral("Passwort-Eingabe"));
    edPasswort->setObjectName(QStringLiteral("edPasswort"));
    edPasswort->setEchoMode(QLineEdit::Password);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* text = new QLabel(QStringLiteral("Für einen Jahrgang wurde ein Passwortschutz eingerichtet. Bitte geben Sie "
                                           "das zugehörige Passwort an, um Zugriff auf die Daten zu erhalten."));
    text->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("aktueller Jahrgang:"), lblJahrgang);
    auto* label = new QLabel(QStringLiteral("&Passwort:"));
    label->setBuddy(edPasswort);
    form->addRow(label, edPasswort);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbrechen);
    auto* l = new QVBoxLayout(this);
    l->addWidget(text);
    l->addLayout(form);
    l->addLayout(buttons);
}

// Returns the typed text after a cancel as well; only the dialog result tells the two cases apart.
QString TPasswortEingabeDlg::password() const
{
    return edPasswort->text();
}

// Clearing here rather than in the constructor covers a dialog object that is shown repeatedly: an
// earlier entry never reappears, and typing can start at once.
void TPasswortEingabeDlg::showEvent(QShowEvent* event)
{
    edPasswort->clear();
    edPasswort->setFocus();
    QDialog::showEvent(event);
}

} // namespace orvik
