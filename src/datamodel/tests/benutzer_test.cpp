// Users, roles and rights of the model and the login of the model user.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/benutzerliste.h"
#include "datamodel/modelerrors.h"
#include "platform/crypto/passwordcrypt.h"

namespace orvik::test {

namespace {

// Adds three users to the administrator of the base fixture: one without a password, one whose
// role has no rights, and one deleted.
class BenutzerTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        // Passwords are stored encrypted, so the login with the plain text "lesen" has to match
        // the value bound here. User 2 has an empty column instead.
        exec(QStringLiteral("INSERT INTO benutzer (Id, Name, Passwort, RolleID) VALUES "
                            "(2, 'Leer', '', 1), (3, 'Leser', ?, 2), (4, 'Weg', ?, 1)"),
             {EncryptString(QStringLiteral("lesen")), EncryptString(QStringLiteral("x"))});
        // User 4 has a matching name and password, so its refused login can be put down to the
        // Deleted mark.
        exec(QStringLiteral("UPDATE benutzer SET Deleted = 1 WHERE Id = 4"));
    }
    TApplicationData& ad() { return ApplicationData(); }
};

TEST_F(BenutzerTest, ConnectBenutzerMatchesTheNameWithoutCaseAndThePasswordExactly)
{
    struct Case { const char* name; const char* passwort; int result; };
    // A positive result is the user's identifier, 0 means no match, and -2 means the user has no
    // password stored, whatever was typed. The trailing blank in "geheim " is enough for a
    // mismatch.
    const Case cases[] = {{"Verwaltung", "geheim", 1}, {"VERWALTUNG", "geheim", 1}, {"Verwaltung", "Geheim", 0},
                          {"Verwaltung", "geheim ", 0}, {"Niemand", "geheim", 0}, {"Leer", "", -2},
                          {"Leer", "irgendwas", -2}, {"Weg", "x", 0}};
    for (const Case& c : cases) {
        // Forgets the user and lists of the previous case; otherwise a refused login could still
        // find the user connected before it.
        ad().Flush(true);
        anmelden(QString::fromUtf8(c.name), QString::fromUtf8(c.passwort));
        EXPECT_EQ(ad().ConnectBenutzer(), c.result) << c.name << "/" << c.passwort;
        EXPECT_EQ(ad().Benutzer() != nullptr, c.result > 0) << c.name;
    }
}

TEST_F(BenutzerTest, ConnectedUserGetsItsRightsAndTheLoginIsWrittenAlone)
{
    // Without a user the rights list is null, not empty, and asking for a right answers false
    // instead of failing.
    EXPECT_FALSE(ad().HatRecht(3)) << "no user connected";
    EXPECT_EQ(ad().Rechte(), nullptr);
    anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
    exec(QStringLiteral("UPDATE benutzer SET Name = 'Verwaltung' WHERE Id = 1"));
    ASSERT_EQ(ad().ConnectBenutzer(), 1);
    EXPECT_EQ(options->BenutzerID(), 1);
    EXPECT_EQ(ad().BenutzerPasswort(), QStringLiteral("geheim"));
    EXPECT_TRUE(ad().HatRecht(3));
    EXPECT_TRUE(ad().HatRecht(1));
    EXPECT_FALSE(ad().HatRecht(2));
    // Writing the login time leaves the user clean, so a later save has nothing pending from the
    // login.
    EXPECT_EQ(ad().Benutzer()->ObjectState(), posClean);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT LastLogin IS NULL FROM benutzer WHERE Id = 1")).toBool());
    // The password column still holds the encrypted text although the model user carries the plain
    // one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Passwort FROM benutzer WHERE Id = 1")).toString(), EncryptString(QStringLiteral("geheim")));
    ASSERT_NE(ad().Benutzer()->Rolle(), nullptr);
    EXPECT_EQ(ad().Benutzer()->Rolle()->Bezeichnung(), QStringLiteral("Administrator"));
}

TEST_F(BenutzerTest, UserWhoseRoleHasNoRightsReadsAnEmptyRightsList)
{
    anmelden(QStringLiteral("Leser"), QStringLiteral("lesen"));
    ASSERT_EQ(ad().ConnectBenutzer(), 3);
    // A connected user without rights has an existing, empty list in state clean, which tells
    // "read, nothing found" apart from "no user connected".
    ASSERT_NE(ad().Rechte(), nullptr);
    EXPECT_EQ(ad().Rechte()->Count(), 0);
    EXPECT_EQ(ad().Rechte()->ObjectState(), posClean);
    EXPECT_FALSE(ad().HatRecht(3));
    tBenutzer* user = ad().Benutzer();
    // The rename makes the user dirty, so that Save has something to write and meets the check of
    // the right.
    user->SetName(QStringLiteral("Leserin"));
    EXPECT_THROW(user->Save(), EBenutzerKeinSchreibrechtError);
}

