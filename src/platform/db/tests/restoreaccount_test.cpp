/*
 * Tests the short-lived restore account against a real server: what a dump may do through it, when
 * leftover accounts and databases are cleared, and what remains when the restoring process is
 * killed. Each fixture test works under its own prefix, and tear-down drops the databases that
 * start with it. The kill tests start client_parent_helper, wait for a sign that it has got far
 * enough, kill it and look at what is left.
 */
#include "platform/db/dberror.h"
#include "platform/db/mariadbclient.h"
#include "platform/db/mysqldbtoolsbase.h"
#include "platform/db/restoreaccount.h"
#include "platform/util/privatefolder.h"
#include "testsupport/testserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

using namespace orvik;
using orvik::testing::TestServer;

namespace {

// Resolves /proc/self/exe to the running test program and expects the helper in the same
// directory.
QString helperProgram()
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path()
        + QStringLiteral("/client_parent_helper");
}

// Polls every 20 ms. The condition is tested before the deadline, so it is tried at least once
// even with ms = 0.
bool waitFor(const std::function<bool()>& condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

class RestoreAccountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = TestServer::fromEnvironment();
        ASSERT_TRUE(server.isConfigured());
        // Static, so it goes on counting through the tests of one process: process 4711 gives
        // orvikra4711_1, then orvikra4711_2.
        static int n = 0;
        prefix = QStringLiteral("orvikra%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
        conn = prefix + QStringLiteral("_conn");
        tools = std::make_unique<tMySQLDBToolsBase>(conn, true, server.port, server.host, server.rootPassword,
                                                    server.rootUser);
        ASSERT_TRUE(tools->connection().isOpen());
    }
    void TearDown() override
    {
        QStringList all;
        tools->getAllDBNames(all);
        for (const QString& d : all)
            if (d.startsWith(prefix))
                tools->dropDatabase(d);
        tools.reset();
        QSqlDatabase::removeDatabase(conn);
    }
    // First column of the first row, or -1 when the statement fails or gives no row, so a broken
    // query doesn't pass for a count of 0.
    int count(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(tools->connection());
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }
    QString writeDump(const QByteArray& sql)
    {
        const QString file = dir.filePath(QStringLiteral("d%1.sql").arg(++files));
        // f closes when the function returns, so the dump is complete before the caller hands the
        // path on.
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sql);
        return file;
    }
    QString db(const char* suffix) const { return prefix + QLatin1String(suffix); }
    // Restore accounts with rights on this test's databases (other tests make their own at the same time).
    int accounts()
    {
        // The Db column holds the escaped form, such as orvikra4711\_1\_jg1\_rst; REPLACE undoes
        // that before as many characters as the prefix has are compared. The comparison uses =,
        // because the prefix's underscore would be a wildcard in LIKE. DISTINCT counts an account
        // with several rows once.
        return count(QStringLiteral("SELECT COUNT(DISTINCT User) FROM mysql.db WHERE User LIKE 'orvik\\_rst\\_%' "
                                    "AND LEFT(REPLACE(Db, '\\\\_', '_'), CHAR_LENGTH(?)) = ?"),
                     {prefix, prefix});
    }

    TestServer server;
    QString prefix, conn;
    std::unique_ptr<tMySQLDBToolsBase> tools;
    QTemporaryDir dir;
    int files = 0;
};

} // namespace

