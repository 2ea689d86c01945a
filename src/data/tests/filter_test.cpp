/*
 * Checks the pupil filter, the link to a KolVis database, the course fitting and some fixed tables
 * and rules of TGlobalDM. The filter tests run on the example year group 1612: a filter is stored
 * as XML in sfilter, its id is set, and UpdateSchuelerFilter evaluates it. After that the SQL
 * condition, the size and the membership test have to agree about the same set of numbers.
 * KolvisLink reuses that fixture and puts a small database of its own beside it. The plain TEST
 * cases work on a bare TGlobalDM or on static functions and open no database.
 */
#include "data/schuelerfilter.h"
#include "data/sfquery.h"
#include "data/zeitpunkte.h"
#include "lifecycle_fixture.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/notifications.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>

using namespace orvik;
using namespace orvik::testing;

namespace {

// The filter here is one query operator whose statement yields exactly the
// given numbers (a JSON table), run on the restricted account.
class PupilFilter : public LifecycleTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp only leaves that function. Without the check below,
        // this one would go on and open the example on a fixture that is half built.
        LifecycleTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(openExample(1612));
    }
    void TearDown() override
    {
        // One test adds the probe, but the removal runs after each of them. The probe is a member
        // of the fixture, so an entry left in the process-wide list would point to a destroyed
        // object.
        ApplicationComponents::instance().remove(&probe);
        LifecycleTest::TearDown();
    }
    static QString numbersQuery(const QStringList& numbers)
    {
        // The numbers travel as a JSON array, which JSON_TABLE turns back into one row per
        // element. An empty list becomes [] and yields no rows, which is how a filter without
        // pupils is made.
        QString json = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(numbers)).toJson(QJsonDocument::Compact));
        json.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("''"));
        return QStringLiteral("SELECT SchuelerNr FROM JSON_TABLE('") + json +
               QStringLiteral("', '$[*]' COLUMNS (SchuelerNr VARCHAR(40) PATH '$')) AS t");
    }
    void useFilter(const QString& id, const QStringList& numbers) { useFilterQuery(id, numbersQuery(numbers)); }
    void useFilterQuery(const QString& id, const QString& sql)
    {
        TSchuelerFilter filter(id, QStringLiteral("Test"));
        auto query = std::make_unique<TSFQuery>();
        query->QueryText = sql;
        filter.setRoot(std::move(query));
        // The statement inside the XML contains quotes and backslashes itself, so id and XML are
        // bound as parameters and need no further escaping.
        SqlDataset q(dm->connectionBaseDataDB(),
                     QStringLiteral("INSERT INTO sfilter (ID, Description, XMLContent) VALUES (:id, 'Test', :xml)"));
        q.setParam(QStringLiteral("id"), id);
        q.setParam(QStringLiteral("xml"), filter.generateXMLContent());
        q.execSql();
        // The row must be stored by now: an id without a row in sfilter leaves no filter at all,
        // as the test with a missing id shows.
        dm->SetSchuelerFilterID(id);
        dm->UpdateSchuelerFilter();
    }
    // Declared before the probe, which takes its address. Members are destroyed in reverse order,
    // so the list outlives the receiver that writes to it.
    QStringList journal;
    JournalReceiver probe{QStringLiteral("p"), &journal};
};

TEST_F(PupilFilter, WithoutFilterEverybodyPasses)
{
    dm->SetSchuelerFilterID(QString());
    dm->UpdateSchuelerFilter();
    // Without a filter the condition is still a complete expression that is true for any row, so a
    // caller can put it into a WHERE clause without a special case.
    EXPECT_EQ(dm->getSchuelerFilterCond(QStringLiteral("s")), QStringLiteral("(0=0)"));
    // -1 stands for no filter, unlike 0, which is a filter that matches nobody.
    EXPECT_EQ(dm->SchuelerFilterSize(), -1);
    EXPECT_TRUE(dm->IsSchuelerInFilter(QStringLiteral("999")));
}

TEST_F(PupilFilter, ConditionRestrictsToTheNumbers)
{
    useFilter(QStringLiteral("F1"), {QStringLiteral("1001"), QStringLiteral("1002")});
    // The alias is placed before the column name and the numbers are quoted as text.
    EXPECT_EQ(dm->getSchuelerFilterCond(QStringLiteral("s")), QStringLiteral("(s.SchuelerNr IN ('1001','1002'))"));
    EXPECT_EQ(dm->SchuelerFilterSize(), 2);
    EXPECT_TRUE(dm->IsSchuelerInFilter(QStringLiteral("1002")));
    EXPECT_FALSE(dm->IsSchuelerInFilter(QStringLiteral("1003")));
    // The alias becomes part of the SQL text, so one with a semicolon and further words has to end
    // in an exception and not in a condition.
    EXPECT_THROW(dm->getSchuelerFilterCond(QStringLiteral("s; DROP TABLE x")), Exception);
}