TEST_F(BenutzerTest, ConnectBenutzerNull)
{
    // Without a row 999 the result is 9999 and no user is connected, although the options are set
    // to user 999.
    EXPECT_EQ(ad().ConnectBenutzerNull(), 9999);
    EXPECT_EQ(options->BenutzerID(), 999);
    EXPECT_EQ(ad().Benutzer(), nullptr);
    // The third argument asks for an exact match of case. The placeholder entry in the list is
    // found when case is ignored and missed when it counts.
    EXPECT_NE(ad().Benutzerliste()->FindByProps({QStringLiteral("Name")}, {QStringLiteral("keiner")}, false), nullptr);
    EXPECT_EQ(ad().Benutzerliste()->FindByProps({QStringLiteral("Name")}, {QStringLiteral("keiner")}, true), nullptr);

    exec(QStringLiteral("INSERT INTO benutzer (Id, Name, Passwort, RolleID) VALUES (999, 'System', '', 2)"));
    // The list was already read above, so the new row 999 would stay unseen without the flush.
    ad().Flush(true);
    EXPECT_EQ(ad().ConnectBenutzerNull(), 999);
    ASSERT_NE(ad().Benutzer(), nullptr);
    EXPECT_EQ(ad().Benutzer()->Name(), QStringLiteral("System"));
    // User 999 has role 2, which carries no rights, so being connected does not permit anything by
    // itself.
    EXPECT_FALSE(ad().HatRecht(3));
}

TEST_F(BenutzerTest, FlushMakesTheListsReadAgain)
{
    ad().LeseBenutzerliste();
    const int vorher = ad().Benutzerliste()->Count();
    // Users 1, 2 and 3 remain; user 4 is marked deleted.
    EXPECT_EQ(vorher, 3) << "the deleted user is skipped";
    exec(QStringLiteral("INSERT INTO benutzer (Id, Name, Passwort) VALUES (5, 'Neu', '')"));
    ad().LeseBenutzerliste();
    EXPECT_EQ(ad().Benutzerliste()->Count(), vorher) << "a read list is not read again";
    ad().Flush(true);
    EXPECT_EQ(ad().Benutzerliste()->ObjectState(), posEmpty);
    // The roles are available straight after the flush, before any new call of LeseBenutzerliste.
    EXPECT_EQ(ad().Rollen()->Count(), 2);
    ad().LeseBenutzerliste();
    EXPECT_EQ(ad().Benutzerliste()->Count(), vorher + 1);
}

TEST_F(BenutzerTest, NewUserIsStoredEncryptedAndDeletingKeepsItsRow)
{
    anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
    ASSERT_EQ(ad().ConnectBenutzer(), 1);
    auto neu = std::make_unique<tBenutzer>(); // setters make it new with an identifier
    neu->SetName(QStringLiteral("Neue"));
    neu->SetPasswort(QStringLiteral("Zugang 1"));
    // The role comes from the shared list, and saving stores its identifier 2 in RolleID.
    neu->SetRolle(ad().Rollen()->Find(TtiOID(2)));
    neu->Save();
    EXPECT_EQ(neu->ObjectState(), posClean);
    const QVariantList id{neu->OID().AsInteger()};
    EXPECT_EQ(scalar(QStringLiteral("SELECT Passwort FROM benutzer WHERE Id = ?"), id).toString(),
              EncryptString(QStringLiteral("Zugang 1")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RolleID FROM benutzer WHERE Id = ?"), id).toInt(), 2);

    // A separate object given just the identifier shows the round trip: encrypted on saving, plain
    // again after reading.
    tBenutzer gelesen;
    gelesen.OID() = neu->OID();
    gelesen.Read();
    EXPECT_EQ(gelesen.Passwort(), QStringLiteral("Zugang 1"));
    // Reading fills the repeated password too. If it stayed empty, a user just read would fail
    // validation because the two differ.
    EXPECT_EQ(gelesen.PasswortWdh(), QStringLiteral("Zugang 1"));

    // Deleting is an update: the object ends as posDeleted while its row stays with Deleted set to
    // 1, and list reads skip it.
    neu->SetDeleted(true);
    neu->Save();
    EXPECT_EQ(neu->ObjectState(), posDeleted);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Deleted FROM benutzer WHERE Id = ?"), id).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recht")).toInt(), 2) << "the role's rights stay";
    tBenutzerListe liste;
    liste.Read();
    EXPECT_EQ(liste.FindByProps({QStringLiteral("Name")}, {QStringLiteral("Neue")}), nullptr);
}