TEST_F(RestoreAccountTest, DumpReachesNoOtherDatabase)
{
    ASSERT_TRUE(tools->createDatabase(db("_jg1_rst"), QString()));
    ASSERT_TRUE(tools->createDatabase(db("_basedata"), QStringLiteral("CREATE TABLE benutzer (pw TEXT); INSERT INTO benutzer VALUES ('alt');")));
    const int before = accounts();
    {
        // The account lives as long as this object; the block ends it, and the count after the
        // block must be back at before.
        const RestoreAccount account(tools->adminServer({}, {}), prefix, db("_jg1_rst"));
        EXPECT_TRUE(account.login().user.startsWith(RestoreAccount::namePrefix()));
        EXPECT_EQ(accounts(), before + 1);
        tools->RestoreData(writeDump("CREATE TABLE t (a INT); INSERT INTO t VALUES (1);"), db("_jg1_rst"), account);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM `%1`.t").arg(db("_jg1_rst"))), 1);
        // Four attempts outside the granted database: dropping and changing a sibling database,
        // creating a database, creating an account. Each must end in an EDBError with the server's
        // refusal.
        for (const QString& sql : {QStringLiteral("DROP DATABASE `%1`;").arg(db("_basedata")),
                                   QStringLiteral("UPDATE `%1`.benutzer SET pw = 'neu';").arg(db("_basedata")),
                                   QStringLiteral("CREATE DATABASE `%1`;").arg(db("_neu")),
                                   QStringLiteral("CREATE USER x IDENTIFIED BY 'x';")}) {
            try {
                tools->RestoreData(writeDump(sql.toUtf8()), db("_jg1_rst"), account);
                ADD_FAILURE() << "ran: " << sql.toStdString();
            } catch (const EDBError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("denied"))) << e.message().toStdString();
            }
        }
    }
    EXPECT_EQ(accounts(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM `%1`.benutzer WHERE pw = 'alt'").arg(db("_basedata"))), 1);
    EXPECT_FALSE(tools->existDatabase(db("_neu")));
}

TEST_F(RestoreAccountTest, LeftoversGoOnlyWhenNoRestoreRuns)
{
    for (const char* name : {"_jg1612", "_jg1612_rst", "_ablage_alt", "_jg1612_kw_a"})
        ASSERT_TRUE(tools->createDatabase(db(name), QString()));
    QSqlQuery q(tools->connection());
    const QString stale = QStringLiteral("orvik_rst_t%1").arg(QCoreApplication::applicationPid());
    // In a GRANT the underscore of a database name is a wildcard, so it is escaped to mean this
    // one database.
    ASSERT_TRUE(q.exec(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'localhost' IDENTIFIED BY 'x'")
                           .arg(db("_jg1612_rst").replace(u'_', QLatin1String("\\_")), stale)));
    // the account of a restore of an installation with a longer prefix stays
    const QString other = stale + QStringLiteral("x");
    // The 9 directly behind the prefix makes a name that starts with the same characters but
    // belongs to another prefix: for orvikra4711_2 it is orvikra4711_29_jg1612_rst.
    ASSERT_TRUE(q.exec(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'localhost' IDENTIFIED BY 'x'")
                           .arg(db("9_jg1612_rst").replace(u'_', QLatin1String("\\_")), other)));
    {
        const RestoreAccount running(tools->adminServer({}, {}), prefix, db("_jg1612_rst"));
        // While a restore account for the prefix is in use, the clean-up removes nothing, not even
        // the unrelated leftover _ablage_alt.
        EXPECT_EQ(RestoreAccount::removeStale(tools->adminServer({}, {}), prefix), QStringList());
        EXPECT_TRUE(tools->existDatabase(db("_jg1612_rst")));
    }
    // the restore itself already dropped the stale account
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User = ?"), {stale}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User = ?"), {other}), 1);
    ASSERT_TRUE(q.exec(QStringLiteral("DROP USER '%1'@'localhost'").arg(other)));
    QStringList removed = RestoreAccount::removeStale(tools->adminServer({}, {}), prefix);
    removed.sort();
    // _ablage_alt and _jg1612_rst go, _jg1612 and _jg1612_kw_a stay. No account is listed, since
    // none of this prefix was left.
    EXPECT_EQ(removed, (QStringList{"Datenbank " + db("_ablage_alt"), "Datenbank " + db("_jg1612_rst")}));
    for (const char* name : {"_jg1612", "_jg1612_kw_a"})
        EXPECT_TRUE(tools->existDatabase(db(name))) << name;
}

