/*
 * Tests copying a database through SQL, and a template database that is built once and copied,
 * against a running test server. The schema set up by fillSource holds cases that a simple copy
 * would lose; the tests compare fingerprints and then also use the copy, so that working counters,
 * views and triggers are proved too. The template tests count the calls of their builder to see
 * when a build happens. Copies and templates lie outside the scratch database that supplies the
 * connection, so they are dropped by name.
 */
#include "testsupport/datenbankvorlage.h"
#include "testsupport/testserver.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <stdexcept>

using orvik::testing::copyDatabaseBySql;
using orvik::testing::databaseFingerprint;
using orvik::testing::DatabaseTemplate;
using orvik::testing::ScratchDatabase;
using orvik::testing::TestServer;

namespace {

// Throws on failure, so a broken setup statement ends the test there with the server's message and
// the SQL, instead of showing up later as a wrong value.
void exec(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error((q.lastError().text() + " in: " + sql).toStdString());
}

// An empty result throws just like a failed statement; an SQL NULL comes back as an empty string.
QString scalar(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        throw std::runtime_error((q.lastError().text() + " in: " + sql).toStdString());
    return q.value(0).toString();
}

// everything the copy has to carry over, and a trigger that would notice
// rows written after it exists
void fillSource(const QSqlDatabase& db)
{
    // Lang is a generated column: the server computes it and refuses explicit values for it, so a
    // copy has to leave it out when it inserts rows.
    exec(db, "CREATE TABLE eltern (ID INT AUTO_INCREMENT PRIMARY KEY, Name VARCHAR(20) NOT NULL, "
             "Lang VARCHAR(40) AS (CONCAT(Name, '!')) VIRTUAL, UNIQUE KEY (Name)) ENGINE=InnoDB");
    exec(db, "CREATE TABLE kind (ID INT AUTO_INCREMENT PRIMARY KEY, ElternID INT, Wert DECIMAL(5,2), "
             "Stand TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP, "
             "CONSTRAINT fk_kind_eltern FOREIGN KEY (ElternID) REFERENCES eltern (ID) ON DELETE CASCADE) "
             "ENGINE=InnoDB");
    exec(db, "CREATE TABLE protokoll (ID INT AUTO_INCREMENT PRIMARY KEY, Text TEXT) ENGINE=MyISAM");
    // a key 0 as some imported tables have it
    exec(db, "SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_AUTO_VALUE_ON_ZERO')");
    // Without the mode set above, the server would replace ID 0 with the next counter value. The
    // mode stays on for this session, so the triggers and routines created below are stored with
    // it.
    exec(db, "INSERT INTO eltern (ID, Name) VALUES (0, 'Null'), (1, 'Anna'), (2, 'Bärbel'), (7, 'Zoë 😀')");
    // a counter above the highest key, as deleted rows leave it
    exec(db, "INSERT INTO eltern (ID, Name) VALUES (40, 'weg')");
    // Deleting does not lower the counter: it stays at 41 while the highest key is 7. A copy that
    // derived it from the rows would go on at 8.
    exec(db, "DELETE FROM eltern WHERE ID = 40");
    // The rows get the IDs 1 to 3. Stand is given explicitly, once as NULL, so a copy that let the
    // column default fill it in would differ.
    exec(db, "INSERT INTO kind (ElternID, Wert, Stand) VALUES (1, 1.5, '2016-08-01 10:00:00'), "
             "(2, NULL, NULL), (7, 99.99, '2017-01-31 23:59:59')");
    exec(db, "CREATE VIEW v_kind AS SELECT k.ID, e.Name FROM kind k JOIN eltern e ON e.ID = k.ElternID");
    // This view reads v_kind but sorts before it by name, so creating the views in alphabetical
    // order would meet a view that does not exist yet.
    exec(db, "CREATE VIEW a_ueber_view AS SELECT COUNT(*) AS n FROM v_kind");
    // Created after the rows of kind went in, so protokoll is still empty in the source.
    exec(db, "CREATE TRIGGER kind_neu AFTER INSERT ON kind FOR EACH ROW "
             "INSERT INTO protokoll (Text) VALUES (CONCAT('neu ', NEW.ID))");
    // FOLLOWS fixes the firing order of two triggers on the same event, which the copy has to
    // keep.
    exec(db, "CREATE TRIGGER kind_neu2 AFTER INSERT ON kind FOR EACH ROW FOLLOWS kind_neu "
             "INSERT INTO protokoll (Text) VALUES ('zweiter')");
    exec(db, "CREATE FUNCTION verdoppelt(x INT) RETURNS INT DETERMINISTIC RETURN 2 * x");
    exec(db, "CREATE PROCEDURE zaehle(OUT n INT) SELECT COUNT(*) INTO n FROM kind");
}

// Joins the entries into one string, so that a failed comparison prints readable text.
std::string text(const QStringList& print)
{
    return print.join(QLatin1String("\n--\n")).toStdString();
}

// The process ID keeps test programs running at the same time on one server apart, the counter
// keeps calls within one process apart: process 1234 gets stem_1234_1, then stem_1234_2.
QString uniqueName(const char* stem)
{
    static int n = 0;
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(stem)).arg(QCoreApplication::applicationPid()).arg(++n);
}

} // namespace

