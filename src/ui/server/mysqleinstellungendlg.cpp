/*
 * Edits the access data for the MySQL server: server, port, school number and the Sevrano account,
 * with a connection test for each of the two accounts. The constructor loads the stored settings,
 * connects the fields and then applies the field rules once. The Sevrano user name is never typed
 * but derived from the school number. Saving stores the values and offers to end the program;
 * closing the year group and ending the program go through hooks shared by all instances.
 */
#include "ui/server/mysqleinstellungendlg.h"

#include "platform/settings/sevranoinfodata.h"
#include "platform/ui/errorbox.h"
#include "ui/server/serverconnectiontest.h"
#include "ui/server/serverdialogmessages.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <optional>

namespace orvik {

namespace {

// A function-local static is created on first use, so the hook can be set at any point of program
// start. Setter and caller share it through the returned reference.
std::function<void()>& closeJahrgang()
{
    static std::function<void()> f;
    return f;
}

// Works like closeJahrgang; while it is empty, speichernUndBeenden quits through Qt.
std::function<void()>& terminateProgram()
{
    static std::function<void()> f;
    return f;
}

// Created without a parent; the form layout hands the field to the dialog later.
QLineEdit* edit(const QString& name, bool masked = false)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    if (masked)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// The port as a number; a field without one is reported as the conversion error.
std::optional<int> port(QWidget* parent, const QLineEdit* field)
{
    // toInt also fails on an empty field, which the port's validator permits while typing. The
    // error box is shown here, so callers just stop on nullopt.
    bool ok = false;
    const int p = field->text().toInt(&ok);
    if (!ok) {
        ShowErrorBox(parent, QStringLiteral("\"%1\" ist kein gültiger Integerwert").arg(field->text()));
        return std::nullopt;
    }
    return p;
}

} // namespace

// Replaces the hook for dialogs created afterwards, since the constructor is what calls it.
void TMySQLEinstellungenDlg::SetCloseJahrgang(std::function<void()> close)
{
    closeJahrgang() = std::move(close);
}

void TMySQLEinstellungenDlg::SetTerminate(std::function<void()> terminate)
{
    terminateProgram() = std::move(terminate);
}

// The order matters: first the hook, then the stored values, then the connections and finally the
// rules, which need all fields and labels.
TMySQLEinstellungenDlg::TMySQLEinstellungenDlg(QWidget* parent)
    : QDialog(parent)
    , edSevranoUser(edit(QStringLiteral("edSevranoUser")))
    , edSevranoPassword(edit(QStringLiteral("edSevranoPassword"), true))
    , edSevranoPasswordRepeat(edit(QStringLiteral("edSevranoPasswordRepeat"), true))
    , edRootServer(edit(QStringLiteral("edRootServer")))
    , edRootPort(edit(QStringLiteral("edRootPort")))
    , edSchulNr(edit(QStringLiteral("edSchulNr")))
    , edRootUsername(edit(QStringLiteral("edRootUsername")))
    , edRootPassword(edit(QStringLiteral("edRootPassword"), true))
    , lblSchulNr(new QLabel(QStringLiteral("Bitte ausfüllen!")))
    , lblPasswortNichtIdentisch(new QLabel(QStringLiteral("Passwort nicht identisch")))
    , lblRootVerbindung(new QLabel)
    , lblSevranoVerbindung(new QLabel)
    , btnTestRoot(new QPushButton(QStringLiteral("Verbindung testen (root User)")))
    , btnTestSevrano(new QPushButton(QStringLiteral("Verbindung testen (sevrano User)")))
    , btnSpeichern(new QPushButton(QStringLiteral("Speichern und Beenden")))
{
    setObjectName(QStringLiteral("MySQLEinstellungenDlg"));
    setWindowTitle(QStringLiteral("MySQL Einstellungen"));
    // Runs whenever the dialog is created, before any setting is read, even if the user saves
    // nothing later.
    if (closeJahrgang())
        closeJahrgang()();

    edSevranoUser->setReadOnly(true);
    // Limits typing to at most five digits. The empty text has to match as well, or the last digit
    // could not be deleted.
    edRootPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edRootPort));
    edRootUsername->setMaxLength(10);
    edRootUsername->setText(QStringLiteral("root"));
    for (QLabel* l : {lblSchulNr, lblPasswortNichtIdentisch})
        l->setStyleSheet(QStringLiteral("color: red"));
    lblSchulNr->setObjectName(QStringLiteral("lblSchulNr"));
    lblPasswortNichtIdentisch->setObjectName(QStringLiteral("lblPasswortNichtIdentisch"));
    lblRootVerbindung->setObjectName(QStringLiteral("lblRootVerbindung"));
    lblSevranoVerbindung->setObjectName(QStringLiteral("lblSevranoVerbindung"));
    auto* automatisch = new QLabel(QStringLiteral("Wird automatisch ermittelt"));
    automatisch->setEnabled(false);

    tSevranoInfoData& info = GetSevranoInfoData();
    // Shows the stored user name; applySchulnummerRule replaces it at the end of the constructor
    // if a school number is present.
    edSevranoUser->setText(info.GetMySQLSevranoRootUsername());
    edSevranoPassword->setText(info.GetMySQLSevranoRootPassword());
    // Both password fields start with the same stored value, so they agree until one is edited.
    edSevranoPasswordRepeat->setText(info.GetMySQLSevranoRootPassword());
    edRootServer->setText(info.GetMySQLServer().isEmpty() ? QStringLiteral("localhost") : info.GetMySQLServer());
    // A stored port of 0 or below counts as not set and shows 3306; a stored 3307 is shown as it
    // is.
    edRootPort->setText(QString::number(info.GetMySQLPort() > 0 ? info.GetMySQLPort() : 3306));
    edSchulNr->setText(info.GetSchulNummer());

    // Connected only after the fields are filled, so loading the values does not trigger the
    // slots.
    connect(edSchulNr, &QLineEdit::editingFinished, this, &TMySQLEinstellungenDlg::applySchulnummerRule);
    connect(edRootPort, &QLineEdit::textChanged, this, &TMySQLEinstellungenDlg::portChanged);
    connect(edSevranoPassword, &QLineEdit::textChanged, this, &TMySQLEinstellungenDlg::passwordChanged);
    connect(edSevranoPasswordRepeat, &QLineEdit::textChanged, this, &TMySQLEinstellungenDlg::passwordChanged);
    connect(btnTestRoot, &QPushButton::clicked, this, &TMySQLEinstellungenDlg::testRoot);
    connect(btnTestSevrano, &QPushButton::clicked, this, &TMySQLEinstellungenDlg::testSevrano);
    connect(btnSpeichern, &QPushButton::clicked, this, &TMySQLEinstellungenDlg::speichernUndBeenden);

    // Puts a field and its hint side by side in one form row.
    const auto row = [](QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        return h;
    };
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("MySQL Sevrano-Username"), edSevranoUser);
    form->addRow(QStringLiteral("MySQL Sevrano-Passwort"), edSevranoPassword);
    form->addRow(QStringLiteral("MySQL Sevrano-Passwort wiederholen"), row(edSevranoPasswordRepeat, lblPasswortNichtIdentisch));
    form->addRow(QStringLiteral("Schulnummer"), row(edSchulNr, lblSchulNr));
    form->addRow(QStringLiteral("MySQL Server"), row(edRootServer, automatisch));
    form->addRow(QStringLiteral("MySQL Port"), edRootPort);
    form->addRow(QStringLiteral("MySQL Root-Username"), edRootUsername);
    form->addRow(QStringLiteral("MySQL Root-Passwort"), edRootPassword);
    form->addRow(btnTestRoot, lblRootVerbindung);
    form->addRow(btnTestSevrano, lblSevranoVerbindung);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSpeichern);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(buttons);

    // Sets the initial state of hints, user name and save button, which no signal has done so far.
    applySchulnummerRule();
    passwordChanged();
}

