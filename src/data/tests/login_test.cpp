/*
 * Checks how a user is logged in, from stored credentials or through a scripted dialog, and what
 * then depends on that user. InfoDMCreate triggers the login, so stored credentials and the list
 * of dialog attempts must be in place before it is called. The outcome is read from the shared
 * login model, whose user number also appears in log rows and layout keys. The remaining tests
 * cover the exclusive-access counter and the stored dialog positions.
 */
#include "data/loginsevrano.h"
#include "infodm_fixture.h"
#include "platform/dataset/sqldataset.h"
#include "platform/settings/userregistry.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

struct LoginTest : RechtFixture {
    // Stores credentials through the same class that reads them at login, so the tests need not
    // know how they are encoded. SaveLogin is set in both cases; the flag decides only whether the
    // next login runs without a dialog.
    void remember(const QString& user, const QString& pw, bool autoLogon)
    {
        TZeqLoginModel s;
        s.Username = user;
        s.Password = pw;
        s.SaveLogin = true;
        s.AutoLogin = autoLogon;
        tLoginSevrano l(s);
        l.SaveToIni();
    }
};

TEST_F(LoginTest, AutomaticLoginWithStoredCredentialsShowsNoDialog)
{
    remember(QStringLiteral("Koordination"), TdmRecht::DefaultInitialPasswort, true);
    ASSERT_TRUE(dm.InfoDMCreate());
    EXPECT_EQ(prompt.dialogs, 0);
    EXPECT_EQ(GetZeqLoginModel().LoggedInUserID(), 5);
    // the remembered password is stored encrypted in the per-user settings
    const QString stored = TUserRegistry::Read(tLoginSevrano::SettingsKey, QStringLiteral("BenutzerPassword")).toString();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, TdmRecht::DefaultInitialPasswort);
    // logging in again while logged in shows nothing
    EXPECT_EQ(recht.DoLoginUser(), TAnmeldeErgebnis::aeAngemeldet);
    EXPECT_EQ(prompt.dialogs, 0);
}

// The stored password is wrong, so the automatic login fails once, tells the user and switches
// itself off in the settings. The dialog then follows in the same start and logs in Leser, user 4.
TEST_F(LoginTest, FailingAutomaticLoginIsSwitchedOffAndTheDialogFollows)
{
    remember(QStringLiteral("Koordination"), QStringLiteral("falsch"), true);
    prompt.attempts = {{QStringLiteral("Leser"), TdmRecht::DefaultInitialPasswort}};
    ASSERT_TRUE(dm.InfoDMCreate());
    ASSERT_EQ(prompt.infos.size(), 1);
    EXPECT_EQ(prompt.infos[0], QStringLiteral("Die automatische Zeq-Tool-Anmeldung wurde aufgrund des unkorrekten "
                                              "Benutzernamen bzw. Passwortes deaktiviert."));
    EXPECT_EQ(prompt.dialogs, 1);
    EXPECT_EQ(GetZeqLoginModel().LoggedInUserID(), 4);
    EXPECT_FALSE(TUserRegistry::Read(tLoginSevrano::SettingsKey, QStringLiteral("BenutzerAutoLogon")).toBool());
}

// Two failures followed by a correct password still log in. After logging out, three failures end
// the program.
TEST_F(LoginTest, ThirdFailureOrCancelEndsTheProgram)
{
    const QString ok = TdmRecht::DefaultInitialPasswort;
    prompt.attempts = {{QStringLiteral("admin"), QStringLiteral("a")}, {QStringLiteral("admin"), QStringLiteral("b")},
                       {QStringLiteral("admin"), ok}};
    ASSERT_TRUE(dm.InfoDMCreate());
    EXPECT_EQ(GetZeqLoginModel().LoggedInUserID(), 1);

    recht.DoLogoutUser();
    // Logging out leaves -1, while the failed login further down leaves 0, so the two states can
    // be told apart.
    EXPECT_EQ(GetZeqLoginModel().LoggedInUserID(), -1);
    EXPECT_TRUE(TUserRegistry::Read(tLoginSevrano::SettingsKey, QStringLiteral("BenutzerName")).toString().isEmpty());
    // The fourth entry would succeed; it is there to show that no fourth attempt is made.
    prompt.attempts = {{QStringLiteral("admin"), QStringLiteral("a")}, {QStringLiteral("admin"), QStringLiteral("b")},
                       {QStringLiteral("admin"), QStringLiteral("c")}, {QStringLiteral("admin"), ok}};
    EXPECT_EQ(recht.DoLoginUser(), TAnmeldeErgebnis::aeProgrammBeenden);
    EXPECT_EQ(GetZeqLoginModel().LoggedInUserID(), 0);
    EXPECT_FALSE(GetZeqLoginModel().UserIsActive);

    prompt.attempts.clear(); // cancel
    EXPECT_EQ(recht.DoLoginUser(), TAnmeldeErgebnis::aeProgrammBeenden);
}

