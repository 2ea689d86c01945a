/*
 * Runs the bulk operations of the data module against a real database and checks what they leave
 * behind. A test seeds tables by direct SQL, has the module reread them where it needs the new
 * rows, sets a filter or cursor, makes the bulk call and then compares the stored rows by SQL. The
 * module's own state is checked too: cursor, filter, disabled controls and open edits have to be
 * as they were before the call. Problems with single pupils arrive as rows in an error report and
 * progress in a recording object, and both are compared with exact values. Since the seeding goes
 * past the module, a seed statement placed after the refresh would not be visible to it.
 */
#include "dm_fixture.h"

#include "platform/dataset/memorytable.h"

#include <QDate>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Stands in for the progress display and records what a bulk run tells it. A max of -1 means
// start() was not called, which a run over nothing, with a max of 0, could not be mistaken for.
class RecordingFortschritt : public TFortschritt {
public:
    void setInfo(const QString& text) override { infos << text; }
    void start(int maximum) override { max = maximum; }
    void step() override { ++steps; }
    // Kept as a balance instead of a flag, so nested busy calls count as well: 0 after a run means
    // that each switch to busy was matched by a switch back, also when the run ended in an
    // exception.
    void beschaeftigt(bool an) override { busy += an ? 1 : -1; }
    QStringList infos;
    int max = -1, steps = 0, busy = 0;
};

class DMBulkTest : public DMTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp() only returns from that function, so the flag is
        // tested before dm is used; dm may not be there if the setup broke off.
        DMTest::SetUp();
        if (!HasFatalFailure())
            dm->setFehlerBericht(&fb);
    }

    // Writes straight to the database, past the module's tables. The values in binds fill the
    // question marks in order. It has to return void because of the ASSERT macros, and a failed
    // ASSERT ends only this helper: the calling test goes on, with the failure recorded.
    void exec(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(ctx.db);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& b : binds)
            q.addBindValue(b);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }
    // No courses, choices, groups or exam subjects.
    void leeren()
    {
        exec(QStringLiteral("DELETE FROM pgr"));
        exec(QStringLiteral("DELETE FROM sld"));
        exec(QStringLiteral("DELETE FROM valenzen"));
        exec(QStringLiteral("DELETE FROM kurse"));
        // The exam rows themselves stay and only lose their contents, because pfach() updates
        // existing rows and inserts none.
        exec(QStringLiteral("UPDATE pkurse SET Fach = NULL, PGR = NULL"));
        // IGNORE lets this run whether or not the two topics are already there; they are needed by
        // the tests that put DEa and DEb into valenzen.
        exec(QStringLiteral("INSERT IGNORE INTO themen (Kuerzel, Fach, Kennung) VALUES ('DEa', 'DE', 'a'), ('DEb', 'DE', 'b')"));
    }
    // Inserts a course that runs through half-years 1 to 4. An id of 0 draws the next number from
    // a counter; a test that has to refer to the course from valenzen passes its own id.
    void kurs(const QString& kuerzel, const QString& fach, int nummer, bool lk, const QVariant& lehrer = {},
              const QVariant& pgr = {}, int id = 0)
    {
        // Static, so it keeps counting across the tests of one process. The first drawn ID is 101,
        // which keeps drawn IDs clear of the fixed 10 and 11 used further down.
        static int nextId = 100;
        exec(QStringLiteral("INSERT INTO kurse (Kuerzel, Fach, Nummer, Leistungskurs, Lehrer, Pruefungsgruppe, ID, Elfer, "
                            "Anfang, Ende) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 1, 4)"),
             {kuerzel, fach, nummer, lk, lehrer, pgr, id ? id : ++nextId});
    }
    void gruppe(const QString& kuerzel, const QString& fach, int nummer, bool lk)
    {
        exec(QStringLiteral("INSERT INTO pgr (Kuerzel, Fach, Nummer, Leistungskurs) VALUES (?, ?, ?, ?)"), {kuerzel, fach, nummer, lk});
    }
    // Gives a pupil a course choice from half-year von up to 4. A null kurs stands for a subject
    // that is chosen but has no course yet.
    void wahl(const QString& nr, const QString& fach, int typ, const QVariant& kurs, int von = 1)
    {
        exec(QStringLiteral("INSERT INTO sld (SchuelerNr, Fach, Typ, Kurs, Elfer, Art, Funktion, Von, Bis) "
                             "VALUES (?, ?, ?, ?, 0, 0, 0, ?, 4)"),
             {nr, fach, typ, kurs, von});
    }
    // Sets the subject of an exam row by UPDATE. If the pupil has no row with this Kennung,
    // nothing changes and no error is raised.
    void pfach(const QString& nr, int kennung, const QString& fach)
    {
        exec(QStringLiteral("UPDATE pkurse SET Fach = ? WHERE SchuelerNr = ? AND Kennung = ?"), {fach, nr, kennung});
    }
    // Joins the columns of each report row with a bar, so that a whole report can be compared as
    // one list, for example 12002|Malte Stöver|P4|text.
    QStringList zeilen() const
    {
        QStringList out;
        for (const QStringList& z : fb.zeilen)
            out << z.join(u'|');
        return out;
    }

    TFehlerSammler fb;
};

} // namespace

