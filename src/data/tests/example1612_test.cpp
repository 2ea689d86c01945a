#include "data/mysqldbtoolssevrano.h"
#include "testnames.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// The example year group, loaded once for all cases and brought to the
// current schema as opening it would.
class Example1612 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // without the server every case fails in SetUp (a failure here would only skip them)
        if (!TestServer::fromEnvironment().isConfigured())
            return;
        fixture = new ToolsFixture;
        ASSERT_TRUE(fixture->tools->createNewTestDatenJahrgang(1612));
        ASSERT_TRUE(fixture->tools->useDatabase(fixture->names.jahrgangDBName(1612)));
        loadedVersion = fixture->tools->schemaVersion(SchemaTrack::Jahrgang);
        fixture->tools->updateSchema(SchemaTrack::Jahrgang);
    }
    void SetUp() override
    {
        ORVIK_REQUIRE_TEST_SERVER(TestServer::fromEnvironment());
        ASSERT_NE(fixture, nullptr);
    }
    static void TearDownTestSuite()
    {
        delete fixture;
        fixture = nullptr;
    }
    static int scalar(const QString& sql)
    {
        QSqlQuery q(fixture->tools->connection());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << sql.toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    }
    static ToolsFixture* fixture;
    static int loadedVersion;
};

ToolsFixture* Example1612::fixture = nullptr;
int Example1612::loadedVersion = 0;

TEST_F(Example1612, LoadsAtVersion17AndConvertsTo24)
{
    EXPECT_EQ(loadedVersion, 17);
    EXPECT_EQ(fixture->tools->schemaVersion(SchemaTrack::Jahrgang), 24);
    EXPECT_FALSE(tMySQLDBToolsSevrano::LoadResourceString(QStringLiteral("insert_jahrgang_1612_testdata"))
                     .contains(QStringLiteral("FOREIGN_KEY_CHECKS")))
        << "the example is loaded with every key checked";
}

TEST_F(Example1612, HasTheExpectedCounts)
{
    const std::pair<const char*, int> counts[] = {
        {"SELECT COUNT(*) FROM schueler", 44},
        {"SELECT COUNT(*) FROM schueler WHERE VOGO = 'VOGO2016'", 40},
        {"SELECT COUNT(*) FROM schueler WHERE VOGO = 'VOGO2014'", 3},
        {"SELECT COUNT(*) FROM schueler WHERE VOGO = 'VOGO2012'", 1},
        {"SELECT COUNT(*) FROM schueler WHERE VorkursTeilgenommen = 1", 2},
        {"SELECT COUNT(*) FROM lehrer", 26},
        {"SELECT COUNT(*) FROM kurse", 60},
        {"SELECT COUNT(*) FROM kurse WHERE Elfer = 1", 12},
        {"SELECT COUNT(*) FROM kurse WHERE ENKurs = 1", 14},
        {"SELECT COUNT(*) FROM leisten", 22},
        {"SELECT COUNT(*) FROM sld", 675},
        {"SELECT COUNT(*) FROM pkurse", 264},
        {"SELECT COUNT(*) FROM leistg11", 444},
        {"SELECT COUNT(*) FROM faecher", 38},
        {"SELECT COUNT(*) FROM nationen", 72},
        {"SELECT COUNT(*) FROM themen", 17},
        {"SELECT COUNT(*) FROM wahlinfo", 44},
        {"SELECT COUNT(*) FROM tzr", 96},
        {"SELECT COUNT(*) FROM pgr", 21},
        {"SELECT COUNT(*) FROM mfp", 1},
        {"SELECT COUNT(*) FROM klassenlehrer", 4},
        {"SELECT COUNT(*) FROM leistvorkurse", 8},
        {"SELECT Memo1 FROM info WHERE KeyValue = 'LastSchuelerNr'", 44},
    };
    for (const auto& [sql, n] : counts)
        EXPECT_EQ(scalar(QString::fromLatin1(sql)), n) << sql;
}

