// The recomputation of the stored sort keys from the subject catalogue.

#include "data/sortkeyangleichung.h"
#include "dm_fixture.h"
#include "sortkeyliteral.h"

#include "domain/abitypes.h"
#include "platform/util/fehlersammler.h"

#include <QSqlRecord>

namespace orvik::testing {
namespace {

// Checks how sort keys are formed and how TSortKeyAngleichung rewrites them in a year group's
// database. The first test needs no database and compares the key functions with fixed strings.
// The others spoil stored keys or subjects by SQL, call Ausfuehren and only then read Geaendert,
// Fehler and the tables. One of them holds the result against SortKeysZeilenweise, run on a second
// copy that was spoiled in the same way. The last two cover rows without a subject and a write
// that fails midway.
TEST(SortKeyForms, CourseExamGroupAndSubjectKeys)
{
    struct Case {
        bool eph;
        int art;
        const char* af;
        int pos;
        const char* fach;
        bool lk;
        const char* kurs;
    };
    // The position is padded with a blank to two places, and three digits are kept whole: 1 gives
    // "A 1", 100 gives "A100". The last digit is 0 for lk and 1 otherwise. The leading number is
    // 20 without eph; with eph it is 10 for art 0 and 11 for art 2.
    const Case cases[] = {
        {false, 0, "A", 1, "DE", true, "20A 1DE0"},
        {false, 0, "B", 12, "GE", false, "20B12GE1"},
        {false, 0, "C", 5, "MA", false, "20C 5MA1"},
        {true, 2, "S", 3, "SP", false, "11S 3SP1"},
        {true, 0, "A", 100, "EN", false, "10A100EN1"},
    };
    for (const Case& c : cases) {
        const QString af = QString::fromLatin1(c.af), fach = QString::fromLatin1(c.fach);
        EXPECT_EQ(SemesterKennungLang(c.eph, c.art, af, c.lk, fach, c.pos), QString::fromLatin1(c.kurs));
        // The shorter forms are cut from the long one: "20A 1DE0" without its first two characters
        // is "A 1DE0", and without the last digit "A 1DE".
        EXPECT_EQ(SemesterKennung(af, c.pos, fach, c.lk), QString::fromLatin1(c.kurs).mid(2));
        EXPECT_EQ(SemesterKennungKurz(af, c.pos, fach), QString::fromLatin1(c.kurs).mid(2).chopped(1));
    }
}

class SortKeyTest : public DMTest {
protected:
    // A failed ASSERT leaves only this helper; the calling test records the failure and runs on.
    void exec(const QSqlDatabase& db, const QString& sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }
    // Every stored key of the year group, table by table, in key order.
    QStringList keys(const QSqlDatabase& db)
    {
        // Table and ORDER BY columns. Two databases are compared entry by entry, so the row order
        // must not be left to the server.
        static const char* const order[][2] = {
            {"kurse", "Kuerzel"}, {"sld", "SchuelerNr, ID"}, {"pgr", "Kuerzel"}, {"mfp", "ID"},
            {"valenzen", "KursID, Fach, Anfang"}, {"themen", "Kuerzel"}, {"leistg11", "ID"}, {"leistvorkurse", "ID"},
            {"leistg11lehrer", "Klasse, Fach"}, {"leistvorkurselehrer", "Klasse, Fach"}, {"belfaecher", "SchuelerNr, Fach"}};
        QStringList out;
        for (const auto& t : order) {
            QSqlQuery q(db);
            // COALESCE keeps a missing key apart from an empty one, which toString would make look
            // alike.
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT COALESCE(SortKey, 'NULL') FROM %1 ORDER BY %2")
                                   .arg(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]))));
            while (q.next())
                out << QString::fromLatin1(t[0]) + u':' + q.value(0).toString();
        }
        return out;
    }
    // Moves subjects on the certificate and spoils keys, seeded.
    void verschieben(const QSqlDatabase& db)
    {
        // Positions land in 0 to 12, for example 1 becomes 10 and 2 becomes 4, so keys with one
        // and two digits both occur. The result depends only on the old value, hence equal
        // databases stay equal.
        exec(db, QStringLiteral("UPDATE faecher SET ZeugnisPos = (ZeugnisPos * 7 + 3) % 13 WHERE Kuerzel <> 'DE'"));
        // DE gets a fixed place so that tests can expect the literal key "A 1DE0".
        exec(db, QStringLiteral("UPDATE faecher SET Aufgabenfeld = 'A', ZeugnisPos = 1 WHERE Kuerzel = 'DE'"));
        exec(db, QStringLiteral("UPDATE faecher SET Aufgabenfeld = 'C' WHERE Kuerzel IN ('GE', 'EK')"));
        exec(db, QStringLiteral("UPDATE sld SET SortKey = NULL WHERE ID % 5 = 0"));
        exec(db, QStringLiteral("UPDATE kurse SET SortKey = 'x' WHERE Nummer % 3 = 0"));
    }
};