TEST_F(PupilFilter, QuotesInNumbersStayInsideTheLiteral)
{
    // Unescaped, the first number would close its literal and make the condition true for all
    // rows. The second one tests a double quote and a trailing backslash, which could swallow the
    // closing quote.
    useFilter(QStringLiteral("F2"), {QStringLiteral("1' OR '1'='1"), QStringLiteral("a\"b\\")});
    const QString cond = dm->getSchuelerFilterCond(QStringLiteral("s"));
    // Running the condition on the server shows more than comparing text: a broken literal would
    // fail as a statement, and an escaped-out one would count pupils. The expected count is 0.
    SqlDataset q(dm->connectionJahrgangDB(), QStringLiteral("SELECT COUNT(*) FROM schueler s WHERE ") + cond);
    q.open();
    EXPECT_EQ(q.field(0).value().toInt(), 0) << cond.toStdString();
    EXPECT_TRUE(dm->IsSchuelerInFilter(QStringLiteral("A\"B\\"))); // without regard to case
}

TEST_F(PupilFilter, EmptyFilterMatchesNobodyAndAMissingIdLeavesNone)
{
    ApplicationComponents::instance().add(&probe);
    useFilter(QStringLiteral("F3"), {});
    // The counterpart of (0=0): an empty IN list is not valid SQL, so a filter without numbers
    // needs a condition that is false for any row.
    EXPECT_EQ(dm->getSchuelerFilterCond(QStringLiteral("s")), QStringLiteral("(0=1)"));
    EXPECT_EQ(dm->SchuelerFilterSize(), 0);
    EXPECT_FALSE(dm->IsSchuelerInFilter(QStringLiteral("1001")));
    // Storing and setting F3 may already have notified the probe; from here on the journal holds
    // just what the change to the missing id causes.
    journal.clear();
    dm->SetSchuelerFilterID(QStringLiteral("weg"));
    dm->UpdateSchuelerFilter();
    EXPECT_EQ(dm->SchuelerFilterSize(), -1);
    // Comparing the whole list proves that exactly one notification arrived, written as the name
    // of the receiver and the code.
    EXPECT_EQ(journal, QStringList{QStringLiteral("p:2038")});
}

TEST_F(PupilFilter, AFilterOfManyPupilsIsLookedUpByHash)
{
    // too many for a list in the stored text: the server's number sequence
    useFilterQuery(QStringLiteral("F4"), QStringLiteral("SELECT CAST(100000 + seq AS CHAR) AS SchuelerNr FROM seq_0_to_7999"));
    int found = 0;
    // Hits are counted and compared once, so a failure gives one message and not up to 8000.
    for (int i = 0; i < 8000; ++i)
        found += dm->IsSchuelerInFilter(QString::number(100000 + i)) ? 1 : 0;
    EXPECT_EQ(found, 8000);
}

TEST(TimePoints, TwentyTwoFixedMilestones)
{
    const auto& all = TZeitpunkte::alle();
    ASSERT_EQ(all.size(), 22u);
    // The ID equals the position in the list, from 0 to 21, so reordering or inserting an entry
    // breaks this.
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(all[std::size_t(i)].ID, i);
    EXPECT_EQ(TZeitpunkte::idVonGuid(QStringLiteral("{70806E0D-8DBE-4902-B19D-6580E555E5C9}")), 0);
    EXPECT_EQ(TZeitpunkte::idVonGuid(QStringLiteral("{1509acf4-88be-41e6-96d9-27473d5bbb3e}")), 21);
    EXPECT_EQ(QString::fromUtf8(all[20].Bezeichnung),
              QStringLiteral("freiwillige Meldungen eingetragen und Prüfungsplan erstellt"));
    TGlobalDM dm;
    EXPECT_EQ(dm.ZeitpunktVirtualTable().recordCount(), 22);
    EXPECT_EQ(dm.LookupTable(QStringLiteral("PKKurzTable")).recordCount(), 12);
    EXPECT_EQ(dm.LookupTable(QStringLiteral("SchwerpunktTable")).recordCount(), 5);
    MemoryTable& wf = dm.LookupTable(QStringLiteral("WahlFunktionenMinimalTable"));
    wf.first();
    wf.next();
    // The second row has ID 5, so an ID in this table is not a row position and has to be looked
    // up by value.
    EXPECT_EQ(wf.value(QStringLiteral("ID")).toInt(), 5);
}

TEST(YearGroupServices, RulesFrom2019)
{
    TGlobalDM dm;
    // The limit is inclusive: 2018 is still false and 2019 is true. The later years 2099 and 3019
    // count as well, while the example year group 1612 does not.
    const std::pair<int, bool> cases[] = {{2018, false}, {2019, true}, {3019, true}, {2099, true}, {1612, false}};
    for (const auto& [jg, expected] : cases) {
        dm.setAktJahrgang(jg);
        EXPECT_EQ(dm.istJahrgang2019Ab2018(), expected) << jg;
    }
    dm.setAktJahrgang(2019);
    EXPECT_EQ(dm.getKTText(5), QStringLiteral("g3/4"));
    dm.setAktJahrgang(2018);
    EXPECT_EQ(dm.getKTTextLang(5), QStringLiteral("g-Niv. 4Std."));
}

