/*
 * Checks who counts as an administrator, judged by the grants of real server accounts. The fixture
 * creates one account with rights on the whole server and one with rights on a single schema, and
 * puts a scripted answer in place of the login dialog. The tests call the grant checks directly,
 * then store one of the accounts in the options and ask for an authorized user: a sufficient
 * stored account is taken silently, otherwise the login decides.
 */
#include "data/adminconnectionfactory.h"
#include "globaldmfixture.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

class AdminFactory : public GlobalDMTest {
protected:
    void SetUp() override
    {
        GlobalDMTest::SetUp();
        ORVIK_REQUIRE_TEST_SERVER(server());
        schema = QStringLiteral("kolvis") + schoolNumber;
        admin = QStringLiteral("adm") + schoolNumber;
        sub = QStringLiteral("sub") + schoolNumber;
        root(QStringLiteral("CREATE DATABASE `%1`").arg(schema));
        // The server treats the same name at another host as another account, and a local client
        // may show up as either of these two, so both are created and later dropped.
        for (const QString& host : {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")}) {
            root(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY 'pw-a'").arg(admin, host));
            root(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO '%1'@'%2'").arg(admin, host));
            root(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY 'pw-s'").arg(sub, host));
            root(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO '%2'@'%3'").arg(schema, sub, host));
        }
        // The address goes into the global options before the first check, since the checks
        // themselves take no server.
        TOptions& o = GetOptions();
        o.SetServerName(server().host);
        o.SetServerPort(server().port);
        o.SetDatabaseName(schema);
        // A cancelled login leaves user and password as they were. The schema asked for is
        // recorded in both cases.
        TAdminConnectionFactory::SetLoginDialog([this](QString& u, const QString& s, QString& p) {
            loginSchemas << s;
            if (!loginAnswer)
                return false;
            u = loginUser;
            p = loginPassword;
            return true;
        });
    }
    void TearDown() override
    {
        // The dialog is held statically and captures this fixture, so it must be removed before
        // the fixture is destroyed.
        TAdminConnectionFactory::SetLoginDialog({});
        // TearDown also runs after a skipped SetUp; without a server there is nothing to drop. IF
        // EXISTS covers a SetUp that stopped halfway.
        if (server().isConfigured()) {
            root(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(schema));
            for (const QString& host : {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")})
                for (const QString& u : {admin, sub})
                    root(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(u, host));
        }
        GlobalDMTest::TearDown();
    }

    QString schema, admin, sub;
    QStringList loginSchemas;
    bool loginAnswer = false;
    QString loginUser, loginPassword;
};

TEST_F(AdminFactory, GrantsDecide)
{
    struct Case {
        QString user, password;
        bool admin, subAdmin;
    };
    // The two roles exclude each other: the account with rights on the whole server is no
    // sub-administrator. A wrong password and an unknown user give false in both checks, not an
    // exception.
    const Case cases[] = {
        {admin, QStringLiteral("pw-a"), true, false},
        {sub, QStringLiteral("pw-s"), false, true},
        {sub, QStringLiteral("falsch"), false, false},
        {QStringLiteral("niemand"), QString(), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TAdminConnectionFactory::CheckAdmin(c.user, c.password), c.admin) << c.user.toStdString();
        EXPECT_EQ(TAdminConnectionFactory::CheckSubAdmin(c.user, c.password, schema), c.subAdmin) << c.user.toStdString();
    }
    EXPECT_FALSE(TAdminConnectionFactory::CheckSubAdmin(sub, QStringLiteral("pw-s"), schema + QStringLiteral("x")));
}

TEST_F(AdminFactory, StoredAdministratorNeedsNoLogin)
{
    GetOptions().SetUserName(admin);
    GetOptions().SetUserPassword(QStringLiteral("pw-a"));
    QString u, p;
    EXPECT_TRUE(TAdminConnectionFactory::GetAuthorizedUser(u, p));
    EXPECT_EQ(u, admin);
    EXPECT_TRUE(loginSchemas.isEmpty());

    const QString name = TAdminConnectionFactory::GetConnection(true);
    ASSERT_FALSE(name.isEmpty());
    {
        // The handle lives in its own block because removeDatabase expects that no copy of the
        // connection is left. Passing false fetches it without opening it, so the check for a
        // closed connection means something.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(db.databaseName(), QStringLiteral("mysql"));
        EXPECT_EQ(db.userName(), admin);
    }
    QSqlDatabase::removeDatabase(name);
}

TEST_F(AdminFactory, SubAdministratorIsAcceptedOnlyForItsSchemaAndTheLoginAsksForAll)
{
    GetOptions().SetUserName(sub);
    GetOptions().SetUserPassword(QStringLiteral("pw-s"));
    QString u, p;
    // Rights on one schema do not suffice here, so the login is asked for "*" and its cancelling
    // makes the call fail.
    EXPECT_FALSE(TAdminConnectionFactory::GetAuthorizedUser(u, p)); // login cancelled
    EXPECT_EQ(loginSchemas, QStringList{QStringLiteral("*")});
    EXPECT_TRUE(TAdminConnectionFactory::GetAuthorizedSubUser(u, p));
    EXPECT_EQ(u, sub);

    // The dialog reads these fields when it is called, so setting them now changes the answer of
    // the next login.
    loginAnswer = true;
    loginUser = admin;
    loginPassword = QStringLiteral("pw-a");
    EXPECT_TRUE(TAdminConnectionFactory::GetAuthorizedUser(u, p));
    EXPECT_EQ(u, admin);
    EXPECT_EQ(p, QStringLiteral("pw-a"));
    EXPECT_TRUE(TAdminConnectionFactory::GetConnection(true).size() > 0);
}

} // namespace
