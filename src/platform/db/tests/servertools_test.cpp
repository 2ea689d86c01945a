/*
 * Runs tMySQLDBToolsBase against a real server: creating, dropping, copying, dumping and restoring
 * databases, and making accounts with full, read or row-changing rights. The fixture opens a
 * connection as root for each test; names made by uniq keep runs apart. What an account may do is
 * tested with tryAs, which logs in as that account on a connection of its own, while count looks
 * at the result through the fixture's connection. Tests enter databases and accounts in dropLater
 * and usersLater, and tear-down tries to remove them even when a test stopped early.
 */
#include "platform/db/dberror.h"
#include "platform/db/mysqldbtoolsbase.h"
#include "testsupport/testserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;
using orvik::testing::TestServer;

namespace {

// Joins stem, process id and a running number: with process 4711, uniq("tools") gives tools4711_1
// on the first call, and the next call ends in _2 whatever its stem is.
QString uniq(const char* stem)
{
    static int n = 0;
    return QStringLiteral("%1%2_%3").arg(QLatin1String(stem)).arg(QCoreApplication::applicationPid()).arg(++n);
}

class ServerTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = TestServer::fromEnvironment();
        ASSERT_TRUE(server.isConfigured());
        conn = uniq("tools");
        tools = std::make_unique<tMySQLDBToolsBase>(conn, true, server.port, server.host, server.rootPassword,
                                                    server.rootUser);
        ASSERT_TRUE(tools->connection().isOpen());
    }
    void TearDown() override
    {
        // SetUp stops before tools exists when the server isn't configured, and TearDown runs all
        // the same.
        if (!tools)
            return;
        // A test may leave another login behind; dropping databases and accounts needs root again.
        tools->switchUser(server.rootUser, server.rootPassword);
        // Each drop has its own try, so one failure doesn't keep the rest from being removed.
        for (const QString& d : dropLater) {
            try {
                tools->dropDatabase(d);
            } catch (...) {
                // tear-down: databases left behind carry this run's unique stem
            }
        }
        for (const QString& u : usersLater) {
            try {
                tools->dropMySQLUser(server.rootUser, server.rootPassword, u);
            } catch (...) {
                // tear-down: a user left behind carries this run's unique stem
            }
        }
        tools.reset();
        QSqlDatabase::removeDatabase(conn);
    }
    // Reserves a name and enters it for tear-down; the database itself is not created.
    QString newDb(const char* stem = "orviktools")
    {
        const QString d = uniq(stem);
        dropLater << d;
        return d;
    }
    // A failed statement is reported with the server's text and then gives -1, since next() finds
    // no row.
    int count(const QString& sql)
    {
        QSqlQuery q(tools->connection());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    }
    // A connection of its own as another account; empty error when it opened.
    QString tryAs(const QString& user, const QString& password, const QString& sql)
    {
        // Each call gets a fresh connection name and so a fresh login, which makes new rights and
        // passwords take effect.
        const QString name = uniq("as");
        QString error;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMARIADB"), name);
            db.setHostName(server.host);
            db.setPort(server.port);
            db.setUserName(user);
            db.setPassword(password);
            if (!db.open()) {
                error = db.lastError().text();
            } else {
                QSqlQuery q(db);
                if (!q.exec(sql))
                    error = q.lastError().text();
            }
            db.close();
        }
        // Comes after the inner block, where db and q have been destroyed; Qt complains about a
        // connection that is still in use.
        QSqlDatabase::removeDatabase(name);
        return error;
    }

    TestServer server;
    QString conn;
    std::unique_ptr<tMySQLDBToolsBase> tools;
    QStringList dropLater;
    QStringList usersLater;
};

TEST_F(ServerTools, CheckConnectionTellsRightFromWrongCredentials)
{
    EXPECT_TRUE(tools->checkConnection(server.rootUser, server.rootPassword, server.port, server.host));
    EXPECT_FALSE(tools->checkConnection(server.rootUser, server.rootPassword + QStringLiteral("x"), server.port,
                                        server.host));
    EXPECT_FALSE(tools->switchUser(server.rootUser, QStringLiteral("falsch")));
    EXPECT_TRUE(tools->switchUser(server.rootUser, server.rootPassword));
}