// Numbering starts at 1 for each pair of subject and level, so DE yields both DE1 for the advanced
// course and de1 for the basic one. The teacher of the course becomes the examiner of the group.
// The two names differ only in case, so the test relies on the database telling them apart.
TEST_F(DMBulkTest, ExamGroupsAreNumberedPerSubjectAndLevel)
{
    leeren();
    kurs(QStringLiteral("DE1"), QStringLiteral("DE"), 1, true, QStringLiteral("ABR"));
    kurs(QStringLiteral("de1"), QStringLiteral("DE"), 1, false, QStringLiteral("BEC"));
    kurs(QStringLiteral("en1"), QStringLiteral("EN"), 1, false, QStringLiteral("DRE"));
    // a course without a subject sorts first
    exec(QStringLiteral("INSERT INTO faecher (Kuerzel, Name, Kategorie, Aufgabenfeld, ZeugnisPos) VALUES ('', '-', 29, 'S', 99)"));
    kurs(QStringLiteral("x1"), QStringLiteral(""), 1, false);
    pfach(QStringLiteral("12001"), pkP1, QStringLiteral("DE"));
    wahl(QStringLiteral("12001"), QStringLiteral("DE"), ktENiv, QStringLiteral("DE1"));
    pfach(QStringLiteral("12002"), pkP4, QStringLiteral("DE"));
    wahl(QStringLiteral("12002"), QStringLiteral("DE"), ktGNiv3, QStringLiteral("de1"));
    pfach(QStringLiteral("12003"), pkP5, QStringLiteral("EN"));
    wahl(QStringLiteral("12003"), QStringLiteral("EN"), ktGNiv3, QStringLiteral("en1"));
    // This pupil has a valid exam subject but sits in x1, the course with the empty subject. No
    // group may come out of that, and no report row either.
    pfach(QStringLiteral("12004"), pkP4, QStringLiteral("DE"));
    wahl(QStringLiteral("12004"), QStringLiteral("DE"), ktGNiv3, QStringLiteral("x1"));
    wahl(QStringLiteral("12005"), QStringLiteral("EN"), ktGNiv3, QStringLiteral("en1")); // not an exam subject
    // An old group, referred to by a pupil, that has to disappear in the run that deletes first.
    // Its number 9 must not influence the new numbering.
    gruppe(QStringLiteral("alt"), QStringLiteral("DE"), 9, false);
    exec(QStringLiteral("UPDATE pkurse SET PGR = 'alt' WHERE SchuelerNr = '12001'"));
    dm->RefreshAllTables();
    ctx.filterGesetzt = true;
    // Only 12001 is listed, while de1 and en1 are attended by 12002 and 12003. Their groups are
    // still expected, so the operation has to look past the filter and put it back afterwards.
    ctx.filter = {QStringLiteral("12001")};

    const QString gruppen = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Kuerzel, '/', Fach, Nummer, '/', Leistungskurs, '/', "
                                           "COALESCE(Pruefer, '-')) ORDER BY Kuerzel) FROM pgr");
    // COALESCE is needed because CONCAT with a NULL gives NULL and GROUP_CONCAT drops NULLs: x1
    // would vanish from the list instead of showing up as x1>-.
    const QString kursGruppen = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Kuerzel, '>', COALESCE(Pruefungsgruppe, '-')) "
                                               "ORDER BY Kuerzel) FROM kurse");
    RecordingFortschritt fs;
    dm->PGRZusammenstellung(true, &fs);
    EXPECT_EQ(text(gruppen), QStringLiteral("DE1/DE1/1/ABR,de1/DE1/0/BEC,en1/EN1/0/DRE"));
    EXPECT_EQ(text(kursGruppen), QStringLiteral("DE1>DE1,de1>de1,en1>en1,x1>-"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE PGR IS NOT NULL")), 0) << "cleared first";
    EXPECT_EQ(fb.titel, QStringLiteral("Automatische Generierung von Prüfungsgruppen"));
    EXPECT_TRUE(fb.zeilen.isEmpty()) << zeilen().join(u'\n').toStdString();
    EXPECT_EQ(fs.max, 4);
    EXPECT_EQ(fs.steps, 4);
    EXPECT_EQ(fs.busy, 0);
    EXPECT_EQ(fs.infos.size(), 4);
    EXPECT_TRUE(dm->SchuelerFilterActivatable());
    EXPECT_EQ(dm->dataset(QStringLiteral("PGRTable"))->recordCount(), 3);
    EXPECT_FALSE(dm->dataset(QStringLiteral("PGRTable"))->controlsDisabled());

    // Without deleting first, taken abbreviations are skipped.
    dm->PGRZusammenstellung(false, nullptr);
    // DE1 is taken, so the advanced DE course gets DE2, and likewise de2 and en2. The groups of
    // the first run stay, but the courses now point to the new ones. The null progress object
    // shows that a run works without one.
    EXPECT_EQ(text(gruppen), QStringLiteral("DE1/DE1/1/ABR,DE2/DE2/1/ABR,de1/DE1/0/BEC,de2/DE2/0/BEC,en1/EN1/0/DRE,en2/EN2/0/DRE"));
    EXPECT_EQ(text(kursGruppen), QStringLiteral("DE1>DE2,de1>de2,en1>en2,x1>-"));
}

// Both bulk calls are made to fail by taking away the table of course choices. The exception has
// to reach the caller, and only after the filter, the controls and the busy state are restored.
TEST_F(DMBulkTest, AFailingBulkOperationRestoresFilterDisplayAndCursor)
{
    ctx.filterGesetzt = true;
    ctx.filter = {QStringLiteral("12001"), QStringLiteral("12002")};
    // Setting ctx.filter alone does not change the rows of a table already open; refilter()
    // applies it.
    dm->SchuelerTable()->refilter();
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12002")));
    exec(QStringLiteral("RENAME TABLE sld TO sld_weg"));
    RecordingFortschritt fs;
    EXPECT_THROW(dm->PGRZusammenstellung(false, &fs), Exception);
    EXPECT_TRUE(dm->SchuelerFilterActivatable());
    EXPECT_FALSE(dm->dataset(QStringLiteral("PGRTable"))->controlsDisabled());
    EXPECT_EQ(fs.busy, 0);
    EXPECT_EQ(dm->SchuelerTable()->recordCount(), 2) << "the filter applies again";

    // Positions on the second of the two filtered pupils, so that a cursor left on the first row
    // would be noticed below.
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12002")));
    EXPECT_THROW(dm->AlleSchuelerTutorSetzen(pkP1, &fs), Exception);
    EXPECT_FALSE(dm->SchuelerTable()->controlsDisabled());
    EXPECT_EQ(dm->SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12002"));
    EXPECT_EQ(fs.busy, 0);
    // A rename is not undone by a rollback, so the table gets its name back explicitly.
    exec(QStringLiteral("RENAME TABLE sld_weg TO sld"));
}

// Covers the outcomes for one exam row: group found, no matching course, course without a group,
// and several courses with different groups. The last one still stores the first group, but
// reports that the choice was not unique.
TEST_F(DMBulkTest, PupilsGetTheStandardGroupOfTheirExamCourses)
{
    leeren();
    gruppe(QStringLiteral("DE1"), QStringLiteral("DE"), 1, true);
    gruppe(QStringLiteral("EN1"), QStringLiteral("EN"), 1, true);
    gruppe(QStringLiteral("bi1"), QStringLiteral("BI"), 1, false);
    gruppe(QStringLiteral("ch1"), QStringLiteral("CH"), 1, false);
    gruppe(QStringLiteral("ch2"), QStringLiteral("CH"), 2, false);
    kurs(QStringLiteral("DE1"), QStringLiteral("DE"), 1, true, {}, QStringLiteral("DE1"));
    kurs(QStringLiteral("EN1"), QStringLiteral("EN"), 1, true, {}, QStringLiteral("EN1"));
    kurs(QStringLiteral("bi1"), QStringLiteral("BI"), 1, false, {}, QStringLiteral("bi1"));
    // The only course here without a group. It leads to the message for P5 of 12001, and the exam
    // row stays empty.
    kurs(QStringLiteral("ge1"), QStringLiteral("GE"), 1, false);
    kurs(QStringLiteral("ch1"), QStringLiteral("CH"), 1, false, {}, QStringLiteral("ch1"));
    kurs(QStringLiteral("ch2"), QStringLiteral("CH"), 2, false, {}, QStringLiteral("ch2"));
    const QString a = QStringLiteral("12001"), b = QStringLiteral("12002"), c = QStringLiteral("12003");
    // Only the first entry names std::pair; the element type is deduced from it, and the braced
    // entries after it are converted to that type.
    for (auto [k, f] : {std::pair{pkP1, "DE"}, {pkP2, "EN"}, {pkP3, "MA"}, {pkP4, "BI"}, {pkP5, "GE"}})
        pfach(a, k, QString::fromLatin1(f));
    wahl(a, QStringLiteral("DE"), ktENiv, QStringLiteral("DE1"));
    wahl(a, QStringLiteral("EN"), ktENiv, QStringLiteral("EN1"));
    // Chosen but without a course, so P3 has nothing to take a group from and is reported.
    wahl(a, QStringLiteral("MA"), ktENiv, {});
    wahl(a, QStringLiteral("BI"), ktGNiv3, QStringLiteral("bi1"));
    wahl(a, QStringLiteral("GE"), ktGNiv3, QStringLiteral("ge1"));
    pfach(b, pkP4, QStringLiteral("CH"));
    // Two courses for one exam subject, with the groups ch1 and ch2: ch1 is stored and the
    // ambiguity is reported.
    wahl(b, QStringLiteral("CH"), ktGNiv3, QStringLiteral("ch1"));
    wahl(b, QStringLiteral("CH"), ktGNiv3, QStringLiteral("ch2"));
    // A case that could be solved at once, but 12003 is not in the filter. It has to stay
    // untouched by the bulk run and gets bi1 only through the call for the current pupil.
    pfach(c, pkP4, QStringLiteral("BI"));
    wahl(c, QStringLiteral("BI"), ktGNiv3, QStringLiteral("bi1"));
    dm->RefreshAllTables();
    ctx.filterGesetzt = true;
    ctx.filter = {a, b};
    dm->SchuelerTable()->refilter();

    RecordingFortschritt fs;
    dm->AlleSchuelerPGRSetzen(&fs);
    const QString pgr = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Kennung, ':', COALESCE(PGR, '-')) ORDER BY Kennung) "
                                       "FROM pkurse WHERE SchuelerNr = ?");
    // Kennung 6, 7 and 9 are P1, P2 and P4 here. The dashes come from COALESCE and mark exam rows
    // without a group.
    EXPECT_EQ(text(pgr, {a}), QStringLiteral("6:DE1,7:EN1,8:-,9:bi1,10:-,11:-"));
    EXPECT_EQ(text(pgr, {b}), QStringLiteral("6:-,7:-,8:-,9:ch1,10:-,11:-"));
    EXPECT_EQ(text(pgr, {c}), QStringLiteral("6:-,7:-,8:-,9:-,10:-,11:-")) << "outside the filter";
    const QString kein = QStringLiteral("kein passender Kurs gefunden. Zuordnung einer PGR nicht möglich");
    // The rows come pupil by pupil and in exam order. For 12002 the exams without any subject are
    // reported too, which makes four such rows plus the ambiguous P4.
    EXPECT_EQ(zeilen(), (QStringList{
                            QStringLiteral("12001|Ida Harms|P3|") + kein,
                            QStringLiteral("12001|Ida Harms|P5|Dem Kurs ge1 wurde keine PGR zugewiesen. Eintrag offengelassen"),
                            QStringLiteral("12002|Malte Stöver|P1|") + kein,
                            QStringLiteral("12002|Malte Stöver|P2|") + kein,
                            QStringLiteral("12002|Malte Stöver|P3|") + kein,
                            QStringLiteral("12002|Malte Stöver|P4|keine eindeutige Zuordnung einer PGR möglich"),
                            QStringLiteral("12002|Malte Stöver|P5|") + kein,
                        }));
    EXPECT_EQ(fb.titel, QStringLiteral("automatisches Setzen von PGRs von Schülern"));
    EXPECT_TRUE(fb.angezeigt);
    EXPECT_EQ(fs.max, 6);
    EXPECT_EQ(fs.steps, 6);
    EXPECT_FALSE(dm->SchuelerTable()->controlsDisabled());

    // The current pupil alone.
    ctx.filterGesetzt = false;
    dm->SchuelerTable()->refilter();
    ASSERT_TRUE(dm->GotoSchueler(c));
    dm->AktSchuelerPGRSetzen();
    EXPECT_EQ(text(pgr, {c}), QStringLiteral("6:-,7:-,8:-,9:bi1,10:-,11:-"));
    // 12002 keeps ch1 from the earlier run, so the single call did not touch another pupil.
    EXPECT_EQ(text(pgr, {b}), QStringLiteral("6:-,7:-,8:-,9:ch1,10:-,11:-"));
    // The module's own table has to show the new group without a refresh. The lookup gives no
    // pupil number and so depends on the table showing the rows of the current pupil.
    EXPECT_EQ(dm->PKurseTable()->lookup(QStringLiteral("Kennung"), {pkP4}, QStringLiteral("PGR")).toString(), QStringLiteral("bi1"));
}

