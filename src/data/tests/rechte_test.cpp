/*
 * Tests password hashes, the rules for new passwords, the decision whether an element may be used,
 * and the same parts working on a database. The plain tests fill their objects by hand. Those with
 * the fixture first queue a name and password in the prompt and call InfoDMCreate, which logs the
 * user in and fills the shared login model and rights that the assertions read. They then change
 * rows by SQL; the shared rights follow such changes only after RefreshRechte, while
 * CheckLoginCredentials sees them at once.
 */
#include "data/passwordhash.h"
#include "platform/util/exception.h"
#include "data/zeqloginlogik.h"
#include "data/zeqrechte.h"
#include "infodm_fixture.h"
#include "platform/crypto/passwordcrypt.h"
#include "platform/dataset/sqldataset.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

// Two hashes of one password differ because of the salt, so stored values can't be compared as
// text and have to go through Verify. The iteration count is part of the text, as in
// "pbkdf2-sha256$1000$", which lets Verify repeat the calculation from the stored value alone.
TEST(PasswordHash, SaltedSlowHashesVerifyAndDiffer)
{
    const QString a = PasswordHash::Create(QStringLiteral("geheim"), 1000);
    const QString b = PasswordHash::Create(QStringLiteral("geheim"), 1000);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("geheim"), a));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("Geheim"), a));
    // A stored clear text is no hash and is refused even when it equals the password.
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("geheim"), QStringLiteral("geheim")));
    // The right prefix and four fields are not enough for IsHash.
    EXPECT_FALSE(PasswordHash::IsHash(QStringLiteral("pbkdf2-sha256$1$AAAA$BBBB")));
    // An empty password can be hashed too, here with the default iteration count.
    EXPECT_TRUE(PasswordHash::IsHash(PasswordHash::Create(QString())));
}

// HMAC pads the key with zeros: "geheim" plus a NUL would hash like "geheim".
TEST(PasswordHash, PasswordsWithControlCharactersAreRefused)
{
    const QString stored = PasswordHash::Create(QStringLiteral("geheim"), 1000);
    const QString msg = QStringLiteral("Das Passwort enthält unzulässige Zeichen.");
    // The list covers NUL, tab, line feed, DEL (0x7f) and 0x85 from the upper control range. The
    // escape \x7f ends before the h, which is no hex digit.
    for (const QString& bad : {QStringLiteral("geheim") + QChar(0), QStringLiteral("geh\teim"), QStringLiteral("geheim\n"),
                               QStringLiteral("ge\x7fheim"), QStringLiteral("ge") + QChar(0x85) + QStringLiteral("heim")}) {
        EXPECT_FALSE(PasswordHash::Verify(bad, stored)) << bad.toStdString();
        // EXPECT_THROW would not give access to the message, so the exception is caught by hand.
        // ADD_FAILURE is reached only if Create returns.
        try {
            PasswordHash::Create(bad, 1000);
            ADD_FAILURE() << "hashed";
        } catch (const orvik::Exception& e) {
            EXPECT_EQ(e.message(), msg);
        }
        // Both entries are equal, so the refusal comes from the characters and not from a
        // differing repetition.
        EXPECT_EQ(TZeqLoginLogik::PruefeNeuesPasswort(bad, bad), msg);
        TZeqLoginModel state;
        // Both callbacks accept everything and "alt" is the current password, so the exception
        // below can only be due to the new password.
        state.CheckLoginCredentialsFunction = [](const QString&, const QString&) { return 1; };
        state.ChangePasswordFunction = [](const QString&) { return true; };
        state.Password = QStringLiteral("alt");
        EXPECT_THROW(TZeqLoginLogik::ChangePassword(state, QStringLiteral("alt"), bad), orvik::Exception);
        // A kept password with such a character must not lead to an automatic login either,
        // although the callback would return user 1.
        state.Password = bad;
        state.AutoLogin = true;
        EXPECT_NE(TZeqLoginLogik::AcquireLoginInformations(state, nullptr), TAnmeldeErgebnis::aeAngemeldet);
    }
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("geheim"), stored));
    // Umlauts, the euro sign and spaces are allowed; an empty message means that the password is
    // accepted.
    EXPECT_EQ(TZeqLoginLogik::PruefeNeuesPasswort(QStringLiteral("Grün €1"), QStringLiteral("Grün €1")), QString());
}

