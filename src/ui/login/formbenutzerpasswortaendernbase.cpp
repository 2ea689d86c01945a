/*
 * Asks for the old password and twice for the new one, then has TZeqLoginLogik change it.
 * ChangePassword is the entry point: it binds the model, runs the dialog and reads the fields
 * afterwards. accept lets the dialog close only when the new password passes the check, so a
 * refused entry can be corrected in place.
 */
#include "ui/login/formbenutzerpasswortaendernbase.h"

#include "data/usermessages.h"
#include "data/zeqloginlogik.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Builds a password field whose input is hidden; the parent owns it.
QLineEdit* masked(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

TFormBenutzerPasswortAendernBase::TFormBenutzerPasswortAendernBase(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormBenutzerPasswortAendernBase"));
    edtAltesKennwort = masked(this, "edtAltesKennwort");
    edtPassword = masked(this, "edtPassword");
    edtPassConfirm = masked(this, "edtPassConfirm");
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Altes Passwort"), edtAltesKennwort);
    form->addRow(QStringLiteral("Neues Passwort"), edtPassword);
    form->addRow(QStringLiteral("Neues Passwort bestätigen"), edtPassConfirm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, &TFormBenutzerPasswortAendernBase::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    edtAltesKennwort->setFocus();
}

// Takes the title from the model, so school number and user name must be filled in before this
// call.
void TFormBenutzerPasswortAendernBase::SetLoginModel(TZeqLoginModel* state)
{
    m_state = state;
    if (state)
        setWindowTitle(QStringLiteral("Neues %1-Passwort für \"%2\"").arg(state->Schulnummer, state->Username));
}

// Compares only the two new entries; the old password is not looked at here but passed on by
// ChangePassword. An empty result means no objection.
void TFormBenutzerPasswortAendernBase::accept()
{
    const QString fehler = TZeqLoginLogik::PruefeNeuesPasswort(edtPassword->text(), edtPassConfirm->text());
    if (!fehler.isEmpty()) {
        userMessages().ShowWarning(QStringLiteral("Neues Passwort"), fehler);
        return;
    }
    QDialog::accept();
}

// The dialog is a local object, so its fields can still be read after exec returns. Cancelling
// returns before the logic is called, and exceptions from it pass through to the caller.
bool TFormBenutzerPasswortAendernBase::ChangePassword(QWidget* owner, TZeqLoginModel& state)
{
    TFormBenutzerPasswortAendernBase dlg(owner);
    dlg.SetLoginModel(&state);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    return TZeqLoginLogik::ChangePassword(state, dlg.edtAltesKennwort->text(), dlg.edtPassword->text());
}

} // namespace orvik