// Three pupils, three outcomes: with two courses the first one's teacher is taken and the doubt
// reported, a course without a teacher clears the tutor, and a choice that starts after the first
// half-year leaves the tutor alone without a message.
TEST_F(DMBulkTest, TutorIsTheTeacherOfTheFirstCourseOfTheExamSubject)
{
    leeren();
    kurs(QStringLiteral("DE1"), QStringLiteral("DE"), 1, true, QStringLiteral("ABR"));
    kurs(QStringLiteral("DE2"), QStringLiteral("DE"), 2, true, QStringLiteral("BEC"));
    kurs(QStringLiteral("EN1"), QStringLiteral("EN"), 1, true);
    pfach(QStringLiteral("12001"), pkP1, QStringLiteral("DE"));
    wahl(QStringLiteral("12001"), QStringLiteral("DE"), ktENiv, QStringLiteral("DE1"));
    wahl(QStringLiteral("12001"), QStringLiteral("DE"), ktENiv, QStringLiteral("DE2"));
    pfach(QStringLiteral("12002"), pkP1, QStringLiteral("EN"));
    wahl(QStringLiteral("12002"), QStringLiteral("EN"), ktENiv, QStringLiteral("EN1"));
    pfach(QStringLiteral("12003"), pkP1, QStringLiteral("DE"));
    wahl(QStringLiteral("12003"), QStringLiteral("DE"), ktENiv, QStringLiteral("DE2"), 2); // starts later
    // The same starting value for everybody lets the checks tell a tutor that was set (ABR) from
    // one that was cleared (-) and one that was left alone (DRE).
    exec(QStringLiteral("UPDATE schueler SET Tutor = 'DRE'"));
    dm->RefreshAllTables();
    // A pupil without a P1 subject, since leeren() cleared them all. The cursor has to come back
    // here after the run.
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12010")));

    RecordingFortschritt fs;
    dm->AlleSchuelerTutorSetzen(pkP1, &fs);
    // Three pupils have a P1 subject. 12003 is counted too, although nothing is changed for that
    // pupil.
    EXPECT_EQ(fs.max, 3);
    EXPECT_EQ(fs.steps, 3);
    const QString tutor = QStringLiteral("SELECT COALESCE(Tutor, '-') FROM schueler WHERE SchuelerNr = ?");
    EXPECT_EQ(text(tutor, {QStringLiteral("12001")}), QStringLiteral("ABR"));
    EXPECT_EQ(text(tutor, {QStringLiteral("12002")}), QStringLiteral("-"));
    EXPECT_EQ(text(tutor, {QStringLiteral("12003")}), QStringLiteral("DRE"));
    EXPECT_EQ(zeilen(), (QStringList{
                            QStringLiteral("12001|Ida Harms|Tutor nicht eindeutig feststellbar, da kein eindeutiger Kurs für "
                                           "das Prüfungsfach gefunden werden konnte."),
                            QStringLiteral("12002|Malte Stöver|Es konnte kein Tutor ermittelt werden, da kein Kurslehrer für "
                                           "Kurs EN1 angegeben wurde."),
                        }));
    EXPECT_EQ(dm->SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12010"));

    // The current pupil alone.
    exec(QStringLiteral("UPDATE kurse SET Lehrer = 'BEC' WHERE Kuerzel = 'EN1'"));
    dm->RefreshAllTables();
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12002")));
    dm->AktSchuelerTutorSetzen(pkP1);
    EXPECT_EQ(text(tutor, {QStringLiteral("12002")}), QStringLiteral("BEC"));
    // The bulk run left two rows in this report, so an empty list also shows that a new run starts
    // with a fresh one.
    EXPECT_TRUE(fb.zeilen.isEmpty());
}

// A copy takes the subject, teacher, hours and valences under a new number and ID, but not the
// Leiste entry. If the copy fails, neither a course row nor valences may remain from it.
TEST_F(DMBulkTest, CourseCopyTakesItsValencesAndLeavesNothingHalfDone)
{
    ctx.kursplaner = true;
    leeren();
    // The fixed ID 10 ties the valences inserted below to this course.
    kurs(QStringLiteral("de3"), QStringLiteral("DE"), 3, false, QStringLiteral("ABR"), {}, 10);
    exec(QStringLiteral("UPDATE kurse SET Stunden12 = 4, Stunden13 = 4, Leiste1 = 'Q1 1' WHERE ID = 10"));
    exec(QStringLiteral("INSERT INTO valenzen (KursID, Fach, Anfang, Ende, Thema1) VALUES "
                        "(10, 'DE', 1, 2, 'DEa'), (10, 'DE', 3, 4, 'DEb'), (10, 'GE', 1, 4, NULL)"));
    dm->RefreshAllTables();
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("de3")));

    // Written as try and catch because the message text is checked as well; ADD_FAILURE() is
    // reached only when no exception came.
    for (int n : {0, -1}) {
        try {
            dm->KursKopieren(n);
            ADD_FAILURE() << n;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Die neue Kursnummer muss eine Zahl größer Null sein."));
        }
    }
    // Still one course, so the number was rejected before anything was stored.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM kurse")), 1);

    EXPECT_EQ(dm->KursKopieren(5), QStringLiteral("de5"));
    // Read the expected value as subject DE with number 5, teacher ABR, 4 and 4 hours, Elfer 0, no
    // Leiste, and 1 for an ID other than 10.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(Fach, Nummer, '/', Lehrer, '/', Stunden12, Stunden13, '/', Elfer, '/', "
                                  "COALESCE(Leiste1, '-'), '/', ID <> 10) FROM kurse WHERE Kuerzel = 'de5'")),
              QStringLiteral("DE5/ABR/44/0/-/1"));
    // Each part is subject, first half-year, last half-year and topic: DE12DEa is DE in half-years
    // 1 to 2 with topic DEa, and GE14- has no topic.
    const QString valenzen = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(v.Fach, v.Anfang, v.Ende, COALESCE(v.Thema1, '-')) "
                                            "ORDER BY v.Fach, v.Anfang) FROM valenzen v JOIN kurse k ON k.ID = v.KursID "
                                            "WHERE k.Kuerzel = ?");
    EXPECT_EQ(text(valenzen, {QStringLiteral("de5")}), QStringLiteral("DE12DEa,DE34DEb,GE14-"));
    EXPECT_EQ(text(valenzen, {QStringLiteral("de3")}), QStringLiteral("DE12DEa,DE34DEb,GE14-"));
    EXPECT_EQ(dm->KurseTable()->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("de5"));

    // A taken number: the new row is removed again, the original stays.
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("de3")));
    EXPECT_THROW(dm->KursKopieren(5), Exception);
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(Kuerzel ORDER BY Kuerzel) FROM kurse")), QStringLiteral("de3,de5"));
    // Three valences for de3 and three for de5; a leftover of the failed copy would raise the
    // count.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM valenzen")), 6);
    EXPECT_FALSE(dm->KurseTable()->isEditing());
}