TEST_F(ServerTools, CreateRunsScriptOnceAndDropLeavesCurrentDatabase)
{
    const QString db = newDb();
    EXPECT_TRUE(tools->createDatabase(db, QStringLiteral("CREATE TABLE a (x int); INSERT INTO a VALUES (1), (2);")));
    // Creation doesn't leave the new database selected: information_schema is current again. The
    // same is expected after a failing script and after the current database is dropped.
    EXPECT_EQ(tools->currentDatabase(), QStringLiteral("information_schema"));
    EXPECT_TRUE(tools->existDatabase(db.toUpper()));
    // Both lookups ignore letter case, and a .DB ending on the table name doesn't count: A.DB
    // finds table a.
    EXPECT_TRUE(tools->existTable(db, QStringLiteral("A.DB")));
    EXPECT_FALSE(tools->existTable(db, QStringLiteral("b")));

    // an existing database is left alone
    EXPECT_FALSE(tools->createDatabase(db, QStringLiteral("CREATE TABLE b (x int);")));
    EXPECT_FALSE(tools->existTable(db, QStringLiteral("b")));
    // false above meant that the database existed and the script was not run: there is no table b,
    // and table a still has the 2 rows of the first script.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM `%1`.a").arg(db)), 2);

    QStringList all;
    EXPECT_GT(tools->getAllDBNames(all), 0);
    EXPECT_TRUE(all.contains(db));

    ASSERT_TRUE(tools->useDatabase(db));
    EXPECT_TRUE(tools->dropDatabase(db));
    EXPECT_EQ(tools->currentDatabase(), QStringLiteral("information_schema"));
    EXPECT_FALSE(tools->existDatabase(db));
    EXPECT_FALSE(tools->dropDatabase(db));
    EXPECT_FALSE(tools->useDatabase(db));
}

TEST_F(ServerTools, FailingCreationScriptThrowsAndKeepsTheDatabase)
{
    const QString db = newDb();
    // The first statement works and the second names a missing table. createDatabase throws but
    // doesn't take the database away again.
    EXPECT_THROW(tools->createDatabase(db, QStringLiteral("CREATE TABLE a (x int); INSERT INTO fehlt VALUES (1);")),
                 EDBError);
    EXPECT_TRUE(tools->existDatabase(db));
    EXPECT_EQ(tools->currentDatabase(), QStringLiteral("information_schema"));
}

TEST_F(ServerTools, NamesOutsideThePatternAreRefused)
{
    // Names can't be bound as parameters the way values can, so a name outside the pattern must
    // end in an EDBError. "Mysql" fails for its capital letter.
    EXPECT_THROW(tools->createDatabase(QStringLiteral("x`; DROP DATABASE mysql; --"), QString()), EDBError);
    EXPECT_THROW(tools->dropDatabase(QStringLiteral("Mysql")), EDBError);
    EXPECT_THROW(tools->createMySQLUser(server.rootUser, server.rootPassword, QStringLiteral("orviktools_"),
                                        QStringLiteral("pw"), QStringLiteral("x'@'%")),
                 EDBError);
    // A prefix of % alone would turn into a grant on databases of every name.
    EXPECT_THROW(tools->createMySQLUser(server.rootUser, server.rootPassword, QStringLiteral("%"),
                                        QStringLiteral("pw"), QStringLiteral("orvtu")),
                 EDBError);
    EXPECT_THROW(tools->deleteTableData(QStringLiteral("t; DROP TABLE x"), QStringLiteral("a"), 1), EDBError);
}