// The copy has the same definitions, counters, rows and code as its source,
// and no trigger fired while the rows went in.
TEST(DatabaseCopy, CopyEqualsTheSourceInDefinitionsRowsAndCode)
{
    ScratchDatabase source(QStringLiteral("orvikkopie"));
    fillSource(source.db());
    const QString target = source.name() + QStringLiteral("_ziel");
    const QSqlDatabase& db = source.db();
    ASSERT_NO_THROW(copyDatabaseBySql(db, source.name(), target));
    const QStringList before = databaseFingerprint(db, source.name());
    const QStringList after = databaseFingerprint(db, target);
    EXPECT_EQ(text(before), text(after));
    // One entry for the database, then 3 tables, 2 views, 2 routines and 2 triggers. The count
    // guards against two fingerprints that are equal because both lack something.
    EXPECT_EQ(before.size(), 1 + 3 + 2 + 2 + 2);
    // Had the triggers existed during the copy, the three rows of kind would have left six entries
    // here.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM `%1`.protokoll").arg(target)), "0");
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Name FROM `%1`.eltern WHERE ID = 0").arg(target)), "Null");
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Lang FROM `%1`.eltern WHERE ID = 7").arg(target)),
              QString::fromUtf8("Zoë 😀!"));
    // the view reads the copy's tables, not the source's
    exec(db, QStringLiteral("DELETE FROM `%1`.kind WHERE ID = 1").arg(target));
    // Each of the three rows of kind has a parent, so the join counted 3; one deletion leaves 2
    // here and must not touch the source.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT n FROM `%1`.a_ueber_view").arg(target)), "2");
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT n FROM `%1`.a_ueber_view").arg(source.name())), "3");
    // the counter and the triggers work on in the copy
    exec(db, QStringLiteral("INSERT INTO `%1`.eltern (Name) VALUES ('neu')").arg(target));
    // 41 follows the deleted key 40, so the counter itself was copied.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT ID FROM `%1`.eltern WHERE Name = 'neu'").arg(target)), "41");
    exec(db, QStringLiteral("INSERT INTO `%1`.kind (ElternID) VALUES (2)").arg(target));
    // The copied rows hold the IDs 1 to 3, so the new one is 4; the order of the two texts shows
    // that kind_neu still fires first.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT GROUP_CONCAT(Text ORDER BY ID) FROM `%1`.protokoll").arg(target)),
              "neu 4,zweiter");
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT `%1`.verdoppelt(21)").arg(target)), "42");
    // the foreign key was carried over
    QSqlQuery bad(db);
    // No parent has ID 99. The query is run directly because the exec helper would throw on the
    // expected error.
    EXPECT_FALSE(bad.exec(QStringLiteral("INSERT INTO `%1`.kind (ElternID) VALUES (99)").arg(target)));
    exec(db, QStringLiteral("DROP DATABASE `%1`").arg(target));
}