// The search runs downwards from 99 for courses with Elfer set and from 999 for the others, until
// the abbreviation is free. With 1de99 and 1de98 taken, the result is 97.
TEST_F(DMBulkTest, FreeNumberForATakenOverCourse)
{
    leeren();
    exec(QStringLiteral("INSERT INTO kurse (Kuerzel, Fach, Nummer, Elfer, ID) VALUES "
                        "('1de99', 'DE', 99, 1, 1), ('1de98', 'DE', 98, 1, 2), ('DE999', 'DE', 999, 0, 3)"));
    dm->RefreshAllTables();
    EXPECT_EQ(dm->FindNummerForAltKurs(true, QStringLiteral("DE"), false), 97);
    EXPECT_EQ(dm->FindNummerForAltKurs(true, QStringLiteral("DE"), true), 99) << "1DE99 is another abbreviation";
    // The advanced level uses capitals, so DE999 is taken and 998 comes next; the basic course
    // de999 is still free, hence 999 below.
    EXPECT_EQ(dm->FindNummerForAltKurs(false, QStringLiteral("DE"), true), 998);
    EXPECT_EQ(dm->FindNummerForAltKurs(false, QStringLiteral("DE"), false), 999);
}

// The transfer is all or nothing: one pupil whose row cannot be stored takes the value away from
// the others again. The failure is reported as a row and does not leave the call as an exception.
TEST_F(DMBulkTest, OneValueIntoEveryListedPupil)
{
    ctx.filterGesetzt = true;
    ctx.filter = {QStringLiteral("12001"), QStringLiteral("12002"), QStringLiteral("12003")};
    // Set by SQL to get an invalid value past the module's check. The check then fails when the
    // transfer stores this row, although the transfer itself does not touch the field.
    exec(QStringLiteral("UPDATE schueler SET Geschlecht = 'X' WHERE SchuelerNr = '12003'"));
    dm->SchuelerTable()->refresh();
    dm->SchuelerTable()->refilter();
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12002")));
    const QString erwerb = QStringLiteral("SELECT GROUP_CONCAT(SchuelerNr ORDER BY SchuelerNr) FROM schueler WHERE ErwerbSchule = ?");

    dm->UebertrErwerb(QStringLiteral("KGS Moorwarfen"));
    // the failing row undoes the whole transfer, on the server and in the table
    EXPECT_EQ(text(erwerb, {QStringLiteral("KGS Moorwarfen")}), QString());
    // The database alone would not show it if the table in memory kept the value after the
    // rollback, so the row of 12001 is looked up there as well.
    EXPECT_NE(dm->SchuelerTable()->lookup(QStringLiteral("SchuelerNr"), {QStringLiteral("12001")},
                                           QStringLiteral("ErwerbSchule")).toString(),
              QStringLiteral("KGS Moorwarfen"));
    EXPECT_EQ(fb.titel, QStringLiteral("Übertragung in alle Schüler"));
    ASSERT_EQ(fb.zeilen.size(), 1);
    EXPECT_EQ(fb.zeilen[0].value(0), QStringLiteral("12003"));
    EXPECT_EQ(fb.zeilen[0].value(2), QStringLiteral("Bitte geben Sie ein gültiges Geschlecht (M oder W) an"));
    EXPECT_TRUE(ctx.infos.isEmpty()) << "no success after a failed row";
    EXPECT_EQ(dm->SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12002"));
    EXPECT_FALSE(dm->SchuelerTable()->controlsDisabled());
    EXPECT_FALSE(dm->SchuelerTable()->isEditing());

    exec(QStringLiteral("UPDATE schueler SET Geschlecht = 'W' WHERE SchuelerNr = '12003'"));
    // Brings the corrected value into the module's table before the next transfer checks the row
    // again.
    dm->SchuelerTable()->refresh();
    dm->UebertrEintritt(QStringLiteral("KGS Moorwarfen"), QDate(2016, 8, 1));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE EintrittSchule = 'KGS Moorwarfen' AND "
                                    "EintrittDatum = '2016-08-01'")),
              3);
    // Exactly one success message in total, as the failed run before left none.
    EXPECT_EQ(ctx.infos, QStringList{QStringLiteral("Übertragung erfolgreich abgeschlossen")});
    EXPECT_TRUE(fb.zeilen.isEmpty());

    dm->UebertrHerkunft(7);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Herkunft = 7")), 3);
}