TEST_F(ServerTools, AccountIsLimitedToOwnDatabasesAndConnectingHost)
{
    const QString prefix = uniq("orvikown") + QStringLiteral("_");
    const QString user = uniq("orvtu");
    usersLater << user;
    // Holds a single quote, a double quote, # and a backslash at the end, which break a statement
    // if the password is quoted wrongly; the logins below show that it arrived unchanged.
    const QString password = QStringLiteral("Ge'h\"eim#1\\");
    ASSERT_TRUE(tools->createMySQLUser(server.rootUser, server.rootPassword, prefix, password, user));
    EXPECT_EQ(tools->userName(), server.rootUser);

    QSqlQuery q(tools->connection());
    q.prepare(QStringLiteral("SELECT Host FROM mysql.user WHERE User = ?"));
    q.addBindValue(user);
    ASSERT_TRUE(q.exec());
    QStringList hosts;
    while (q.next())
        hosts << q.value(0).toString();
    // The account exists for one host, the one this connection comes from, and not for %.
    EXPECT_EQ(hosts, QStringList{QStringLiteral("127.0.0.1")});

    ASSERT_TRUE(q.exec(QStringLiteral("SHOW GRANTS FOR '%1'@'127.0.0.1'").arg(user)));
    QStringList grants;
    while (q.next())
        grants << q.value(0).toString();
    const QString all = grants.join(QLatin1Char('\n'));
    for (const QString& g : grants) {
        // USAGE means no rights at all; any other grant on *.* would reach beyond the prefix.
        if (g.contains(QStringLiteral("ON *.*"))) {
            EXPECT_TRUE(g.startsWith(QStringLiteral("GRANT USAGE ON *.*"))) << g.toStdString();
        }
    }
    // For the prefix orvikown4711_2_ the grant must name orvikown4711\_2\_%, with the underscores
    // escaped and % left as the wildcard.
    EXPECT_TRUE(all.contains(QStringLiteral("ALL PRIVILEGES ON `%1`.*").arg(QString(prefix).replace(QStringLiteral("_"), QStringLiteral("\\_")) + QStringLiteral("%"))))
        << all.toStdString();

    const QString own = prefix + QStringLiteral("jg1");
    const QString other = newDb("orvikother");
    dropLater << own;
    EXPECT_EQ(tryAs(user, password, QStringLiteral("CREATE DATABASE `%1`").arg(own)), QString());
    EXPECT_NE(tryAs(user, password, QStringLiteral("CREATE DATABASE `%1`").arg(other)), QString());
    // the underscore of the prefix is no wildcard
    QString lookalike = prefix;
    // orvikown4711_2_ becomes orvikown4711_2x; with an unescaped underscore in the grant this name
    // would match and the CREATE would succeed.
    lookalike[lookalike.size() - 1] = QLatin1Char('x');
    EXPECT_NE(tryAs(user, password, QStringLiteral("CREATE DATABASE `%1y`").arg(lookalike)), QString());

    // creating it again replaces the password
    ASSERT_TRUE(tools->createMySQLUser(server.rootUser, server.rootPassword, prefix, QStringLiteral("neu"), user));
    EXPECT_NE(tryAs(user, password, QStringLiteral("SELECT 1")), QString());
    EXPECT_EQ(tryAs(user, QStringLiteral("neu"), QStringLiteral("SELECT 1")), QString());

    ASSERT_TRUE(tools->changeMySQLUserPassword(server.rootUser, server.rootPassword, QStringLiteral("neuer"), user));
    EXPECT_EQ(tryAs(user, QStringLiteral("neuer"), QStringLiteral("SELECT 1")), QString());

    EXPECT_TRUE(tools->existMySQLUser(server.rootUser, server.rootPassword, user));
    // From here on the account is gone, and a further drop or password change answers false
    // instead of throwing.
    EXPECT_TRUE(tools->dropMySQLUser(server.rootUser, server.rootPassword, user));
    EXPECT_FALSE(tools->existMySQLUser(server.rootUser, server.rootPassword, user));
    EXPECT_FALSE(tools->dropMySQLUser(server.rootUser, server.rootPassword, user));
    EXPECT_FALSE(tools->changeMySQLUserPassword(server.rootUser, server.rootPassword, QStringLiteral("x"), user));
}

TEST_F(ServerTools, ReadGrantAllowsSelectOnly)
{
    const QString prefix = uniq("orvikread") + QStringLiteral("_");
    const QString user = uniq("orvtr");
    usersLater << user;
    const QString db = prefix + QStringLiteral("daten");
    dropLater << db;
    ASSERT_TRUE(tools->createDatabase(db, QStringLiteral("CREATE TABLE t (a int); INSERT INTO t VALUES (7);")));
    // The account starts with rights on an unrelated prefix, so the first SELECT is refused and
    // the later success comes from the added grant.
    ASSERT_TRUE(tools->createMySQLUser(server.rootUser, server.rootPassword, uniq("orvikx") + QStringLiteral("_"),
                                       QStringLiteral("pw"), user));
    EXPECT_NE(tryAs(user, QStringLiteral("pw"), QStringLiteral("SELECT a FROM `%1`.t").arg(db)), QString());
    ASSERT_TRUE(tools->addGrantToMySQLUser(server.rootUser, server.rootPassword, prefix, user));
    EXPECT_EQ(tryAs(user, QStringLiteral("pw"), QStringLiteral("SELECT a FROM `%1`.t").arg(db)), QString());
    EXPECT_NE(tryAs(user, QStringLiteral("pw"), QStringLiteral("INSERT INTO `%1`.t VALUES (1)").arg(db)), QString());
    EXPECT_FALSE(tools->addGrantToMySQLUser(server.rootUser, server.rootPassword, prefix, QStringLiteral("orvnobody")));
}