TEST(YearGroupServices, DecodeNote)
{
    // The grade 0 gives "tg", whether it comes as a number or as the text "00" further down, and 7
    // is padded to "07". A null grade gives "---" with 2 and 3 as the last arguments but "nt" with
    // 3 and 3. With "---" as the second argument even the grade 12 comes out as "---".
    EXPECT_EQ(TGlobalDM::DecodeNote(0, QStringLiteral("D"), {}, 4, 1), QStringLiteral("tg"));
    EXPECT_EQ(TGlobalDM::DecodeNote(7, QStringLiteral("D"), {}, 4, 1), QStringLiteral("07"));
    EXPECT_EQ(TGlobalDM::DecodeNote(QVariant(), QStringLiteral("D"), {}, 2, 3), QStringLiteral("---"));
    EXPECT_EQ(TGlobalDM::DecodeNote(QVariant(), QStringLiteral("D"), {}, 3, 3), QStringLiteral("nt"));
    EXPECT_EQ(TGlobalDM::DecodeNote(QStringLiteral("00"), QStringLiteral("D"), {}, 4, 1), QStringLiteral("tg"));
    EXPECT_EQ(TGlobalDM::DecodeNote(12, QStringLiteral("---"), {}, 0, 0), QStringLiteral("---"));
}

class KolvisLink : public PupilFilter {
protected:
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp failed or skipped the test, so the root
        // statement is sent only if a server is configured.
        if (server().isConfigured())
            root(QStringLiteral("DROP DATABASE IF EXISTS `kolvis%1`").arg(schoolNumber));
        PupilFilter::TearDown();
    }
    // Builds the database from nothing on each call, so info holds a single row with the version
    // asked for and nothing of the previous round remains.
    void kolvis(int major, int minor)
    {
        const QString db = QStringLiteral("kolvis") + schoolNumber;
        root(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        root(QStringLiteral("CREATE DATABASE `%1`").arg(db));
        root(QStringLiteral("CREATE TABLE `%1`.info (DBVersionMajor int, DBVersionMinor int)").arg(db));
        root(QStringLiteral("INSERT INTO `%1`.info VALUES (%2, %3)").arg(db).arg(major).arg(minor));
        root(QStringLiteral("CREATE TABLE `%1`.infoprogramm (Hauptversion int, Nebenversion int, Ausgabe int)").arg(db));
        root(QStringLiteral("INSERT INTO `%1`.infoprogramm VALUES (9, 1, 3)").arg(db));
    }
};

TEST_F(KolvisLink, Version29IsRefusedLaterOnesAreLinked)
{
    const QString warning = QStringLiteral("Damit Sevrano eine Datenverbindung zu KolViS erstellen kann, müssen Sie "
                                           "KolVis auf die neueste Version aktualisieren.");
    // 2.10 has to count as later than 2.9. Major and minor are therefore separate numbers; read as
    // a decimal, 2.10 would be 2.1 and would be refused.
    const std::tuple<int, int, bool> cases[] = {{2, 9, false}, {2, 10, true}, {3, 0, true}};
    for (const auto& [major, minor, linked] : cases) {
        kolvis(major, minor);
        // Message and connection of the previous round have to go first, otherwise an old warning
        // or a connection that is still open could decide the result of this one.
        messages.texts.clear();
        dm->connectionKolvisDB().close();
        dm->checkKolvisConnection();
        EXPECT_EQ(messages.texts.contains(warning), !linked) << major << "." << minor;
        EXPECT_EQ(dm->connectionKolvisDB().isOpen(), linked) << major << "." << minor;
        EXPECT_EQ(info->GetAllgInfoBoolean(QStringLiteral("KolvisDataConnectionIsActive"), false), linked);
    }
    EXPECT_EQ(info->GetAllgInfoInteger(QStringLiteral("KolvisProgrammAusgabe"), 1), 3);
    // The end of the string is built from the database name, the version 3:0 of the last round and
    // the program version 9:1:3 from infoprogramm.
    EXPECT_TRUE(dm->ConnectionString().endsWith(QStringLiteral(":kolvis%1:3:0:9:1:3").arg(schoolNumber)))
        << dm->ConnectionString().toStdString();
}

TEST_F(PupilFilter, FitPKursToVOGO2016InsertsTheFifthSubjectOnce)
{
    // Any pupil of the example will do. An empty table would give an empty number, which the next
    // line stops before the statements below use it.
    const QString nr = rootColumn(QStringLiteral("SELECT SchuelerNr FROM `%1`.schueler LIMIT 1").arg(jgDb(1612))).value(0);
    ASSERT_FALSE(nr.isEmpty());
    root(QStringLiteral("DELETE FROM `%1`.pkurse WHERE SchuelerNr = '%2'").arg(jgDb(1612), nr));
    dm->FitPKursToVOGO(nr, 0, 6);
    // The second call finds the course that the first one inserted and must not add another, so
    // the count below stays at 1.
    dm->FitPKursToVOGO(nr, 0, 6);
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT COUNT(*) FROM `%1`.pkurse WHERE SchuelerNr = '%2' AND Kennung = 10")
                             .arg(jgDb(1612), nr)),
              QStringList{QStringLiteral("1")});
}

} // namespace