// The text goes into ThemaText1 to ThemaText4 only where the topic field of the same number holds
// DEa. Course 10 has it in half-years 1 and 3, course 11 only in 4; other topics and the NULL stay
// without text.
TEST_F(DMBulkTest, TopicTextChangesOnlyInMatchingHalfYears)
{
    leeren();
    kurs(QStringLiteral("de3"), QStringLiteral("DE"), 3, false, {}, {}, 10);
    kurs(QStringLiteral("de4"), QStringLiteral("DE"), 4, false, {}, {}, 11);
    exec(QStringLiteral("INSERT INTO valenzen (KursID, Fach, Anfang, Ende, Thema1, Thema2, Thema3, Thema4) VALUES "
                        "(10, 'DE', 1, 4, 'DEa', 'DEb', 'DEa', NULL), (11, 'DE', 1, 4, 'DEb', 'DEb', 'DEb', 'DEa')"));
    dm->RefreshAllTables();
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("de4")));

    dm->ReplaceThema(QStringLiteral("DEa"), QStringLiteral("Lyrik"));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(KursID, ':', COALESCE(ThemaText1, '-'), ',', "
                                  "COALESCE(ThemaText2, '-'), ',', COALESCE(ThemaText3, '-'), ',', COALESCE(ThemaText4, '-')) "
                                  "ORDER BY KursID SEPARATOR ' ') FROM valenzen")),
              QStringLiteral("10:Lyrik,-,Lyrik,- 11:-,-,-,Lyrik"));
    EXPECT_TRUE(fb.zeilen.isEmpty()) << zeilen().join(u'\n').toStdString();
    // Both courses were changed, yet the cursor is back on the one chosen before the call.
    EXPECT_EQ(dm->KurseTable()->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("de4"));
    EXPECT_FALSE(dm->KurseTable()->isEditing());
}