TEST_F(BenutzerTest, FailingStatementIsNamedWithoutThePassword)
{
    anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
    ASSERT_EQ(ad().ConnectBenutzer(), 1);
    tBenutzer doppelt;
    // Identifier 1 is already taken, and posCreate forces an INSERT, so the save meets a duplicate
    // key. Both are set before the setters, which would make an empty object new with an
    // identifier of its own.
    doppelt.OID() = TtiOID(1);
    doppelt.SetObjectState(posCreate);
    doppelt.SetName(QStringLiteral("Doppelt"));
    doppelt.SetPasswort(QStringLiteral("Streng-Geheim"));
    try {
        doppelt.Save();
        FAIL() << "no error";
    } catch (const EModelDatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Anweisung: INSERT INTO benutzer"))) << e.message().toStdString();
        // The message lists the statement's parameters with the password masked. Both forms are
        // checked below because the encrypted one is what the statement writes.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Passwort=***")));
        EXPECT_FALSE(e.message().contains(QStringLiteral("Streng-Geheim")));
        EXPECT_FALSE(e.message().contains(EncryptString(QStringLiteral("Streng-Geheim"))));
    }
    // The object stays new after the failed insert, so the save can be tried again.
    EXPECT_EQ(doppelt.ObjectState(), posCreate);
}

TEST_F(BenutzerTest, FailedWriteLeavesTheUpdatedUserDirtyForTheNextSave)
{
    anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
    ASSERT_EQ(ad().ConnectBenutzer(), 1);
    tBenutzer* user = ad().Benutzer();
    ad().Rechte();
    user->SetName(QStringLiteral("Umbenannt"));
    auto* doppelt = new tRecht;
    // Right 3 exists already, so inserting it once more fails after the user's own update has run.
    doppelt->OID() = TtiOID(3);
    doppelt->SetObjectState(posCreate);
    doppelt->SetBezeichnung(QStringLiteral("noch einmal"));
    user->Rechte()->Add(doppelt);
    EXPECT_THROW(user->Save(), EModelDatabaseError) << "the right's insert meets a duplicate key after the user's update";
    // The update was rolled back together with the failed insert. If the user were clean now, the
    // next save would skip it and the new name would be lost.
    EXPECT_EQ(user->ObjectState(), posUpdate);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM benutzer WHERE Id = 1")).toString(), QStringLiteral("Verwaltung"));
    // Takes away the cause of the failure, so the second save writes the rename that is still
    // pending.
    user->Rechte()->Remove(doppelt);
    user->Save();
    EXPECT_EQ(user->ObjectState(), posClean);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM benutzer WHERE Id = 1")).toString(), QStringLiteral("Umbenannt"));
}

TEST(BenutzerValidation, Messages)
{
    struct Case { const char* name; const char* pw; const char* wdh; TPerObjectState state; QStringList messages; };
    const QString noName = QStringLiteral("Benutzer: Es wurde kein Name definiert.");
    const QString noPw = QStringLiteral("Benutzer: Es wurde kein Passwort definiert.");
    const QString differ = QStringLiteral("Benutzer: Die eingegebenen Passwörter stimmen nicht überein.");
    // Trailing blanks do not count: "abc " equals "abc", and two blanks equal an empty repetition,
    // which gives one message and not two. A user to be deleted is not checked. The last case
    // shows that checking goes on after the first failure, in the order name, password,
    // repetition.
    const Case cases[] = {{"Anna", "abc ", "abc", posCreate, {}},
                          {" ", "abc", "abc", posCreate, {noName}},
                          {"Anna", "  ", "", posUpdate, {noPw}},
                          {"Anna", "abc", "abd", posUpdate, {differ}},
                          {"", "abc", "abc", posDelete, {}},
                          {"", "", "x", posClean, {noName, noPw, differ}}};
    for (const Case& c : cases) {
        tBenutzer b;
        b.SetObjectState(posClean);
        b.SetName(QString::fromUtf8(c.name));
        b.SetPasswort(QString::fromUtf8(c.pw));
        b.SetPasswortWdh(QString::fromUtf8(c.wdh));
        // The state is set last because the setters change it themselves; set earlier, the case
        // for posDelete would not reach IsValid in that state.
        b.SetObjectState(c.state);
        TtiObjectErrors errors;
        EXPECT_EQ(b.IsValid(errors), c.messages.isEmpty()) << c.name << "/" << c.pw;
        QStringList got;
        for (const TtiObjectError& e : errors)
            got << e.ErrorMessage;
        EXPECT_EQ(got, c.messages) << c.name << "/" << c.pw;
    }
    tRolle r;
    tRecht recht;
    r.SetObjectState(posClean);
    recht.SetObjectState(posClean);
    // Both objects add to the same list: IsValid appends and leaves earlier messages in place, so
    // the role's stands first and the right's second.
    TtiObjectErrors errors;
    EXPECT_FALSE(r.IsValid(errors));
    EXPECT_FALSE(recht.IsValid(errors));
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0].ErrorMessage, QStringLiteral("Rolle: Es wurde keine Bezeichnung definiert."));
    EXPECT_EQ(errors[1].ErrorMessage, QStringLiteral("Recht: Es wurde keine Bezeichnung definiert."));
    // As with users, a record about to be deleted needs no name.
    recht.SetObjectState(posDelete);
    errors.clear();
    EXPECT_TRUE(recht.IsValid(errors));
}

} // namespace

} // namespace orvik::test