TEST_F(LoginTest, ActivityLogRowsCarryTheUser)
{
    prompt.attempts = {{QStringLiteral("Leser"), TdmRecht::DefaultInitialPasswort}};
    ASSERT_TRUE(dm.InfoDMCreate());
    dm.LogActivity(logMenue, logAktShow, QStringLiteral("&Kurse"), QStringLiteral("Menüpunkt"));
    // CONCAT_WS leaves out NULL values, so a missing field would shorten the text and fail the
    // comparison. The texts are stored in the opposite order to the call: the second one passed
    // becomes bezeichnung, the first one wert.
    EXPECT_EQ(inst.text(inst.base, QStringLiteral("SELECT CONCAT_WS('|', benutzer_id, typ, aktion, bezeichnung, wert, "
                                                  "jahrgang) FROM log")),
              QStringLiteral("4|4|1|Menüpunkt|&Kurse|1612"));
    EXPECT_EQ(inst.exec(inst.base, QStringLiteral("SELECT COUNT(*) FROM log WHERE created IS NOT NULL")), 1);
}

// The key joins the layout number and the user number, here 1 and 3. The last argument of saving
// chooses the store: true writes to the year group's info table, so reading with false finds
// nothing.
TEST_F(LoginTest, WindowLayoutsAreKeptPerUserAndStore)
{
    prompt.attempts = {{QStringLiteral("Benutzer"), TdmRecht::DefaultInitialPasswort}};
    ASSERT_TRUE(dm.InfoDMCreate());
    ASSERT_EQ(GetZeqLoginModel().LoggedInUserID(), 3);
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\"?><layout><openforms><formitem formname=\"FormA\" formclassname=\"TFormA\" "
        "formunitname=\"uA\"/><formitem formname=\"FormB\" formclassname=\"TFormB\" formunitname=\"uB\"/>"
        "<formitem formname=\"\" formclassname=\"\" formunitname=\"\"/></openforms></layout>");
    dm.SaveWindowsLayout(1, xml, true);
    EXPECT_EQ(inst.exec(inst.jahrg, QStringLiteral("SELECT COUNT(*) FROM info WHERE KeyValue = 'WindowsLayout1_USER-3'")), 1);
    EXPECT_TRUE(dm.LoadWindowsLayout(1, false).isEmpty());
    QStringList created;
    // The first callback returns true for TFormA, so that form is not created. The entry with
    // empty names is skipped, which leaves FormB alone for the second callback.
    const QString text = dm.LoadWindowsLayout(
        1, true, [](const TLayoutFormItem& i) { return i.formclassname == QLatin1String("TFormA"); },
        [&](const TLayoutFormItem& i) { created << i.qualifiedName(); });
    EXPECT_EQ(text, xml);
    EXPECT_EQ(created, QStringList{QStringLiteral("uB.TFormB")});
}

// The first request writes the lock row, a nested one merely raises the counter. Each time the row
// is set to another value beforehand, so a write would show.
TEST_F(LoginTest, ExclusiveBracketNestsWithinOneInstance)
{
    prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
    ASSERT_TRUE(dm.InfoDMCreate());
    QSqlQuery q(inst.jahrg);
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE sperre SET Benutzer = 'anders'")));
    dm.ExklusivZugriff();
    EXPECT_EQ(inst.text(inst.jahrg, QStringLiteral("SELECT Benutzer FROM sperre")), QStringLiteral("Velmor"));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE sperre SET Benutzer = 'anders'")));
    dm.ExklusivZugriff(); // nested: writes nothing
    EXPECT_EQ(inst.text(inst.jahrg, QStringLiteral("SELECT Benutzer FROM sperre")), QStringLiteral("anders"));
    EXPECT_EQ(dm.ExklusivZaehler(), 2);
    dm.KeinExklusivZugriff();
    dm.KeinExklusivZugriff();
    EXPECT_EQ(dm.ExklusivZaehler(), 0);
    EXPECT_EQ(dm.SperreTable()->value(QStringLiteral("Benutzer")).toString(), QStringLiteral("anders")); // reopened
    // One release more than there were requests; the counter must stay at 0 and not go negative,
    // or the next request would not count as the first.
    dm.KeinExklusivZugriff();
    EXPECT_EQ(dm.ExklusivZaehler(), 0);
}

TEST_F(LoginTest, DialogPositionsAreKeptInTheUserRegistry)
{
    int l = 5, t = 6, w = 7, h = 8;
    // For a dialog with no stored position, left becomes -1 as the sign for that, while top keeps
    // the caller's value.
    TInfoDM::ReadDlgInfo(QStringLiteral("NieGeschrieben"), l, t, w, h);
    EXPECT_EQ(l, -1);
    EXPECT_EQ(t, 6);
    TInfoDM::WriteDlgInfo(QStringLiteral("TKurseDlg"), 10, 20, 300, 400);
    TInfoDM::ReadDlgInfo(QStringLiteral("TKurseDlg"), l, t, w, h);
    EXPECT_EQ(QList<int>({l, t, w, h}), QList<int>({10, 20, 300, 400}));
}

} // namespace