// Test data with traps for copying and dumping: umlauts, an emoji that takes four bytes in
// utf8mb4, a doubled quote, a semicolon inside a string and a backslash. The C++ literal \\\\x is
// \\x in SQL and is stored as \x. Table c refers to p with ON DELETE CASCADE; p has 3 rows, and c
// has 3 as well, two for a and one for b.
const char* kFillScript =
    "CREATE TABLE p (k varchar(10) NOT NULL PRIMARY KEY, name varchar(40)) CHARACTER SET utf8mb4;"
    "CREATE TABLE c (id int AUTO_INCREMENT PRIMARY KEY, k varchar(10),"
    "  CONSTRAINT f FOREIGN KEY (k) REFERENCES p (k) ON DELETE CASCADE) CHARACTER SET utf8mb4;"
    "INSERT INTO p VALUES ('a', 'Jürgen Weiß'), ('b', 'Zoë 🙂'), ('c', 'O''Brien; \\\\x');"
    "INSERT INTO c (k) VALUES ('a'), ('a'), ('b');";

TEST_F(ServerTools, CopyDatabaseCopiesTablesAndRows)
{
    const QString from = newDb();
    const QString to = newDb();
    ASSERT_TRUE(tools->createDatabase(from, QString::fromUtf8(kFillScript)));
    ASSERT_TRUE(tools->copyDatabase(from, to));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM `%1`.c").arg(to)), 3);
    QSqlQuery q(tools->connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT GROUP_CONCAT(name ORDER BY k SEPARATOR '|') FROM `%1`.p").arg(to)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Jürgen Weiß|Zoë 🙂|O'Brien; \\x"));
    // 1 means that foreign key f went along with the tables.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS "
                                   "WHERE CONSTRAINT_SCHEMA = '%1'").arg(to)),
              1);
    EXPECT_FALSE(tools->copyDatabase(uniq("orvikfehlt"), newDb()));
}

TEST_F(ServerTools, FailedCopyDropsTheTarget)
{
    const QString from = newDb();
    const QString to = newDb();
    ASSERT_TRUE(tools->createDatabase(from, QString::fromUtf8(kFillScript)));
    // /bin/false takes the place of the dump program and exits with an error, so no data can be
    // copied.
    tools->setClientPrograms(QStringLiteral("/bin/false"), QString());
    EXPECT_THROW(tools->copyDatabase(from, to), EDBError);
    // The target must be gone, otherwise it would look like a finished copy; the source stays.
    EXPECT_FALSE(tools->existDatabase(to));
    EXPECT_TRUE(tools->existDatabase(from));
}

TEST_F(ServerTools, DumpAndRestoreRoundTrip)
{
    const QString db = newDb();
    ASSERT_TRUE(tools->createDatabase(db, QString::fromUtf8(kFillScript)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sicherung.sql"));
    tools->BackUpData(file, db);
    EXPECT_GT(QFileInfo(file).size(), 0);
    ASSERT_TRUE(tools->dropDatabase(db));
    // The database was dropped just before, so RestoreData has to create it as well as load the
    // tables and rows.
    tools->RestoreData(file, db);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM `%1`.p").arg(db)), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM `%1`.c").arg(db)), 3);

    QFile broken(dir.filePath(QStringLiteral("kaputt.sql")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The first line is valid and the second is not, so the client meets a syntax error, and its
    // text must reach the exception.
    broken.write("CREATE TABLE x (a int);\nTHIS IS NO SQL;\n");
    broken.close();
    try {
        tools->RestoreData(broken.fileName(), db);
        FAIL() << "no error";
    } catch (const EDBError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("syntax"))) << e.message().toStdString();
    }
}

