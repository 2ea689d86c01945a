/*
 * Drives the login and password dialogs with key presses and clicks and checks what they leave
 * behind: their visibility, the recorded messages and the login model. Each test starts on an
 * installation of its own, where SetUp logs the administrator in from a script and then out again.
 * The dialogs write their outcome into the model from GetZeqLoginModel(), which the tests read
 * afterwards. A modal window holds up the click that opens it, so its answer has to be registered
 * with OnNextModal beforehand.
 */
#include "data/tests/infodm_fixture.h"
#include "login_modal.h"
#include "platform/ui/modalresult.h"
#include "platform/ui/zusatzwarnungform.h"
#include "ui/login/formbenutzeranmeldenbase.h"
#include "ui/login/formbenutzerpasswortaendernbase.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orvik;
using namespace orvik::testing;

namespace {

// The order of the members matters: dm is built from inst and recht, so both have to exist before
// it and are destroyed after it.
struct LoginDialogTest : ::testing::Test {
    InstallationFixture inst;
    RecordingMessages messages;
    TdmRecht recht;
    TInfoDM dm{inst, &recht};
    ScriptedPrompt first;
    void SetUp() override
    {
        // Set before InfoDMCreate, so that the login during creation is answered from the script
        // and not by a dialog.
        recht.SetLoginPrompt(&first);
        first.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
        ASSERT_TRUE(dm.InfoDMCreate());
        // Ends the scripted login, so the dialogs begin without a user. Clearing the messages
        // afterwards lets the tests count from zero.
        recht.DoLogoutUser();
        messages.texts.clear();
    }
    // Empties both fields first, because keyClicks adds to the text that is left from an earlier
    // attempt. Being static, it can also be called from lambdas that capture nothing.
    static void typeAndOk(TFormBenutzerAnmeldenBase& dlg, const QString& user, const QString& pw)
    {
        dlg.edtUsername->clear();
        QTest::keyClicks(dlg.edtUsername, user);
        dlg.edtPassword->clear();
        QTest::keyClicks(dlg.edtPassword, pw);
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    }
};

TEST_F(LoginDialogTest, TypedCredentialsLogTheUserIn)
{
    TZeqLoginModel& state = GetZeqLoginModel();
    // Set before the model is handed over, since the dialog shows the number in its title.
    state.Schulnummer = QStringLiteral("12345");
    TFormBenutzerAnmeldenBase dlg;
    dlg.SetLoginModel(&state);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Sevrano Benutzer-Anmeldung (12345)"));
    EXPECT_FALSE(dlg.cbAutoLogon->isVisible());
    // The button reveals the automatic login and then disappears itself.
    QTest::mouseClick(dlg.btnErweitert, Qt::LeftButton);
    EXPECT_TRUE(dlg.cbAutoLogon->isVisible());
    EXPECT_FALSE(dlg.btnErweitert->isVisible());
    EXPECT_EQ(dlg.edtPassword->echoMode(), QLineEdit::Password);

    typeAndOk(dlg, QStringLiteral("leser"), QStringLiteral("falsch"));
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], QStringLiteral("Der Benutzername existiert nicht oder das Passwort ist falsch!"));
    // The second failure still leaves the dialog open. A third would end it, so the right password
    // has to come now.
    typeAndOk(dlg, QStringLiteral("leser"), QStringLiteral("falsch2"));
    EXPECT_TRUE(dlg.isVisible());
    // The user name is accepted in capitals, although the attempts before wrote it in lower case.
    typeAndOk(dlg, QStringLiteral("LESER"), TdmRecht::DefaultInitialPasswort);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), mrOk);
    EXPECT_EQ(state.LoggedInUserID(), 4);
    EXPECT_TRUE(state.UserIsActive);
}