// Empties the root password field before the widgets are destroyed.
TMySQLEinstellungenDlg::~TMySQLEinstellungenDlg()
{
    edRootPassword->clear();
}

// Runs when editing of the school number ends, by Enter or by leaving the field. An empty number
// only shows the hint and keeps the previous user name; otherwise the name becomes the prefix
// followed by the trimmed number.
void TMySQLEinstellungenDlg::applySchulnummerRule()
{
    const QString nr = edSchulNr->text().trimmed();
    if (nr.isEmpty()) {
        lblSchulNr->show();
        return;
    }
    lblSchulNr->hide();
    edSevranoUser->setText(tDBBasicData::SubRootUserPrefix(dbRootUserSevrano) + nr);
    // The number goes to the settings right away, not at "Speichern", so leaving the dialog
    // without saving does not take it back. An unchanged number is not set again.
    if (GetSevranoInfoData().GetSchulNummer() != nr)
        GetSevranoInfoData().SetSchulNummer(nr);
}

// Refreshes the hint and the derived user name from the school number at each change of the port,
// but unlike applySchulnummerRule stores nothing.
void TMySQLEinstellungenDlg::portChanged()
{
    const QString nr = edSchulNr->text().trimmed();
    lblSchulNr->setVisible(nr.isEmpty());
    if (!nr.isEmpty())
        edSevranoUser->setText(tDBBasicData::SubRootUserPrefix(dbRootUserSevrano) + nr);
}

