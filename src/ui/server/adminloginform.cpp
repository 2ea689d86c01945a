/*
 * Asks for an administrative MySQL account and closes with success only when the account passes a
 * check. AcquireLoginInformations runs the dialog modally and hands the values out; ok() decides
 * on acceptance, and showEvent resets the fields whenever the dialog appears.
 */
#include "ui/server/adminloginform.h"

#include "data/adminconnectionfactory.h"
#include "ui/server/serverdialogmessages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

// The widgets start without a parent; the layout installed on the dialog adopts them, so they are
// deleted with it.
TAdminLoginForm::TAdminLoginForm(QWidget* owner, const QString& schema)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
    , edtUsername(new QLineEdit)
    , edtPassword(new QLineEdit)
    , btnOk(new QPushButton(QStringLiteral("Ok")))
    , btnAbbrechen(new QPushButton(QStringLiteral("Abbrechen")))
    , m_schema(schema)
{
    setObjectName(QStringLiteral("AdminLoginForm"));
    setWindowTitle(QStringLiteral("MySQL: Root-Anmeldung"));
    edtUsername->setObjectName(QStringLiteral("edtUsername"));
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TAdminLoginForm::ok);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Benutzername"), edtUsername);
    form->addRow(QStringLiteral("Passwort"), edtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbrechen);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(buttons);
}

// Starts with empty fields each time, so no earlier input reappears. The dialog is centred on its
// parent: a parent at (100, 100) sized 800 x 600 has its centre at (499, 399), and a 300 x 120
// dialog moves to (350, 340).
void TAdminLoginForm::showEvent(QShowEvent* event)
{
    edtUsername->clear();
    edtPassword->clear();
    edtUsername->setFocus();
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

// The second check, limited to m_schema, runs only when the first one fails. If both fail, the
// dialog stays open with the input kept for correction.
void TAdminLoginForm::ok()
{
    const QString user = edtUsername->text();
    const QString password = edtPassword->text();
    if (TAdminConnectionFactory::CheckAdmin(user, password) ||
        TAdminConnectionFactory::CheckSubAdmin(user, password, m_schema)) {
        accept();
        return;
    }
    TServerDialogMessages::warning(this, QStringLiteral("administrativer Benutzer"),
                                   QStringLiteral("Bitte geben Sie den Benutzernamen und das Passwort eines "
                                                  "administrativen MySQL-Benutzers ein."));
}

// The output parameters are written only on acceptance; after a cancel the caller's values are
// unchanged.
bool TAdminLoginForm::AcquireLoginInformations(QWidget* owner, QString& userName, const QString& schema,
                                               QString& password)
{
    TAdminLoginForm form(owner, schema);
    if (form.exec() != QDialog::Accepted)
        return false;
    userName = form.edtUsername->text();
    password = form.edtPassword->text();
    form.edtPassword->clear();
    return true;
}

} // namespace orvik
