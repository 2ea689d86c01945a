/*
 * Drives the server access dialogs through their widgets and compares texts, results and stored
 * data with fixed expectations. The fixture swaps message boxes, the error box and the program's
 * close and terminate actions for recorders, so a test can click through a dialog and read lists
 * and counters afterwards. Saved values travel from the line edits through the save button into
 * the tSevranoInfoData object, which the tests read back. Tests that log in to MySQL require the
 * test server first; the others work without it.
 */
#include "data/adminconnectionfactory.h"
#include "data/tests/globaldmfixture.h"
#include "platform/ui/errorbox.h"
#include "ui/server/adminloginform.h"
#include "ui/server/mysqleinstellungendlg.h"
#include "ui/server/mysqlrooteingabedlg.h"
#include "ui/server/serverdialogmessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orvik;
using namespace orvik::testing;

namespace {

// The handlers are static, so they outlive a single test. They are therefore installed in SetUp()
// and cleared in TearDown(), and a new handler needs both halves.
class ServerDialogs : public GlobalDMTest {
protected:
    void SetUp() override
    {
        GlobalDMTest::SetUp();
        // Title and text are joined with '|', so one comparison checks both, as in
        // "administrativer Benutzer|Bitte geben Sie ...".
        TServerDialogMessages::SetWarning([this](QWidget*, const QString& title, const QString& text) {
            warnings << title + u'|' + text;
        });
        // The lambda reads answer when the question is asked, not when it is installed, so a test
        // can change the reply between two clicks.
        TServerDialogMessages::SetQuestion([this](QWidget*, const QString& text) {
            questions << text;
            return answer;
        });
        SetErrorBoxPresenter([this](QWidget*, const QString& t) { errors << t; });
        TMySQLEinstellungenDlg::SetCloseJahrgang([this] { ++closed; });
        TMySQLEinstellungenDlg::SetTerminate([this] { ++terminated; });
    }
    void TearDown() override
    {
        // The lambdas hold this, and googletest destroys the fixture object after its test. A
        // handler left in place would write into a dead object when a later test opens a dialog.
        TServerDialogMessages::SetWarning({});
        TServerDialogMessages::SetQuestion({});
        SetErrorBoxPresenter({});
        TMySQLEinstellungenDlg::SetCloseJahrgang({});
        TMySQLEinstellungenDlg::SetTerminate({});
        GlobalDMTest::TearDown();
    }

    QStringList warnings, questions, errors;
    // Reply to the yes/no question. It starts as false, so a save does not reach the terminate
    // handler unless the test asks for it.
    bool answer = false;
    int closed = 0;
    int terminated = 0;
};

TEST_F(ServerDialogs, SettingsDialogClosesTheYearGroupAndFollowsTheSchoolNumber)
{
    // The stored user carries number 11111 while the dialog's number field is still empty. That
    // lets the test tell a user name that was left alone from one rebuilt from the number.
    GetSevranoInfoData().saveSevranoAccessData(QStringLiteral("svrroot11111"), QStringLiteral("pw"));
    {
        TMySQLEinstellungenDlg dlg; // cancelled: the year group is closed anyway
        dlg.reject();
    }
    // Checked after the inner scope, so the one call may come from building, rejecting or
    // destroying the dialog.
    EXPECT_EQ(closed, 1);

    TMySQLEinstellungenDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("MySQL Einstellungen"));
    EXPECT_EQ(dlg.edRootServer->text(), QStringLiteral("localhost"));
    EXPECT_EQ(dlg.edRootPort->text(), QStringLiteral("3306"));
    EXPECT_EQ(dlg.edRootUsername->text(), QStringLiteral("root"));
    EXPECT_EQ(dlg.edRootUsername->maxLength(), 10);
    EXPECT_TRUE(dlg.edSevranoUser->isReadOnly());
    EXPECT_FALSE(dlg.lblSchulNr->isHidden());
    EXPECT_EQ(dlg.edSevranoUser->text(), QStringLiteral("svrroot11111")); // empty number leaves the user

