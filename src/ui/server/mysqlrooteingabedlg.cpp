/*
 * Asks for the MySQL root account, tries it on request and hands it to the installation data. The
 * constructor wires one button to testen, one to speichern and one to reject. Both methods write
 * the typed name and password through GetSevranoInfoData, while server and port for the test are
 * read from there, so those two have to be set before a test can mean anything.
 */
#include "ui/server/mysqlrooteingabedlg.h"

#include "platform/settings/sevranoinfodata.h"
#include "ui/server/serverconnectiontest.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TMySQLRootEingabeDlg::TMySQLRootEingabeDlg(QWidget* parent)
    : QDialog(parent)
    , edRootUsername(new QLineEdit)
    , edRootPassword(new QLineEdit)
    , lblVerbindung(new QLabel(QStringLiteral("Verbindung nicht OK")))
    , btnTesten(new QPushButton(QStringLiteral("Verbindung testen (root User)")))
    , btnSpeichern(new QPushButton(QStringLiteral("Speichern und Beenden")))
    , btnAbbrechen(new QPushButton(QStringLiteral("Abbrechen")))
{
    setObjectName(QStringLiteral("MySQLRootEingabeDlg"));
    setWindowTitle(QStringLiteral("MySQL Root Passwort Eingabe"));
    edRootUsername->setObjectName(QStringLiteral("edRootUsername"));
    // A longer name is cut at ten characters, whether typed, pasted or set by code.
    edRootUsername->setMaxLength(10);
    edRootUsername->setText(QStringLiteral("root"));
    edRootPassword->setObjectName(QStringLiteral("edRootPassword"));
    edRootPassword->setEchoMode(QLineEdit::Password);
    lblVerbindung->setObjectName(QStringLiteral("lblVerbindung"));
    btnSpeichern->setDefault(true);
    connect(btnTesten, &QPushButton::clicked, this, &TMySQLRootEingabeDlg::testen);
    connect(btnSpeichern, &QPushButton::clicked, this, &TMySQLRootEingabeDlg::speichern);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("MySQL Root-Username"), edRootUsername);
    form->addRow(QStringLiteral("MySQL Root-Passwort"), edRootPassword);
    form->addRow(btnTesten, lblVerbindung);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSpeichern);
    buttons->addWidget(btnAbbrechen);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(buttons);
}

// The account goes into the installation data before the connection is tried, so it stays there
// whatever the label shows afterwards.
void TMySQLRootEingabeDlg::testen()
{
    tSevranoInfoData& info = GetSevranoInfoData();
    info.SetMySQLRootUsername(edRootUsername->text());
    info.SetMySQLRootPassword(edRootPassword->text());
    lblVerbindung->setText(ConnectionLabelText(TestServerConnection(
        edRootUsername->text(), edRootPassword->text(), info.GetMySQLPort(), info.GetMySQLServer())));
}

void TMySQLRootEingabeDlg::speichern()
{
    tSevranoInfoData& info = GetSevranoInfoData();
    info.SetMySQLRootUsername(edRootUsername->text());
    info.SetMySQLRootPassword(edRootPassword->text());
    // accept() hides the dialog without deleting it, so the field is emptied first; the
    // installation data has received the password by then.
    edRootPassword->clear();
    accept();
}

} // namespace orvik