// The right password plus a NUL must not log in (the hash cannot tell them apart).
TEST_F(LoginDialogTest, PasswordWithControlCharactersIsRefused)
{
    TZeqLoginModel& state = GetZeqLoginModel();
    TFormBenutzerAnmeldenBase dlg;
    dlg.SetLoginModel(&state);
    dlg.show();
    dlg.edtUsername->setText(QStringLiteral("leser"));
    // The NUL is put into the field as text, not typed, which is why typeAndOk is not used here.
    dlg.edtPassword->setText(TdmRecht::DefaultInitialPasswort + QChar(0));
    QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Das Passwort enthält unzulässige Zeichen.")});
    // Zero and negative values both count as nobody logged in.
    EXPECT_LE(state.LoggedInUserID(), 0);
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(dlg.grab().save(dir + QStringLiteral("/login_unzulaessiges_passwort.png"), "PNG"));
}

TEST_F(LoginDialogTest, ThirdFailureEndsWithAbortAndTheMessage)
{
    TFormBenutzerAnmeldenBase dlg;
    dlg.SetLoginModel(&GetZeqLoginModel());
    dlg.show();
    for (int i = 0; i < 3; ++i)
        typeAndOk(dlg, QStringLiteral("admin"), QStringLiteral("nein%1").arg(i));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), mrAbort);
    // One message for each of the three failures, plus the closing one.
    ASSERT_EQ(messages.texts.size(), 4);
    EXPECT_EQ(messages.texts.last(), QStringLiteral("Das Programm wird beendet, da die Anmeldung fehlgesschlagen ist."));
    EXPECT_EQ(GetZeqLoginModel().LoggedInUserID(), 0);
}

TEST_F(LoginDialogTest, EmptyPasswordWarnsFirstAndCancellingCountsNoAttempt)
{
    TFormBenutzerAnmeldenBase dlg;
    dlg.SetLoginModel(&GetZeqLoginModel());
    dlg.show();
    // Filled inside the callback and compared after it. If the warning never appeared, it would
    // stay empty and the comparison would fail.
    QString warning;
    OnNextModal([&](QWidget* w) {
        auto* form = qobject_cast<TZusatzWarnungForm*>(w);
        ASSERT_NE(form, nullptr);
        warning = form->windowTitle() + QLatin1Char('|') + form->lblText->text();
        // above the top-most login dialog, not behind it
        EXPECT_EQ(form->parentWidget(), &dlg);
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(form->grab().save(dir + QStringLiteral("/login_datensicherheit.png"), "PNG"));
        // Closing the warning lets the click on OK return; until then typeAndOk below is held up.
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    });
    typeAndOk(dlg, QStringLiteral("admin"), QString());
    EXPECT_EQ(warning, QStringLiteral("Datensicherheit|Sie haben kein Passwort angegeben. Dies stellt ein potentielles "
                                      "Sicherheitsrisiko dar."));
    EXPECT_TRUE(dlg.isVisible());
    // Backing out of the warning leaves all three attempts available.
    EXPECT_EQ(dlg.FailureCount(), 0);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(LoginDialogTest, CancelEndsTheProgramThroughTheAcquisition)
{
    TZeqLoginModel& state = GetZeqLoginModel();
    bool cancelled = false;
    OnNextModal([](QWidget* w) {
        auto* dlg = qobject_cast<TFormBenutzerAnmeldenBase*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->btnAbbrechen, Qt::LeftButton);
    });
    // Creates and runs the dialog itself, so the test reaches it only through the callback
    // registered above.
    TFormBenutzerAnmeldenBase::AcquireLoginInformations(nullptr, state, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(state.LoggedInUserID(), 0);
    // the user chose to end: no word of a failed login
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'\n').toStdString();

    OnNextModal([](QWidget* w) {
        auto* dlg = qobject_cast<TFormBenutzerAnmeldenBase*>(w);
        ASSERT_NE(dlg, nullptr);
        typeAndOk(*dlg, QStringLiteral("Koordination"), TdmRecht::DefaultInitialPasswort);
    });
    TFormBenutzerAnmeldenBase::AcquireLoginInformations(nullptr, state, cancelled);
    // The flag was still true from the first round, so the call must reset it and not merely set
    // it on a cancel.
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(state.LoggedInUserID(), 5);
}

