/*
 * Checks the databases that tMySQLDBToolsSevrano manages: how its SQL scripts are found, what a
 * new year group, the base data and the archive contain, how copying and deleting behave, and how
 * a migration is refused. The database tests build a ToolsFixture of their own, take database
 * names from it and read results back with scalar() over the tools' connection. Within a test the
 * steps build on each other, so a failed ASSERT ends it where later checks would mean nothing.
 */
#include "data/mysqldbtoolssevrano.h"
#include "platform/db/dberror.h"
#include "testnames.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// A refused statement and an empty result both give -1, which no COUNT(*) can return. A missing
// table therefore can't pass for an empty one, as in the check for 0 archive subjects.
int scalar(tMySQLDBToolsBase& tools, const QString& sql)
{
    QSqlQuery q(tools.connection());
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

TEST(ToolsSevrano, ScriptsAreFoundWithoutRegardToCase)
{
    const QString a = tMySQLDBToolsSevrano::LoadResourceString(QStringLiteral("CREATE_Jahrgang"));
    EXPECT_TRUE(a.contains(QStringLiteral("CREATE TABLE `schueler`")));
    // The create script has to come first because the inserts need its tables; a single space
    // joins the two texts.
    EXPECT_EQ(tMySQLDBToolsSevrano::SevranoCreateAndInsertStatement(),
              a + QLatin1Char(' ') + tMySQLDBToolsSevrano::LoadResourceString(QStringLiteral("insert_jahrgang_basedata")));
    // A known name under another resource type must throw instead of yielding an empty script.
    EXPECT_THROW(tMySQLDBToolsSevrano::LoadResourceString(QStringLiteral("create_jahrgang"), QStringLiteral("RCDATA")),
                 EDBError);
    // The number passed is the version being left: 5 gives 5to6 and 1 gives 1to2.
    EXPECT_EQ(tMySQLDBToolsSevrano::updateScriptName(SchemaTrack::Ablage, 5), QStringLiteral("update_ablage_db_5to6"));
    EXPECT_EQ(tMySQLDBToolsSevrano::updateScriptName(SchemaTrack::BaseData, 1), QStringLiteral("update_basedata_db_1to2"));
}

TEST(ToolsSevrano, NewYearGroupHasMasterDataAndCopyTakesTheRows)
{
    ToolsFixture f;
    auto& t = *f.tools;
    ASSERT_TRUE(t.createNewJahrgang(2019));
    EXPECT_TRUE(t.existJahrgang(2019));
    EXPECT_FALSE(t.createNewJahrgang(2019));
    const QString db = f.names.jahrgangDBName(2019);
    EXPECT_EQ(scalar(t, QStringLiteral("SELECT COUNT(*) FROM `%1`.nationen").arg(db)), 72);
    EXPECT_EQ(scalar(t, QStringLiteral("SELECT COUNT(*) FROM `%1`.herkunft").arg(db)), 23);
    EXPECT_EQ(scalar(t, QStringLiteral("SELECT COUNT(*) FROM `%1`.fachvorgaben").arg(db)), 21);
    EXPECT_EQ(scalar(t, QStringLiteral("SELECT COUNT(*) FROM `%1`.sportarten").arg(db)), 21);
    EXPECT_EQ(scalar(t, QStringLiteral("SELECT COUNT(*) FROM `%1`.religionen").arg(db)), 8);
    EXPECT_EQ(scalar(t, QStringLiteral("SELECT COUNT(*) FROM `%1`.arbeitsv").arg(db)), 5);
    EXPECT_EQ(scalar(t, QStringLiteral("SELECT COUNT(*) FROM `%1`.sperre WHERE Benutzer = 'Velmor'").arg(db)), 1);

    // The unqualified table names faecher and schueler below resolve only once this database is
    // the current one.
    ASSERT_TRUE(t.useDatabase(db));
    EXPECT_EQ(t.getValueFromTable(QStringLiteral("Kuerzel"), QStringLiteral("faecher"), QStringLiteral("PA"),
                                  QStringLiteral("Name")).toString(),
              QStringLiteral("Pädagogik"));
    // No subject has the key XX, so the lookup hands back the caller's fallback text.
    EXPECT_EQ(t.getValueFromTable(QStringLiteral("Kuerzel"), QStringLiteral("faecher"), QStringLiteral("XX"),
                                  QStringLiteral("Name"), QStringLiteral("bleibt")).toString(),
              QStringLiteral("bleibt"));
    QSqlQuery q(t.connection());
    // This row is added after creation, so finding it in 2020 proves that the copy takes rows and
    // not just the table structure.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO schueler (SchuelerNr, Nachname) VALUES ('19001', 'Kühne')")));

    ASSERT_TRUE(t.copyJahrGang(2019, 2020));
    EXPECT_EQ(scalar(t, QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler").arg(f.names.jahrgangDBName(2020))), 1);
    EXPECT_EQ(scalar(t, QStringLiteral("SELECT COUNT(*) FROM `%1`.faecher").arg(f.names.jahrgangDBName(2020))), 38);
    EXPECT_FALSE(t.copyJahrGang(2019, 2020)); // target exists

    EXPECT_TRUE(t.deleteJahrGang(2020));
    EXPECT_FALSE(t.existJahrgang(2020));
}

TEST(ToolsSevrano, BaseDataAndArchiveCountAsCreatedWhenTheyExist)
{
    ToolsFixture f;
    auto& t = *f.tools;
    EXPECT_FALSE(t.existsSevranoBaseData());
    EXPECT_TRUE(t.createSevranoBaseDB());
    // Creating the base data again reports success, whereas createNewJahrgang returns false for a
    // year that exists.
    EXPECT_TRUE(t.createSevranoBaseDB());
    EXPECT_TRUE(t.existsSevranoBaseData());
    EXPECT_TRUE(t.createSevranoAblageDB());
    EXPECT_TRUE(t.createSevranoAblageDB());
    EXPECT_EQ(scalar(t, QStringLiteral("SELECT COUNT(*) FROM `%1`.faecher").arg(f.names.ablageDBName())), 0);
    EXPECT_EQ(scalar(t, QStringLiteral("SELECT COUNT(*) FROM `%1`.faecher").arg(f.names.baseDataDBName())), 38);
}

TEST(ToolsSevrano, MigrationOfTheEarlierFormatRefusesAndChangesNothing)
{
    ToolsFixture f;
    auto& t = *f.tools;
    ASSERT_TRUE(t.createNewJahrgang(2015));
    QSqlQuery q(t.connection());
    // The stored pupil makes a dropped or rebuilt database show up in the final count. The table
    // name is qualified because this test selects no database.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO `%1`.schueler (SchuelerNr) VALUES ('15001')")
                           .arg(f.names.jahrgangDBName(2015))));
    try {
        t.migrateBDEToMySQL(QStringLiteral("/daten/jg2015/"), f.names.jahrgangDBName(2015));
        // Reached only if the call returns normally; FAIL records the failure and leaves the test.
        FAIL() << "no refusal";
    } catch (const EDBError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("alten Tabellenformat"))) << e.message().toStdString();
    }
    EXPECT_TRUE(t.existJahrgang(2015));
    EXPECT_EQ(scalar(t, QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler").arg(f.names.jahrgangDBName(2015))), 1);
}

} // namespace