TEST_F(DMBulkTest, CourseChoicesFromTheDefaultsOfAFocus)
{
    MemoryTable schwerpunkte;
    schwerpunkte.addField(QStringLiteral("ID"), QMetaType::Int);
    schwerpunkte.addField(QStringLiteral("Bezeichnung"), QMetaType::QString, 40);
    schwerpunkte.open();
    // Index 0 is left out, so the lookup table has rows only from 1 upwards.
    for (int i = 1; i < TSchwerpunktCount; ++i)
        schwerpunkte.appendRecord({i, abiText(TSchwerpunktText[size_t(i)])});
    ctx.lookups.insert(QStringLiteral("SchwerpunktTable"), &schwerpunkte);
    // The module is built again because it was first created before the lookup table was
    // registered. The old one goes first, so two of them do not exist at the same time.
    dm.reset();
    dm = std::make_unique<TDM>(ctx);
    dm->OpenTables();
    // The report set in SetUp() belonged to the previous module and has to be set again for the
    // new one.
    dm->setFehlerBericht(&fb);
    // Starts 12001 without choices or exam subjects, so that what is found afterwards comes from
    // the defaults alone.
    exec(QStringLiteral("DELETE FROM sld WHERE SchuelerNr = '12001'"));
    exec(QStringLiteral("UPDATE pkurse SET Fach = NULL WHERE SchuelerNr = '12001'"));
    dm->RefreshAllTables();
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12001")));

    try {
        dm->KurswahlenAusFachvorgabenErzeugen(swpOhne);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Daten zum Schwerpunkt \"ohne\" können nicht gefunden werden."));
    }

    dm->KurswahlenAusFachvorgabenErzeugen(swpSprachlich);
    EXPECT_TRUE(fb.zeilen.isEmpty()) << zeilen().join(u'\n').toStdString();
    dm->SchuelerTable()->checkBrowseMode();
    // The expected list is read from fachvorgaben itself, so the test holds for any set of
    // defaults stored under focus 1.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(s.Fach, ':', s.Typ) ORDER BY s.Fach) FROM sld s WHERE SchuelerNr = '12001'")),
              text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Fach, ':', KursTyp) ORDER BY Fach) FROM fachvorgaben WHERE Schwerpunkt = 1")));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Kennung, ':', Fach) ORDER BY Kennung) FROM pkurse "
                                  "WHERE SchuelerNr = '12001' AND Fach IS NOT NULL")),
              QStringLiteral("6:EN,7:DE"));
    // The lookup table is a local of this test and is gone before the fixture is torn down, so the
    // module that uses it has to be destroyed here.
    dm.reset();
}