// A difference in rows or definitions shows in the fingerprint.
TEST(DatabaseCopy, FingerprintSeesChangedRowsAndDefinitions)
{
    ScratchDatabase source(QStringLiteral("orvikkopie"));
    fillSource(source.db());
    const QSqlDatabase& db = source.db();
    const QStringList start = databaseFingerprint(db, source.name());
    // The row count stays the same, so the difference has to come from the content of the row.
    exec(db, "UPDATE kind SET Wert = 1.51 WHERE ID = 1");
    const QStringList changedRow = databaseFingerprint(db, source.name());
    EXPECT_NE(start, changedRow);
    exec(db, "ALTER TABLE protokoll ADD COLUMN Extra INT");
    // Compared with the state after the update, not with the start, so that the new column alone
    // must account for the difference.
    EXPECT_NE(changedRow, databaseFingerprint(db, source.name()));
}

// The template is built once, copied as often as asked, and built again when
// a build was left unfinished.
TEST(DatabaseTemplate, BuildsOnceAndRebuildsAnUnfinishedOne)
{
    const TestServer server = TestServer::fromEnvironment();
    ORVIK_REQUIRE_TEST_SERVER(server);
    ScratchDatabase admin(QStringLiteral("orvikvorlagetest"));
    const QSqlDatabase& db = admin.db();
    const QString name = uniqueName("orvikvorlagetest_t");
    int builds = 0;
    // The builder works through the admin connection and counts its runs by reference, so both
    // have to outlive the calls of copyTo.
    DatabaseTemplate vorlage(server, name, [&](const QString& dbName) {
        ++builds;
        exec(db, QStringLiteral("CREATE DATABASE `%1`").arg(dbName));
        exec(db, QStringLiteral("CREATE TABLE `%1`.t (x INT)").arg(dbName));
        exec(db, QStringLiteral("INSERT INTO `%1`.t VALUES (1), (2)").arg(dbName));
        return true;
    });
    const QString a = uniqueName("orvikvorlagetest_a");
    const QString b = uniqueName("orvikvorlagetest_b");
    vorlage.copyTo(a);
    vorlage.copyTo(b);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT SUM(x) FROM `%1`.t").arg(b)), "3");
    // an unfinished template lacks the comment written at the end of a build
    exec(db, QStringLiteral("ALTER DATABASE `%1` COMMENT ''").arg(name));
    // Emptying the table makes stale content visible: a copy made without a rebuild would give a
    // NULL sum instead of 1 + 2 = 3.
    exec(db, QStringLiteral("DELETE FROM `%1`.t").arg(name));
    const QString c = uniqueName("orvikvorlagetest_c");
    vorlage.copyTo(c);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT SUM(x) FROM `%1`.t").arg(c)), "3");
    for (const QString& d : {name, a, b, c})
        exec(db, QStringLiteral("DROP DATABASE `%1`").arg(d));
}

// A failed build leaves no template behind and is reported.
TEST(DatabaseTemplate, AFailedBuildIsReportedAndLeavesNothing)
{
    const TestServer server = TestServer::fromEnvironment();
    ORVIK_REQUIRE_TEST_SERVER(server);
    ScratchDatabase admin(QStringLiteral("orvikvorlagetest"));
    const QSqlDatabase& db = admin.db();
    const QString name = uniqueName("orvikvorlagetest_f");
    // Creates the database before reporting failure, so that there is something to clean up.
    DatabaseTemplate vorlage(server, name, [&](const QString& dbName) {
        exec(db, QStringLiteral("CREATE DATABASE `%1`").arg(dbName));
        return false;
    });
    EXPECT_THROW(vorlage.copyTo(uniqueName("orvikvorlagetest_g")), std::runtime_error);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'")
                             .arg(name)),
              "0");
}