    dlg.edSchulNr->setText(QStringLiteral("54321"));
    // setText() does not emit editingFinished, so the signal is sent by hand. The dialog then
    // builds the user from prefix and number: 54321 gives svrroot54321.
    emit dlg.edSchulNr->editingFinished();
    EXPECT_TRUE(dlg.lblSchulNr->isHidden());
    EXPECT_EQ(dlg.edSevranoUser->text(), QStringLiteral("svrroot54321"));
    // The number is already in the shared data here, before the save button is clicked.
    EXPECT_EQ(GetSevranoInfoData().GetSchulNummer(), QStringLiteral("54321"));

    // Changing just the repeat makes the two fields differ, which shows the hint and locks saving.
    // Giving the password field the same text hides the hint again.
    dlg.edSevranoPasswordRepeat->setText(QStringLiteral("anders"));
    EXPECT_FALSE(dlg.lblPasswortNichtIdentisch->isHidden());
    EXPECT_FALSE(dlg.btnSpeichern->isEnabled());
    dlg.edSevranoPassword->setText(QStringLiteral("anders"));
    EXPECT_TRUE(dlg.lblPasswortNichtIdentisch->isHidden());

    // Server and port differ from the defaults localhost and 3306, so the checks below cannot pass
    // on values that were merely left over.
    dlg.edRootServer->setText(QStringLiteral("db.schule.local"));
    dlg.edRootPort->setText(QStringLiteral("3307"));
    dlg.edRootPassword->setText(QStringLiteral("root-geheim"));
    dlg.btnSpeichern->click();
    // ASSERT rather than EXPECT, because questions[0] must exist for the next check.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Starten Sie bitte Sevrano neu, um die Änderungen wirksam zu machen.\r\n"
                                           "Soll Sevrano nun beendet werden?"));
    // The question was answered with no, yet the dialog is accepted and the data is stored. The
    // answer decides only about terminating.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(terminated, 0);
    tSevranoInfoData& info = GetSevranoInfoData();
    EXPECT_EQ(info.GetMySQLServer(), QStringLiteral("db.schule.local"));
    EXPECT_EQ(info.GetMySQLPort(), 3307);
    EXPECT_EQ(info.GetMySQLSevranoRootUsername(), QStringLiteral("svrroot54321"));
    EXPECT_EQ(info.GetMySQLSevranoRootPassword(), QStringLiteral("anders"));
    EXPECT_TRUE(info.GetMySQLRootPassword().isEmpty()); // the root account is not stored

    // read again from the program's ini
    resetState();
    // The search folder is set again before the data is next asked for, so that the ini written by
    // the save is found.
    TZeqIni::SetSearchFolders({path("zeq")});
    EXPECT_EQ(GetSevranoInfoData().GetMySQLServer(), QStringLiteral("db.schule.local"));
    EXPECT_EQ(GetSevranoInfoData().GetMySQLSevranoRootPassword(), QStringLiteral("anders"));

    // With yes as the answer, the same save click now ends in the terminate handler. The count
    // goes from 0 to 1.
    answer = true;
    TMySQLEinstellungenDlg again;
    again.btnSpeichern->click();
    EXPECT_EQ(terminated, 1);
}

TEST_F(ServerDialogs, ConnectionTestsShowTheResult)
{
    ORVIK_REQUIRE_TEST_SERVER(server());
    TMySQLEinstellungenDlg dlg;
    dlg.edRootServer->setText(server().host);
    dlg.edRootPort->setText(QString::number(server().port));
    dlg.edRootPassword->setText(server().rootPassword);
    dlg.btnTestRoot->click();
    EXPECT_EQ(dlg.lblRootVerbindung->text(), QStringLiteral("Verbindung OK"));
    // The wrong password comes after a success, which proves that the label is renewed by the
    // second click and does not keep its old text.
    dlg.edRootPassword->setText(QStringLiteral("falsch"));
    dlg.btnTestRoot->click();
    EXPECT_EQ(dlg.lblRootVerbindung->text(), QStringLiteral("Verbindung nicht OK"));
    dlg.btnTestSevrano->click();
    EXPECT_EQ(dlg.lblSevranoVerbindung->text(), QStringLiteral("Verbindung nicht OK"));
    // An empty port is reported through the error box. The count of exactly 1 also shows that the
    // refused logins above stayed in the labels and raised no box.
    dlg.edRootPort->clear();
    dlg.btnTestRoot->click();
    EXPECT_EQ(errors.size(), 1);

    // Host and port are stored before the dialog is built, because the test types nothing but the
    // password into it.
    GetSevranoInfoData().saveRootAccessData(server().host, server().port);
    TMySQLRootEingabeDlg root;
    EXPECT_EQ(root.windowTitle(), QStringLiteral("MySQL Root Passwort Eingabe"));
    EXPECT_EQ(root.lblVerbindung->text(), QStringLiteral("Verbindung nicht OK"));
    root.edRootPassword->setText(server().rootPassword);
    root.btnTesten->click();
    EXPECT_EQ(root.lblVerbindung->text(), QStringLiteral("Verbindung OK"));
    root.btnSpeichern->click();
    EXPECT_EQ(root.result(), QDialog::Accepted);
    EXPECT_EQ(GetSevranoInfoData().GetMySQLRootUsername(), QStringLiteral("root"));
}