// Each command first moves the module's tables to the wanted row and then notifies the main
// window.
TEST_F(DMBulkTest, ShowCommandsPositionAndTellTheMainWindow)
{
    // IDs and abbreviations are taken from the seeded data, so the test does not depend on their
    // values.
    const int id = number(QStringLiteral("SELECT MIN(ID) FROM sld WHERE SchuelerNr = '12003'"));
    const QString kurs = text(QStringLiteral("SELECT MAX(Kuerzel) FROM kurse"));
    dm->ShowSchueler(QStringLiteral("12002"));
    EXPECT_EQ(dm->SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12002"));
    // The module stands on 12002 at this point, so the pupil has to change before the choice can
    // be found.
    dm->ShowKurswahl(QStringLiteral("12003"), id);
    EXPECT_EQ(dm->SLDTable()->value(QStringLiteral("ID")).toInt(), id);
    dm->ShowKurs(kurs);
    EXPECT_EQ(dm->KurseTable()->value(QStringLiteral("Kuerzel")).toString(), kurs);
    dm->ShowLeiste(QStringLiteral("E  2"));
    EXPECT_EQ(dm->table(QStringLiteral("LeistenTable"))->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("E  2"));
    dm->ShowWahlUebers(QStringLiteral("12003"), id);
    // One entry per call, in call order: a number for the command, the pupil or course, and the ID
    // of the choice or 0. ShowLeiste() passes no key, which leaves the middle part empty.
    EXPECT_EQ(ctx.hauptfenster, (QStringList{QStringLiteral("2125:12002:0"), QStringLiteral("2126:12003:%1").arg(id),
                                             QStringLiteral("2127:%1:0").arg(kurs), QStringLiteral("2128::0"),
                                             QStringLiteral("2129:12003:%1").arg(id)}));
}
