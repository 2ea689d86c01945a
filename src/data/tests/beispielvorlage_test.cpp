#include "data/tests/testnames.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using orvik::testing::databaseFingerprint;
using orvik::testing::ToolsFixture;

// The example year group the tests get as a copy of the server's template
// equals one made the real way: tables, keys, counters, rows and code.
TEST(BeispielVorlage, CopyEqualsAFreshlyMadeYearGroup)
{
    ToolsFixture kopie;
    ORVIK_REQUIRE_TEST_SERVER(kopie.server);
    ToolsFixture neu;
    // the template may be older than this test: it is made at the first use
    ToolsFixture::beispielVorlage(kopie.server).ensure();
    QString vorher;
    {
        QSqlDatabase root = kopie.server.connectRoot(kopie.names.stem() + QStringLiteral("_zeit"));
        QSqlQuery q(root);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT NOW()")) && q.next());
        vorher = q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(kopie.names.stem() + QStringLiteral("_zeit"));
    ASSERT_TRUE(kopie.beispielJahrgang());
    ASSERT_TRUE(neu.beispielJahrgangNeu());
    const QString conn = kopie.names.stem() + QStringLiteral("_vergleich");
    {
        QSqlDatabase root = kopie.server.connectRoot(conn);
        const QStringList copied = databaseFingerprint(root, kopie.names.jahrgangDBName(1612));
        const QStringList fresh = databaseFingerprint(root, neu.names.jahrgangDBName(1612));
        EXPECT_GT(copied.size(), 30);
        EXPECT_EQ(copied.join(QLatin1String("\n--\n")).toStdString(), fresh.join(QLatin1String("\n--\n")).toStdString());
        // the server's time stamps are those of a year group made now
        QSqlQuery q(root);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), SUM(lastmodified >= %2 - INTERVAL 1 SECOND), "
                                          "SUM(lastmodified <= NOW()) FROM `%1`.sld")
                               .arg(kopie.names.jahrgangDBName(1612), QStringLiteral("'%1'").arg(vorher))));
        ASSERT_TRUE(q.next());
        EXPECT_GT(q.value(0).toInt(), 600);
        EXPECT_EQ(q.value(1).toInt(), q.value(0).toInt());
        EXPECT_EQ(q.value(2).toInt(), q.value(0).toInt());
        EXPECT_EQ(kopie.tools->schemaVersion(orvik::SchemaTrack::Jahrgang),
                  orvik::tMySQLDBToolsSevrano::targetVersion(orvik::SchemaTrack::Jahrgang));
        root.close();
    }
    QSqlDatabase::removeDatabase(conn);
}

// The same for the example as created, before the schema steps.
TEST(BeispielVorlage, CopyBeforeTheSchemaStepsEqualsAFreshlyCreatedOne)
{
    ToolsFixture kopie;
    ORVIK_REQUIRE_TEST_SERVER(kopie.server);
    ToolsFixture neu;
    const QString ziel = kopie.names.jahrgangDBName(1612);
    ToolsFixture::beispielVorlage(kopie.server, false).copyTo(ziel);
    ASSERT_TRUE(neu.tools->createNewTestDatenJahrgang(1612));
    const QString conn = kopie.names.stem() + QStringLiteral("_vergleich");
    {
        QSqlDatabase root = kopie.server.connectRoot(conn);
        const QStringList copied = databaseFingerprint(root, ziel);
        const QStringList fresh = databaseFingerprint(root, neu.names.jahrgangDBName(1612));
        EXPECT_GT(copied.size(), 30);
        EXPECT_EQ(copied.join(QLatin1String("\n--\n")).toStdString(), fresh.join(QLatin1String("\n--\n")).toStdString());
        ASSERT_TRUE(kopie.tools->useDatabase(ziel));
        EXPECT_EQ(kopie.tools->schemaVersion(orvik::SchemaTrack::Jahrgang), 17);
        root.close();
    }
    QSqlDatabase::removeDatabase(conn);
}

// The template's name follows the scripts that make it.
TEST(BeispielVorlage, NameCarriesAHashOfTheScripts)
{
    const QString name = ToolsFixture::beispielVorlageName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("orvikvorlage_jg1612_")));
    EXPECT_EQ(name.size(), QStringLiteral("orvikvorlage_jg1612_").size() + 16);
    EXPECT_EQ(name, ToolsFixture::beispielVorlageName());
    EXPECT_TRUE(ToolsFixture::beispielVorlageName(false).startsWith(QStringLiteral("orvikvorlage_jg1612s17_")));
    EXPECT_NE(name.right(16), ToolsFixture::beispielVorlageName(false).right(16));
}