TEST_F(ServerTools, PasswordNeverOnTheCommandLine)
{
    const QString prefix = uniq("orvikpw") + QStringLiteral("_");
    const QString user = uniq("orvtp");
    usersLater << user;
    const QString password = QStringLiteral("Sehr'Geh\"eim#42\\x");
    const QString db = prefix + QStringLiteral("jg1");
    dropLater << db;
    ASSERT_TRUE(tools->createMySQLUser(server.rootUser, server.rootPassword, prefix, password, user));
    ASSERT_TRUE(tools->createDatabase(db, QString::fromUtf8(kFillScript)));

    // A wrapper in place of the dump program records what the process sees.
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("record.txt"));
    const QString wrapper = dir.filePath(QStringLiteral("dump.sh"));
    const QString real = QStandardPaths::findExecutable(QStringLiteral("mariadb-dump"));
    ASSERT_FALSE(real.isEmpty());
    QFile w(wrapper);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    // $$ is the shell's own process, whose argument list ends each entry with a zero byte; tr
    // turns these into spaces. The first argument names the option file, and stat adds its octal
    // mode while the file still exists. exec then runs the real dump program with the same
    // arguments, so BackUpData gets a genuine dump.
    w.write(QStringLiteral("#!/bin/sh\n"
                           "tr '\\0' ' ' < /proc/$$/cmdline > '%1'\n"
                           "echo >> '%1'\n"
                           "f=\"${1#--defaults-file=}\"\n"
                           "stat -c '%a' \"$f\" >> '%1'\n"
                           "exec '%2' \"$@\"\n")
                .arg(record, real)
                .toUtf8());
    w.close();
    w.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString userConn = uniq("usertools");
    // A second tools object logs in as the account, so the account's password is the one that must
    // not show up in the record. It is held by pointer so that it can be destroyed before its
    // connection name is removed.
    auto userToolsOwner = std::make_unique<tMySQLDBToolsBase>(userConn, true, server.port, server.host, password, user);
    tMySQLDBToolsBase& userTools = *userToolsOwner;
    userTools.setClientPrograms(wrapper, QString());
    const QString file = dir.filePath(QStringLiteral("d.sql"));
    userTools.BackUpData(file, db);

    QFile r(record);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    const QString seen = QString::fromUtf8(r.readAll());
    EXPECT_FALSE(seen.contains(QStringLiteral("Sehr"))) << seen.toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("--defaults-file="))) << seen.toStdString();
    // The mode is the last line recorded; 600 keeps the option file readable and writable for its
    // owner alone.
    EXPECT_TRUE(seen.trimmed().endsWith(QStringLiteral("600"))) << seen.toStdString();
    EXPECT_FALSE(userTools.lastClientArguments().join(QLatin1Char(' ')).contains(QStringLiteral("Sehr")));
    // The MariaDB clients want --defaults-file as the first argument, so the path is what follows
    // the 16 characters of "--defaults-file=".
    const QString optionFile = userTools.lastClientArguments().first().mid(QStringLiteral("--defaults-file=").size());
    // The option file must not outlast the call of BackUpData.
    EXPECT_FALSE(QFile::exists(optionFile));
    EXPECT_GT(QFileInfo(file).size(), 0);
    userTools.disconnect();
    userToolsOwner.reset();
    QSqlDatabase::removeDatabase(userConn);
}