TEST_F(SortKeyTest, BatchedRunStoresTheKeysOfRowByRowPostingAndOnlyWritesChangedRows)
{
    // The copy has to be made before anything is spoiled, so that both databases start from the
    // same rows.
    ASSERT_TRUE(tools->tools->copyJahrGang(1612, 1611));
    const DbServer s = rootDbServer(tools->server);
    const QString name = tools->names.stem() + QStringLiteral("_ref");
    QSqlDatabase ref = DbConnection::add(name, s, tools->names.jahrgangDBName(1611));
    ASSERT_TRUE(DbConnection::open(ref));
    conns << name;
    verschieben(ctx.db);
    verschieben(ref);
    // Without equal starting keys, the comparison after the two runs would prove nothing about
    // rows that keep their key.
    ASSERT_EQ(keys(ctx.db), keys(ref));

    TSortKeyAngleichung a(ctx.db);
    a.Ausfuehren();
    SortKeysZeilenweise(ref);
    EXPECT_EQ(keys(ctx.db), keys(ref));
    EXPECT_TRUE(a.Fehler().isEmpty());
    EXPECT_GT(a.Geaendert(), 0);
    // Literal values, because the reference builds its keys with the same functions and would
    // share a mistake in them.
    EXPECT_EQ(text(QStringLiteral("SELECT SortKey FROM pgr WHERE Fach = 'DE' AND Leistungskurs = 1 LIMIT 1")),
              QStringLiteral("A 1DE0"));
    EXPECT_EQ(text(QStringLiteral("SELECT SortKey FROM valenzen WHERE Fach = 'DE' LIMIT 1")), QStringLiteral("A 1DE"));
    // The operator <=> treats two NULLs as equal; with a plain = a NULL on one side would drop the
    // row from the count.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mfp m JOIN pgr p ON p.Kuerzel = m.Pruefungsgruppe "
                                    "WHERE NOT (m.SortKey <=> p.SortKey)")), 0);

    // a second run finds nothing to write
    TSortKeyAngleichung b(ctx.db);
    b.Ausfuehren();
    EXPECT_EQ(b.Geaendert(), 0);
}

TEST_F(SortKeyTest, RowsWithoutSubjectKeepTheirKeyAndAreListed)
{
    // MySQL refuses a subquery that reads the table being updated, so the smallest Kuerzel is
    // fetched through the derived table x.
    exec(ctx.db, QStringLiteral("UPDATE pgr SET Fach = NULL, SortKey = 'alt' WHERE Kuerzel = "
                                "(SELECT k FROM (SELECT MIN(Kuerzel) AS k FROM pgr) x)"));
    const QString gruppe = text(QStringLiteral("SELECT Kuerzel FROM pgr WHERE SortKey = 'alt'"));
    // No computed key looks like this, so a course still holding it afterwards was not rewritten.
    exec(ctx.db, QStringLiteral("UPDATE kurse SET SortKey = 'neu?'"));
    const int kurse = number(QStringLiteral("SELECT COUNT(*) FROM kurse"));
    TSortKeyAngleichung a(ctx.db);
    a.Ausfuehren();
    EXPECT_EQ(text(QStringLiteral("SELECT SortKey FROM pgr WHERE Kuerzel = ?"), {gruppe}), QStringLiteral("alt"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE SortKey = 'neu?'")), 0);
    ASSERT_FALSE(a.Fehler().isEmpty());
    // An entry holds table, row key and message; a NULL subject appears as empty quotes.
    EXPECT_EQ(a.Fehler().first(), (QStringList{QStringLiteral("pgr"), gruppe, QStringLiteral("Fach \"\" ist nicht im Fächer-Katalog.")}));
    // its oral exams take the group's kept key
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mfp WHERE Pruefungsgruppe = ? AND NOT (SortKey <=> 'alt')"), {gruppe}), 0);
    TFehlerSammler bericht;
    a.FehlerMelden(bericht);
    EXPECT_TRUE(bericht.angezeigt);
    EXPECT_EQ(bericht.zeilen.size(), a.Fehler().size());
    // A loose ceiling: all courses, all sld rows and 1000 for the remaining tables.
    EXPECT_LT(a.Geaendert(), kurse + number(QStringLiteral("SELECT COUNT(*) FROM sld")) + 1000);
}

TEST_F(SortKeyTest, AFailingWriteRollsTheWholeRunBack)
{
    exec(ctx.db, QStringLiteral("UPDATE kurse SET SortKey = 'vorher'"));
    exec(ctx.db, QStringLiteral("UPDATE themen SET SortKey = 'vorher'"));
    // The trigger fires per row, so it stops the run only if themen has a row to update; the check
    // below makes sure of that.
    exec(ctx.db, QStringLiteral("CREATE TRIGGER sortkey_sperre BEFORE UPDATE ON themen FOR EACH ROW "
                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'"));
    ASSERT_GT(number(QStringLiteral("SELECT COUNT(*) FROM themen")), 0);
    TSortKeyAngleichung a(ctx.db);
    try {
        a.Ausfuehren();
        // ADD_FAILURE does not leave the test, so the trigger is still dropped at the end.
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("gesperrt"))) << e.message().toStdString();
    }
    // The courses must still carry their marker, whatever the run had written to them before the
    // error.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE SortKey <> 'vorher'")), 0);
    exec(ctx.db, QStringLiteral("DROP TRIGGER sortkey_sperre"));
}

} // namespace
} // namespace orvik::testing