TEST(ZeqRechte, DecisionFollowsTheCatalogue)
{
    tZeqRechte r;
    // Without an entry nothing is restricted: the catalogue names what needs a right, not what is
    // allowed.
    EXPECT_TRUE(r.HatRecht(QStringLiteral("KurseItem"))); // empty catalogue
    // Each entry gives id, element, type and the right needed. 0 and 999 stand for elements that
    // need none.
    r.SetRechtItems({{1, QStringLiteral("KurseItem"), riMenue, 13},
                     {2, QStringLiteral("DateiItem"), riMenue, 999},
                     {3, QStringLiteral("Frei"), riMenue, 0},
                     {4, QStringLiteral("Benutzerverwaltung1"), riMenue, 1}});
    struct Case {
        const char* element;
        std::vector<TBenutzerRecht> rechte;
        bool expected;
    };
    // KurseItem needs right 13, so no right and right 1 fail and 13 passes. "kurseitem" passes
    // without any right because names are compared with their letter case, which makes it an
    // unknown element like "Unbekannt".
    const Case cases[] = {
        {"KurseItem", {}, false},         {"KurseItem", {{1}}, false},     {"KurseItem", {{13}}, true},
        {"kurseitem", {}, true},          {"DateiItem", {}, true},         {"Frei", {}, true},
        {"Unbekannt", {}, true},          {"Benutzerverwaltung1", {{1}}, true},
    };
    for (const Case& c : cases) {
        r.SetRechte(c.rechte);
        EXPECT_EQ(r.HatRecht(0, QString::fromLatin1(c.element), QStringLiteral("Form")), c.expected) << c.element;
    }
}

TEST(ZeqRechte, RightsDesignModeNeedsTheArgumentAndTheAdministrationRight)
{
    tZeqRechte r;
    // The argument is compared with its letter case, so only the spelling "rechteadmin" asks for
    // the mode.
    r.InitFromArguments({QStringLiteral("orvik"), QStringLiteral("RechteAdmin")});
    EXPECT_FALSE(r.RechteAdminAngefordert());
    r.InitFromArguments({QStringLiteral("orvik"), QStringLiteral("rechteadmin")});
    EXPECT_TRUE(r.RechteAdminAngefordert());
    // The request alone is not enough: rights 3 and 13 leave the mode off, right 1 turns it on.
    r.SetRechte({{3}, {13}});
    EXPECT_FALSE(r.IsRechteAdmin());
    r.SetRechte({{1}});
    EXPECT_TRUE(r.IsRechteAdmin());
}

TEST_F(RechtFixture, DefaultUsersGetHashedInitialPasswordsAndLoginIgnoresLetterCase)
{
    prompt.attempts = {{QStringLiteral("ADMIN"), TdmRecht::DefaultInitialPasswort}};
    ASSERT_TRUE(dm.InfoDMCreate());
    EXPECT_EQ(GetZeqLoginModel().LoggedInUserID(), 1);
    EXPECT_TRUE(GetZeqLoginModel().UserIsActive);
    EXPECT_TRUE(GetZeqLoginModel().Password.isEmpty()); // no clear password kept
    const QString stored = inst.text(inst.base, QStringLiteral("SELECT passwort FROM benutzer WHERE id = 1"));
    EXPECT_TRUE(PasswordHash::IsHash(stored)) << stored.toStdString();
    // The login sets lastlogin for the user who logged in and for none of the other default users.
    EXPECT_EQ(inst.exec(inst.base, QStringLiteral("SELECT COUNT(*) FROM benutzer WHERE lastlogin IS NOT NULL")), 1);
    // user 1 holds roles 1, 4, 5: rights 1..13
    EXPECT_TRUE(GetZeqRechte().HatRecht(QStringLiteral("Benutzerverwaltung1")));
    EXPECT_TRUE(GetZeqRechte().HatRecht(QStringLiteral("KurseItem")));
    EXPECT_TRUE(messages.texts.last().contains(QStringLiteral("Kennwort: ") + TdmRecht::DefaultInitialPasswort));
}

TEST_F(RechtFixture, CredentialCheckRefusesUnknownDeletedAndWrongPasswords)
{
    prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
    ASSERT_TRUE(dm.InfoDMCreate());
    // The result is the user's id, or -1 for a refusal. An unknown name and a wrong password give
    // the same value, so a caller can't tell them apart.
    EXPECT_EQ(recht.CheckLoginCredentials(QStringLiteral("niemand"), QStringLiteral("x")), -1);
    EXPECT_EQ(recht.CheckLoginCredentials(QStringLiteral("Leser"), QStringLiteral("falsch")), -1);
    EXPECT_EQ(recht.CheckLoginCredentials(QStringLiteral("leser"), TdmRecht::DefaultInitialPasswort), 4);
    QSqlQuery q(inst.base);
    // Deleting a user here only sets a mark and the row stays, so the check has to look at the
    // mark even when the password is right.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE benutzer SET deleted = 1 WHERE id = 4")));
    EXPECT_EQ(recht.CheckLoginCredentials(QStringLiteral("Leser"), TdmRecht::DefaultInitialPasswort), -1);
    // a password in the earlier reversible form is accepted once and rehashed
    q.prepare(QStringLiteral("UPDATE benutzer SET passwort = ? WHERE id = 3"));
    q.addBindValue(EncryptString(QStringLiteral("alt1")));
    ASSERT_TRUE(q.exec());
    EXPECT_EQ(recht.CheckLoginCredentials(QStringLiteral("Benutzer"), QStringLiteral("alt1")), 3);
    // The successful check itself has replaced the stored value by a hash.
    EXPECT_TRUE(PasswordHash::IsHash(inst.text(inst.base, QStringLiteral("SELECT passwort FROM benutzer WHERE id = 3"))));
    // ChangePassword takes no user. It works on user 3, whom the check above accepted last, and
    // not on admin, who logged in at the start; a check of another user in between would change
    // the target.
    EXPECT_TRUE(recht.ChangePassword(QStringLiteral("neu12")));
    EXPECT_EQ(recht.CheckLoginCredentials(QStringLiteral("Benutzer"), QStringLiteral("alt1")), -1);
    EXPECT_EQ(recht.CheckLoginCredentials(QStringLiteral("Benutzer"), QStringLiteral("neu12")), 3);
}