TEST_F(ServerTools, DeleteTableDataBindsTheValue)
{
    const QString db = newDb();
    ASSERT_TRUE(tools->createDatabase(db, QString::fromUtf8(kFillScript)));
    ASSERT_TRUE(tools->useDatabase(db));
    // Pasted into the SQL, this value would make the condition true for every row. Bound, it
    // matches no key: the call returns true all the same and 3 rows remain.
    EXPECT_TRUE(tools->deleteTableData(QStringLiteral("p"), QStringLiteral("k"), QStringLiteral("a' OR '1'='1")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM p")), 3);
    EXPECT_TRUE(tools->deleteTableData(QStringLiteral("p"), QStringLiteral("k"), QStringLiteral("a")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM p")), 2);
    // Deleting a from p takes the two c rows of a along by cascade: 3 - 2 = 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM c")), 1);
}

} // namespace

TEST_F(ServerTools, ReadOnlyAccountReadsTheDatabasesOfItsPrefixOnly)
{
    const QString prefix = uniq("orvikro") + QStringLiteral("_jg");
    const QString user = uniq("orvtq");
    usersLater << user;
    const QString db = prefix + QStringLiteral("1");
    const QString other = newDb("orvikother");
    dropLater << db;
    ASSERT_TRUE(tools->createDatabase(db, QStringLiteral("CREATE TABLE t (a int); INSERT INTO t VALUES (7);")));
    ASSERT_TRUE(tools->createDatabase(other, QStringLiteral("CREATE TABLE t (a int);")));
    ASSERT_TRUE(tools->createReadOnlyMySQLUser(server.rootUser, server.rootPassword, prefix, QStringLiteral("pw'1"), user));
    EXPECT_EQ(tryAs(user, QStringLiteral("pw'1"), QStringLiteral("SELECT a FROM `%1`.t").arg(db)), QString());
    // Temporary tables are allowed though lasting ones are refused below; they belong to the
    // session and vanish when tryAs closes it.
    EXPECT_EQ(tryAs(user, QStringLiteral("pw'1"), QStringLiteral("CREATE TEMPORARY TABLE `%1`.tmp (b int)").arg(db)), QString());
    // Each entry needs a right the account lacks: changing rows, dropping or creating tables,
    // reading another prefix, writing a file on the server (the global FILE right) or creating a
    // database under the prefix.
    for (const QString& refused :
         {QStringLiteral("INSERT INTO `%1`.t VALUES (1)").arg(db), QStringLiteral("UPDATE `%1`.t SET a = 1").arg(db),
          QStringLiteral("DELETE FROM `%1`.t").arg(db), QStringLiteral("DROP TABLE `%1`.t").arg(db),
          QStringLiteral("CREATE TABLE `%1`.n (b int)").arg(db), QStringLiteral("SELECT a FROM `%1`.t").arg(other),
          QStringLiteral("SELECT a FROM `%1`.t INTO OUTFILE '/tmp/orvik_ro_out'").arg(db),
          QStringLiteral("CREATE DATABASE `%1x`").arg(prefix)})
        EXPECT_NE(tryAs(user, QStringLiteral("pw'1"), refused), QString()) << refused.toStdString();
    // made again: the new password holds
    ASSERT_TRUE(tools->createReadOnlyMySQLUser(server.rootUser, server.rootPassword, prefix, QStringLiteral("neu"), user));
    // Making the account again also ends the old password. SELECT 1 needs no table rights, so its
    // outcome depends on the login alone.
    EXPECT_NE(tryAs(user, QStringLiteral("pw'1"), QStringLiteral("SELECT 1")), QString());
    EXPECT_EQ(tryAs(user, QStringLiteral("neu"), QStringLiteral("SELECT 1")), QString());
}

TEST_F(ServerTools, DataChangeAccountChangesRowsOfItsPrefixOnly)
{
    const QString prefix = uniq("orvikdc") + QStringLiteral("_jg");
    const QString user = uniq("orvtc");
    usersLater << user;
    const QString db = prefix + QStringLiteral("1");
    const QString other = newDb("orvikother");
    dropLater << db;
    ASSERT_TRUE(tools->createDatabase(db, QStringLiteral("CREATE TABLE t (a int); INSERT INTO t VALUES (7);")));
    ASSERT_TRUE(tools->createDatabase(other, QStringLiteral("CREATE TABLE t (a int);")));
    ASSERT_TRUE(tools->createDataChangeMySQLUser(server.rootUser, server.rootPassword, prefix, QStringLiteral("pw"), user));
    // The order counts, since each statement takes effect before the next connection opens: INSERT
    // adds 1, UPDATE makes it 2, DELETE removes it, and the row with 7 stays.
    for (const QString& allowed :
         {QStringLiteral("SELECT a FROM `%1`.t").arg(db), QStringLiteral("INSERT INTO `%1`.t VALUES (1)").arg(db),
          QStringLiteral("UPDATE `%1`.t SET a = 2 WHERE a = 1").arg(db), QStringLiteral("DELETE FROM `%1`.t WHERE a = 2").arg(db),
          QStringLiteral("CREATE TEMPORARY TABLE `%1`.tmp (b int)").arg(db)})
        EXPECT_EQ(tryAs(user, QStringLiteral("pw"), allowed), QString()) << allowed.toStdString();
    // Changes to the structure are refused. TRUNCATE empties a table like DELETE but needs the
    // DROP right, so it belongs here.
    for (const QString& refused :
         {QStringLiteral("DROP TABLE `%1`.t").arg(db), QStringLiteral("CREATE TABLE `%1`.n (b int)").arg(db),
          QStringLiteral("ALTER TABLE `%1`.t ADD COLUMN b int").arg(db), QStringLiteral("TRUNCATE TABLE `%1`.t").arg(db),
          QStringLiteral("INSERT INTO `%1`.t VALUES (1)").arg(other), QStringLiteral("SELECT a FROM `%1`.t").arg(other),
          QStringLiteral("SELECT a FROM `%1`.t INTO OUTFILE '/tmp/orvik_dc_out'").arg(db),
          QStringLiteral("CREATE DATABASE `%1x`").arg(prefix)})
        EXPECT_NE(tryAs(user, QStringLiteral("pw"), refused), QString()) << refused.toStdString();
}