TEST_F(ServerDialogs, AdminLoginRefusesAccountsWithoutAllPrivileges)
{
    ORVIK_REQUIRE_TEST_SERVER(server());
    // The form is given only user and password below, so server name and port are put into the
    // options before it is created.
    GetOptions().SetServerName(server().host);
    GetOptions().SetServerPort(server().port);
    TAdminLoginForm form(nullptr, QStringLiteral("*"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("MySQL: Root-Anmeldung"));
    form.edtUsername->setText(server().rootUser);
    form.edtPassword->setText(QStringLiteral("falsch"));
    form.btnOk->click();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], QStringLiteral("administrativer Benutzer|Bitte geben Sie den Benutzernamen und das Passwort "
                                          "eines administrativen MySQL-Benutzers ein."));
    // A refused login leaves the form usable: the next click on the same object, with the right
    // password, is accepted.
    EXPECT_NE(form.result(), QDialog::Accepted);
    form.edtPassword->setText(server().rootPassword);
    form.btnOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Still the one warning from the first attempt; the successful login adds none.
    EXPECT_EQ(warnings.size(), 1);
}

} // namespace

#include "ui/server/passwortaenderungdlg.h"
#include "ui/server/passworteingabedlg.h"

#include <QCheckBox>

namespace {

TEST_F(ServerDialogs, LegacyPasswordDialogs)
{
    TPasswortEingabeDlg eingabe(2019);
    EXPECT_EQ(eingabe.windowTitle(), QStringLiteral("Passwort-Eingabe"));
    EXPECT_EQ(eingabe.lblJahrgang->text(), QStringLiteral("2019"));
    // Filled before show() so that the check below can see the field being emptied. show() returns
    // at once, unlike exec(), which would block the test.
    eingabe.edPasswort->setText(QStringLiteral("alt"));
    eingabe.show();
    EXPECT_TRUE(eingabe.password().isEmpty()); // emptied when shown
    eingabe.hide();

    int opened = 0;
    // The handler refers to the local variable opened, so it must be cleared before this test
    // returns; the fixture's TearDown() does not do it.
    TPasswortAenderungDlg::SetOeffneJahrgang([&] { ++opened; });
    TPasswortAenderungDlg dlg(2019);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Ändern des Passwortes"));
    dlg.cbDeaktivieren->setChecked(true);
    EXPECT_FALSE(dlg.edNeuesPasswort->isEnabled());
    EXPECT_FALSE(dlg.edBestaetigung->isEnabled());
    dlg.cbDeaktivieren->setChecked(false);
    dlg.edNeuesPasswort->setText(QStringLiteral("a"));
    dlg.edBestaetigung->setText(QStringLiteral("b"));
    dlg.btnOk->click();
    // Comparing the whole list demands exactly one error, raised by the mismatch of "a" and "b".
    // The year group must not have been opened by that click.
    EXPECT_EQ(errors, QStringList{QStringLiteral("Passwort-Bestätigung fehlerhalt")});
    EXPECT_EQ(opened, 0);
    dlg.edBestaetigung->setText(QStringLiteral("a"));
    dlg.btnOk->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    TPasswortAenderungDlg::SetOeffneJahrgang({});
}

} // namespace