TEST_F(LoginDialogTest, NewPasswordIsCheckedInTheChangeDialog)
{
    TZeqLoginModel& state = GetZeqLoginModel();
    state.Username = QStringLiteral("Admin");
    state.Schulnummer = QStringLiteral("12345");
    TFormBenutzerPasswortAendernBase dlg;
    dlg.SetLoginModel(&state);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Neues 12345-Passwort für \"Admin\""));
    dlg.show();
    struct Case {
        const char* neu;
        const char* bestaetigung;
        const char* message;
    };
    // Each entry breaks one rule and keeps the others: "abc" has three characters where four are
    // needed, "aaaa" is long enough but repeats a single one, and the last contains a control
    // character.
    const Case cases[] = {
        {"abcd", "abce", "Die eingegebenen Passwörter stimmen nicht überein. Geben Sie Ihr Passwort in beide Textfelder ein."},
        {"abc", "abc", "Das Passwort muss mindestens 4 Zeichen lang sein"},
        {"aaaa", "aaaa", "Das Passwort darf keine Folge gleicher Zeichen sein."},
        {"abcd\x01", "abcd\x01", "Das Passwort enthält unzulässige Zeichen."},
    };
    for (const Case& c : cases) {
        messages.texts.clear();
        // setText replaces the rejected entry, so the fields need no clearing between the cases.
        dlg.edtPassword->setText(QString::fromUtf8(c.neu));
        dlg.edtPassConfirm->setText(QString::fromUtf8(c.bestaetigung));
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible()) << c.neu;
        EXPECT_EQ(messages.texts, QStringList{QString::fromUtf8(c.message)}) << c.neu;
    }
    messages.texts.clear();
    // Four different characters are just enough. The rising sequence is no obstacle, as only a run
    // of equal characters is refused.
    dlg.edtPassword->setText(QStringLiteral("abcd"));
    dlg.edtPassConfirm->setText(QStringLiteral("abcd"));
    QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(LoginDialogTest, PasswordChangeFromTheLoginDialogStoresTheNewPassword)
{
    TZeqLoginModel& state = GetZeqLoginModel();
    TFormBenutzerAnmeldenBase dlg;
    dlg.SetLoginModel(&state);
    dlg.show();
    QTest::keyClicks(dlg.edtUsername, QStringLiteral("Benutzer"));
    QTest::keyClicks(dlg.edtPassword, TdmRecht::DefaultInitialPasswort);
    // The answer for the change dialog must be in place before the button is clicked further down.
    OnNextModal([](QWidget* w) {
        auto* ch = qobject_cast<TFormBenutzerPasswortAendernBase*>(w);
        ASSERT_NE(ch, nullptr);
        QTest::keyClicks(ch->edtAltesKennwort, TdmRecht::DefaultInitialPasswort);
        QTest::keyClicks(ch->edtPassword, QStringLiteral("neu4x"));
        QTest::keyClicks(ch->edtPassConfirm, QStringLiteral("neu4x"));
        QTest::mouseClick(ch->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(dlg.btnPasswortAendern, Qt::LeftButton);
    // The password typed before is out of date after the change, so the login dialog empties its
    // field.
    EXPECT_TRUE(dlg.edtPassword->text().isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
    // Asks the rights module directly whether the new password is valid; the answer is the user's
    // ID.
    EXPECT_EQ(recht.CheckLoginCredentials(QStringLiteral("Benutzer"), QStringLiteral("neu4x")), 3);

    // a wrong old password is reported inside the login dialog
    QTest::keyClicks(dlg.edtPassword, QStringLiteral("neu4x"));
    OnNextModal([](QWidget* w) {
        auto* ch = qobject_cast<TFormBenutzerPasswortAendernBase*>(w);
        ASSERT_NE(ch, nullptr);
        // Only the old password is wrong here. The new one meets the rules and is confirmed
        // correctly, so the refusal can have no other cause.
        QTest::keyClicks(ch->edtAltesKennwort, QStringLiteral("falsch"));
        QTest::keyClicks(ch->edtPassword, QStringLiteral("wxyz1"));
        QTest::keyClicks(ch->edtPassConfirm, QStringLiteral("wxyz1"));
        QTest::mouseClick(ch->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(dlg.btnPasswortAendern, Qt::LeftButton);
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("Das Ändern des Passworts war nicht möglich. Passwort war nicht korrekt!")});
    // A refused change does not end the login; the user can go on in the same dialog.
    EXPECT_TRUE(dlg.isVisible());
}

} // namespace