TEST_F(RechtFixture, RightsOfARoleDoNotIncludeOtherRights)
{
    prompt.attempts = {{QStringLiteral("Lehrkraft-Benutzer"), TdmRecht::DefaultInitialPasswort}};
    ASSERT_TRUE(dm.InfoDMCreate());
    EXPECT_EQ(GetZeqLoginModel().LoggedInUserID(), 2);
    // A reference to the shared object, so the calls after RefreshRechte see the new rights
    // without fetching it again.
    const tZeqRechte& r = GetZeqRechte();
    EXPECT_TRUE(r.HatRecht(QStringLiteral("KursNotenErfassungItem")));  // right 3
    EXPECT_FALSE(r.HatRecht(QStringLiteral("KurseItem")));              // right 13
    EXPECT_FALSE(r.HatRecht(QStringLiteral("Benutzerverwaltung1")));    // right 1
    EXPECT_FALSE(r.HatRecht(QStringLiteral("miRestoreData")));          // right 6
    EXPECT_TRUE(r.HatRecht(QStringLiteral("DateiItem")));               // 999
    EXPECT_TRUE(r.HatRecht(QStringLiteral("Benutzerabmelden1")));
    // a user with role 1 but without role 5 lacks right 13
    QSqlQuery q(inst.base);
    // Role 3 is left with right 1 alone. User 2 thereby gains Benutzerverwaltung1 but still lacks
    // KurseItem, which needs right 13: a lower number does not include a higher one, nor the other
    // way round.
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM rolle_recht WHERE rolle_id = 3")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO rolle_recht (rolle_id, recht_id) VALUES (3, 1)")));
    recht.RefreshRechte();
    EXPECT_TRUE(r.HatRecht(QStringLiteral("Benutzerverwaltung1")));
    EXPECT_FALSE(r.HatRecht(QStringLiteral("KurseItem")));
    // a user without any right is refused everything that needs one
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM benutzer_rolle WHERE benutzer_id = 2")));
    recht.RefreshRechte();
    EXPECT_TRUE(r.RechtList().empty());
    EXPECT_FALSE(r.HatRecht(QStringLiteral("KursNotenErfassungItem")));
    // Elements that need no right stay usable even with an empty list, so such a user can still
    // quit.
    EXPECT_TRUE(r.HatRecht(QStringLiteral("BeendenItem")));
}

TEST_F(RechtFixture, RegistrationUpdatesKnownElementsOnly)
{
    prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
    ASSERT_TRUE(dm.InfoDMCreate());
    const int before = inst.exec(inst.base, QStringLiteral("SELECT COUNT(*) FROM recht_item"));
    // The row is found by its element name. Caption and state are taken over, but the assigned
    // right 13 must survive, or each registration would undo the assignment of rights.
    recht.UpdateRechte(QStringLiteral("BearbeitenItem"), QStringLiteral("&Kurse neu"), QStringLiteral("KurseItem"), true,
                       false, riMenue, true);
    EXPECT_EQ(inst.text(inst.base, QStringLiteral("SELECT caption FROM recht_item WHERE item = 'KurseItem'")),
              QStringLiteral("&Kurse neu"));
    EXPECT_EQ(inst.text(inst.base, QStringLiteral("SELECT recht_id FROM recht_item WHERE item = 'KurseItem'")),
              QStringLiteral("13"));
    // Neither an unknown element nor the separator "-" may add a row, whatever the last argument
    // is; the count below proves both at once.
    recht.UpdateRechte(QStringLiteral("NeuesFenster.Reiter"), riReiter, true);
    recht.UpdateRechte(QStringLiteral("-"), riMenue, false);
    EXPECT_EQ(inst.exec(inst.base, QStringLiteral("SELECT COUNT(*) FROM recht_item")), before);
    // The parent's id is the id of the row whose item has the parent's name.
    EXPECT_EQ(recht.GetParentID(QStringLiteral("BearbeitenItem")),
              inst.exec(inst.base, QStringLiteral("SELECT id FROM recht_item WHERE item = 'BearbeitenItem'")));
    recht.LoadBenutzerRechteView(QStringLiteral("KurseItem"));
    EXPECT_GE(recht.qryBenutzerRechteView()->recordCount(), 2);
}

} // namespace