// Both password fields lead here, so it does not matter which one is edited last. Two empty fields
// count as equal.
void TMySQLEinstellungenDlg::passwordChanged()
{
    const bool differ = edSevranoPassword->text() != edSevranoPasswordRepeat->text();
    lblPasswortNichtIdentisch->setVisible(differ);
    // a mistyped password is never stored
    btnSpeichern->setEnabled(!differ);
}

// Tests with what the fields hold at the moment, saved or not. An invalid port ends the test and
// leaves the previous result in the label.
void TMySQLEinstellungenDlg::testRoot()
{
    const auto p = port(this, edRootPort);
    if (!p)
        return;
    lblRootVerbindung->setText(
        ConnectionLabelText(TestServerConnection(edRootUsername->text(), edRootPassword->text(), *p, edRootServer->text())));
}

// Same course as testRoot, but with the derived user name and the Sevrano password.
void TMySQLEinstellungenDlg::testSevrano()
{
    const auto p = port(this, edRootPort);
    if (!p)
        return;
    lblSevranoVerbindung->setText(ConnectionLabelText(
        TestServerConnection(edSevranoUser->text(), edSevranoPassword->text(), *p, edRootServer->text())));
}

// Checks port and passwords again before anything is written, independently of the button's state.
// A bad port is reported by port(); differing passwords end the call silently, as the red hint
// already shows.
void TMySQLEinstellungenDlg::speichernUndBeenden()
{
    const auto p = port(this, edRootPort);
    if (!p || edSevranoPassword->text() != edSevranoPasswordRepeat->text())
        return;
    tSevranoInfoData& info = GetSevranoInfoData();
    // Despite the name, only server and port are handed over here; the root user name and password
    // go to neither of the two calls.
    info.saveRootAccessData(edRootServer->text(), *p);
    info.saveSevranoAccessData(edSevranoUser->text(), edSevranoPassword->text());
    edRootPassword->clear();
    const bool quit = TServerDialogMessages::question(
        this, QStringLiteral("Starten Sie bitte Sevrano neu, um die Änderungen wirksam zu machen.\r\nSoll Sevrano nun beendet werden?"));
    // The dialog is closed whatever the answer, as the data is already stored, and before the
    // program is ended.
    accept();
    if (quit) {
        // A set hook takes the place of Qt's quit, so the program can end in its own way.
        if (terminateProgram())
            terminateProgram()();
        else
            QCoreApplication::quit();
    }
}

} // namespace orvik