TEST_F(Example1612, EveryPupilHasCompleteChoicesExamSubjectsAndMarks)
{
    // pupil numbers follow the year group's scheme
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE SchuelerNr NOT LIKE '12___'")), 0);
    // six exam-subject rows 6..11, five of them with a subject; three at raised level
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT SchuelerNr FROM pkurse GROUP BY SchuelerNr "
                                    "HAVING COUNT(*) = 6 AND MIN(Kennung) = 6 AND MAX(Kennung) = 11 "
                                    "AND COUNT(Fach) = 5 AND SUM(KursTyp = 4) = 3) t")),
              44);
    // every exam subject is chosen at the matching level
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM pkurse p WHERE p.Fach IS NOT NULL AND NOT EXISTS "
                                    "(SELECT 1 FROM sld s WHERE s.SchuelerNr = p.SchuelerNr AND s.Fach = p.Fach "
                                    "AND s.Elfer = 0 AND s.Typ = p.KursTyp)")),
              0);
    // at least ten choices of the qualification phase, each in a course of its subject
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT SchuelerNr FROM sld WHERE Elfer = 0 "
                                    "GROUP BY SchuelerNr HAVING COUNT(*) >= 10) t")),
              44);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sld s JOIN kurse k ON k.Kuerzel = s.Kurs "
                                    "WHERE k.Fach <> s.Fach OR k.Elfer <> s.Elfer")),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs IS NULL")), 0);
    // marks in range, present exactly for the half-years of the choice; the theory of the raised sport
    // course has none
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Elfer = 0 AND Funktion <> 3 AND ("
                                    "Leistung1 NOT BETWEEN 0 AND 15 OR Leistung2 NOT BETWEEN 0 AND 15 OR "
                                    "(Bis >= 3) <> (Leistung3 IS NOT NULL) OR (Bis = 4) <> (Leistung4 IS NOT NULL))")),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Funktion = 3 AND Elfer = 0 AND "
                                    "COALESCE(Leistung1, Leistung2, Leistung3, Leistung4) IS NOT NULL")),
              0);
    // every pupil writes a term paper in a half-year of the seminar subject, with theme and mark
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM schueler s WHERE FArbeitThema IS NOT NULL AND "
                                    "FArbeitLeistung BETWEEN 0 AND 15 AND EXISTS (SELECT 1 FROM sld WHERE "
                                    "SchuelerNr = s.SchuelerNr AND Fach = 'SF' AND s.FacharbeitSem BETWEEN Von AND Bis)")),
              44);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM leistg11 WHERE Leistung1 IS NULL OR Leistung2 IS NULL")), 0);
    // every course of the qualification phase stays within its size
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT s.Kurs FROM sld s JOIN kurse k ON k.Kuerzel = s.Kurs "
                                    "GROUP BY s.Kurs, k.MaxSchueler12 HAVING COUNT(*) > k.MaxSchueler12) t")),
              0);
    // the level flags of the courses agree with the course types of the choices
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM kurse k JOIN sld s ON s.Kurs = k.Kuerzel WHERE "
                                    "(s.Typ = 4 AND k.ENKurs <> 1) OR (s.Typ = 5 AND k.GN4Kurs <> 1) OR "
                                    "(s.Typ = 6 AND k.GN2Kurs <> 1)")),
              0);
    // oral exams have a slot, tutors and class teachers are teachers of the school
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE Kennung = 10 AND (TagZeitRaum IS NULL OR "
                                    "PGR IS NULL OR Mdl IS NULL)")),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Tutor IS NULL OR Klasse11 IS NULL")), 0);
}

TEST_F(Example1612, NamesAndTextsKeepTheirUmlauts)
{
    QSqlQuery q(fixture->tools->connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Nachname FROM lehrer WHERE Kuerzel = 'KÖH'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Köhler"));
    // abbreviations compare exactly
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE Kuerzel = 'de1'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE Kuerzel = 'DE1'")), 1);
}

} // namespace