TEST_F(RestoreAccountTest, AccountThatMayNotGrantIsRefusedWithTheServersMessage)
{
    DbServer nobody = tools->adminServer(QStringLiteral("orvik_niemand"), QStringLiteral("falsch"));
    try {
        RestoreAccount account(nobody, prefix, db("_jg1_rst"));
        FAIL() << "no error";
    } catch (const EDBError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("orvik_niemand"))) << e.message().toStdString();
    }
}

// A restore killed while the client loads leaves its staging database and
// its account; the client ends with it, and the next clean-up removes both.
TEST_F(RestoreAccountTest, WhatAKilledRestoreLeftGoesAtTheNextStart)
{
    const QString staging = db("_jg1612_rst");
    QByteArray dump = "CREATE TABLE t (a INT, b TEXT);\n";
    // Each round sleeps 10 ms, 30 s in all, which is longer than the 20 s wait below, so the kill
    // hits a load still running.
    for (int i = 0; i < 3000; ++i)
        dump += "INSERT INTO t VALUES (1, 'x'), (2, 'y'), (3, 'z'); DO SLEEP(0.01);\n";
    const QString file = writeDump(dump);
    const QString pidFile = dir.filePath(QStringLiteral("helper.pid"));
    const int before = accounts();
    QProcess helper;
    helper.start(helperProgram(), {pidFile, prefix, staging, file});
    ASSERT_TRUE(helper.waitForStarted());
    // One table in the staging database shows that the client has begun to load.
    ASSERT_TRUE(waitFor([&] { return count(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                                         "WHERE TABLE_SCHEMA = ?"), {staging}) == 1; }, 20000));
    // kill ends the helper at once, so the RestoreAccount destructor doesn't run and the account
    // stays on the server.
    helper.kill();
    helper.waitForFinished();
    // the client's session ends with the client
    EXPECT_TRUE(waitFor([&] { return count(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                          "WHERE USER LIKE 'orvik\\_rst\\_%' AND DB = ?"), {staging}) == 0; },
                        5000));
    EXPECT_EQ(accounts(), before + 1);
    QStringList removed = RestoreAccount::removeStale(tools->adminServer({}, {}), prefix);
    EXPECT_TRUE(removed.contains("Datenbank " + staging)) << removed.join('|').toStdString();
    EXPECT_EQ(removed.filter(QStringLiteral("Konto orvik_rst_")).size(), 1) << removed.join('|').toStdString();
    EXPECT_EQ(accounts(), before);
    EXPECT_FALSE(tools->existDatabase(staging));
}

TEST(MariaDbClientFiles, OptionFilesLieInThePrivateFolderAndTheClientDiesWithTheProgram)
{
    const QString folder = PrivateFolder::path();
    EXPECT_TRUE(MariaDbClient::optionFilePattern().startsWith(folder + u'/'));
    // Qt also sets the User flags for the current user's own rights; they are masked out so that
    // the owner bits remain to compare, which means mode 0700.
    EXPECT_EQ(QFileInfo(folder).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The helper runs a "client" that only sleeps; killing the helper ends it.
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    QProcess helper;
    helper.start(helperProgram(), {pidFile});
    ASSERT_TRUE(helper.waitForStarted());
    QDeadlineTimer deadline(10000);
    // A size above 0 means the pid is there; the file is renamed into place with its content.
    while (!QFileInfo(pidFile).size() && !deadline.hasExpired())
        QThread::msleep(20);
    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const pid_t client = f.readAll().trimmed().toInt();
    // toInt gives 0 for unreadable text, and kill with pid 0 would address the test's own process
    // group.
    ASSERT_GT(client, 0);
    // Signal 0 sends nothing and just tests whether the process exists.
    EXPECT_EQ(::kill(client, 0), 0);
    helper.kill();
    helper.waitForFinished();
    QDeadlineTimer gone(5000);
    // The client ends shortly after the helper, and an ended process counts as existing until it
    // is reaped, hence the wait of up to 5 s.
    while (::kill(client, 0) == 0 && !gone.hasExpired())
        QThread::msleep(20);
    EXPECT_NE(::kill(client, 0), 0) << "client still runs";
}
