/*
 * Checks the grade table of a class, which has one row per pupil and one column per subject. The
 * tests change the example data, build the report and turn headings and rows into lines of text.
 * BuildTable is held against golden files and against BuildTableJeSchueler, which must give the
 * same table by another route. Further tests cover which entries create a column, the limit of 40
 * columns and the choice of the half-year.
 */
#include "ephase_fixture.h"

#include "data/tmptable.h"
#include "domain/abitypes.h"
#include "platform/util/exception.h"
#include "reports/leistg11uebersreport.h"

#include <QSqlRecord>

namespace orvik::testing {
namespace {

// Supplies two pupils of class 11a, a and b, and ready-made reports for that class. The tests give
// a and b different special cases, so their rows can be told apart by pupil number.
class Leistg11Uebers : public EPhaseTest {
protected:
    void SetUp() override
    {
        EPhaseTest::SetUp();
        if (HasFatalFailure())
            return;
        schueler = klasse(QStringLiteral("11a"));
        ASSERT_GE(schueler.size(), 3);
        a = schueler[0];
        b = schueler[1];
    }
    // sem selects the mode: 0 for the first half-year, 1 for the second, 2 for the epochal table.
    // The filter callback reads ctx.filter when it is called, so changes to the filter made before
    // BuildTable take effect.
    std::unique_ptr<TLeistg11UebersReport> bericht(int sem, QSet<int> ka = {kaNormal, kaProjekt, kaFachpraxis},
                                                   QSet<int> wf = {wfNormal, wfWahlfach, wfWahlpflichtfach})
    {
        auto r = std::make_unique<TLeistg11UebersReport>(ctx.db, [this](const QString& nr) { return imFilter(nr); });
        r->klasse = QStringLiteral("11a");
        r->semFilter = sem;
        r->kafilter = ka;
        r->wffilter = wf;
        return r;
    }
    // Headings (subject and teachers) and the rows of T.
    static QStringList text(const TLeistg11UebersReport& r)
    {
        QStringList out, kopf;
        for (int i = 0; i < r.Cols().Count(); ++i)
            kopf << r.Cols()[i]->fach + u':' + r.Cols()[i]->lehrer.join(u',');
        out << kopf.join(u'|');
        TTmpTable& t = *r.T();
        QStringList felder{QStringLiteral("SchuelerNr"), QStringLiteral("Nachname"), QStringLiteral("Vorname"),
                           QStringLiteral("KLLehrer")};
        // Column i of Cols belongs to field Li of the table. These follow four pupil fields, which
        // a caller must skip to reach the grades.
        for (int i = 0; i < r.Cols().Count(); ++i)
            felder << QStringLiteral("L%1").arg(i);
        // Walks the report's own table and leaves its cursor at the end.
        for (t.first(); !t.eof(); t.next()) {
            QStringList z;
            for (const QString& f : felder)
                z << t.value(f).toString();
            out << z.join(u'|');
        }
        return out;
    }
    QStringList spalten(const TLeistg11UebersReport& r)
    {
        QStringList f;
        for (int i = 0; i < r.Cols().Count(); ++i)
            f << r.Cols()[i]->fach;
        return f;
    }
    QStringList schueler;
    QString a, b;
};

TEST_F(Leistg11Uebers, TableOfTheExampleClassEqualsTheGoldenFile)
{
    // a missing grade, a subject the pupil lacks, a second entry of a subject,
    // a project course and a subject ending in the first half-year
    exec(QStringLiteral("UPDATE leistg11 SET Leistung2 = NULL WHERE SchuelerNr = ? AND Fach = 'EN'"), {a});
    exec(QStringLiteral("DELETE FROM leistg11 WHERE SchuelerNr = ? AND Fach = 'GE'"), {a});
    exec(QStringLiteral("INSERT INTO sld (SchuelerNr, Elfer, Fach, Von, Bis, Funktion, Art, Leistung1, Leistung2) "
                        "VALUES (?, 1, 'DE', 1, 2, 0, 0, 8, 9)"),
         {a});
    exec(QStringLiteral("UPDATE sld SET Art = 1 WHERE SchuelerNr = ? AND Elfer = 1 AND Kurs LIKE '1sp%'"), {b});
    exec(QStringLiteral("UPDATE leistg11 SET Bis = 1 WHERE Fach = 'MU'"));
    // A second teacher differing from the first makes the headings show which half-year the report
    // took the teacher from.
    exec(QStringLiteral("UPDATE leistg11lehrer SET Lehrer2 = 'HOF' WHERE Fach IN ('MU', 'DE') AND Klasse = '11a'"));

    for (const auto& [sem, datei] : {std::pair{0, "ephase_leistg11uebers_eph1.txt"},
                                     std::pair{1, "ephase_leistg11uebers_eph2.txt"},
                                     std::pair{2, "ephase_leistg11uebers_epochal.txt"}}) {
        auto r = bericht(sem);
        r->BuildTable();
        golden(QString::fromLatin1(datei), text(*r));
        // The comparison runs on the same changed data in each mode, and also while golden files
        // are being rewritten.
        auto literal = bericht(sem);
        literal->BuildTableJeSchueler();
        EXPECT_EQ(text(*r), text(*literal)) << datei;
    }
    auto r = bericht(2);
    r->BuildTable();
    // Finds the row by pupil number. If it were missing, value(0) would give an empty string and
    // the checks below would fail rather than crash.
    const QString zeileA = text(*r).filter(a).value(0);
    const int de = spalten(*r).indexOf(QStringLiteral("DE")), ge = spalten(*r).indexOf(QStringLiteral("GE"));
    const int en = spalten(*r).indexOf(QStringLiteral("EN")), mu = spalten(*r).indexOf(QStringLiteral("MU"));
    // Drops number, surname, first name and KLLehrer, so that cell i lines up with column i.
    const QStringList zellen = zeileA.split(u'|').mid(4);
    // The extra DE entry has the grades 8 and 9 and runs to half-year 2. In mode 2 the end
    // decides, so 9 is shown, added after a slash to the grade from class teaching.
    EXPECT_TRUE(zellen.value(de).endsWith(QStringLiteral("/9"))) << zeileA.toStdString();
    // Two different gaps: "--" means the pupil does not have the subject, two blanks mean the
    // subject is there but its grade is NULL.
    EXPECT_EQ(zellen.value(ge), QStringLiteral("--"));
    EXPECT_EQ(zellen.value(en), QStringLiteral("  "));
    // The entry of b that was set to Art 1 shows this mark.
    EXPECT_TRUE(text(*r).filter(b).value(0).contains(QStringLiteral("<i>tg.</i>")));
    // the first half-year's teacher of the subject that ends there
    EXPECT_EQ(r->Cols()[mu]->lehrer, QStringList{QStringLiteral("NOR")});
}

TEST_F(Leistg11Uebers, ColumnsFromClassTeachingOfAllPupilsAndFromChoicesInTheFilter)
{
    // Three subjects test three rules. IF is class teaching of b, ST a choice of b, and PA a
    // choice of a with function wfStill.
    exec(QStringLiteral("INSERT INTO leistg11 (SchuelerNr, Fach, Von, Bis, Leistung1, Leistung2) VALUES (?, 'IF', 1, 2, 7, 8)"), {b});
    exec(QStringLiteral("INSERT INTO sld (SchuelerNr, Elfer, Fach, Von, Bis, Kurs, Funktion, Art, Leistung1, Leistung2) "
                        "VALUES (?, 1, 'ST', 1, 2, '1st1', 0, 0, 9, 9)"),
         {b});
    exec(QStringLiteral("INSERT INTO sld (SchuelerNr, Elfer, Fach, Von, Bis, Funktion, Art, Leistung1, Leistung2) "
                        "VALUES (?, 1, 'PA', 1, 2, ?, 0, 9, 9)"),
         {a, int(wfStill)});
    // With b outside the filter, IF must still get a column while ST must not, and b must have no
    // row in either case.
    ctx.filter.removeAll(b);
    struct Fall {
        const char* name;
        QSet<int> wf;
        bool st, pa;
    };
    // PA belongs to a pupil in the filter, so its column depends only on whether wfStill is among
    // the selected functions.
    for (const Fall& f : {Fall{"still not ticked", {wfNormal}, false, false},
                          Fall{"still ticked", {wfNormal, wfStill}, false, true}}) {
        auto r = bericht(1, {kaNormal}, f.wf);
        r->BuildTable();
        const QStringList s = spalten(*r);
        EXPECT_TRUE(s.contains(QStringLiteral("IF"))) << f.name;
        EXPECT_EQ(s.contains(QStringLiteral("ST")), f.st) << f.name;
        EXPECT_EQ(s.contains(QStringLiteral("PA")), f.pa) << f.name;
        EXPECT_TRUE(text(*r).filter(b).isEmpty()) << f.name;
    }
}

// Fills the table up to exactly 40 columns, reads values of the last one, then adds one more
// subject and expects the refusal.
TEST_F(Leistg11Uebers, FortyColumnsAreTheMostAndTheFortiethIsAnswered)
{
    auto r = bericht(1);
    r->BuildTable();
    const int vorhanden = r->Cols().Count();
    ASSERT_LT(vorhanden, 40);
    // Adds as many subjects as are lacking. With 15 columns present, i = 15 gives ZA and i = 16
    // gives ZB, up to i = 39.
    for (int i = vorhanden; i < 40; ++i) {
        const QString fach = QStringLiteral("Z%1").arg(QChar(u'A' + i - vorhanden));
        exec(QStringLiteral("INSERT INTO faecher (Kuerzel, Name, Aufgabenfeld, ZeugnisPos) VALUES (?, ?, 'D', ?)"),
             {fach, fach, i});
        exec(QStringLiteral("INSERT INTO leistg11 (SchuelerNr, Fach, Von, Bis) VALUES (?, ?, 1, 2)"), {a, fach});
        // The report runs in mode 1, the second half-year, so the teacher has to be in Lehrer2 for
        // the heading not to be empty.
        exec(QStringLiteral("INSERT INTO leistg11lehrer (Klasse, Fach, Lehrer2) VALUES ('11a', ?, 'HOF')"), {fach});
    }
    // The same report object is built again, so the second build must start from an empty column
    // list; otherwise the count would exceed 40.
    r->BuildTable();
    ASSERT_EQ(r->Cols().Count(), 40);
    QVariant v;
    // Value names count from 0, which makes f39 and LK39 the fortieth column.
    ASSERT_TRUE(r->GetValue(QStringLiteral("f39"), v));
    EXPECT_EQ(v.toString(), r->Cols()[39]->fach);
    ASSERT_TRUE(r->GetValue(QStringLiteral("LK39"), v));
    EXPECT_EQ(v.toString(), r->Cols()[39]->lehrerString());
    EXPECT_FALSE(v.toString().isEmpty());
    ASSERT_TRUE(r->GetValue(QStringLiteral("Halbjahr"), v));
    EXPECT_EQ(v.toInt(), 2);

    exec(QStringLiteral("INSERT INTO faecher (Kuerzel, Name, Aufgabenfeld, ZeugnisPos) VALUES ('YY', 'YY', 'D', 99)"));
    exec(QStringLiteral("INSERT INTO leistg11 (SchuelerNr, Fach, Von, Bis) VALUES (?, 'YY', 1, 2)"), {a});
    // A try block instead of EXPECT_THROW, because the message is checked too. FAIL leaves the
    // test at once if no exception comes.
    try {
        r->BuildTable();
        FAIL() << "41 columns built";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Es werden maximal 40 Spalten unterstützt"));
    }
}

// Enlarges the class by copying its pupils and their entries, then compares both ways of building
// on the larger data.
TEST_F(Leistg11Uebers, GroupedTableEqualsTheTablePerPupilOnAClassOf250)
{
    const QString felder = QStringLiteral("Nachname, Vorname, Geburtsdatum, Klasse11");
    // Each pass adds one copy of the original pupils with the prefix c1, c2 and so on. A class of
    // 25 would need nine passes: 25 + 9 * 25 = 250.
    for (int k = 1; klasse(QStringLiteral("11a")).size() < 250; ++k) {
        const QString p = QStringLiteral("c%1").arg(k);
        // The condition NOT LIKE 'c%' leaves out earlier copies. Without it each pass would copy
        // the copies too, with numbers such as c2c1 in front. arg replaces both %1 but not the
        // lone percent sign.
        exec(QStringLiteral("INSERT INTO schueler (SchuelerNr, %1) SELECT CONCAT(?, SchuelerNr), %1 FROM schueler "
                            "WHERE Klasse11 = '11a' AND SchuelerNr NOT LIKE 'c%'").arg(felder), {p});
        exec(QStringLiteral("INSERT INTO leistg11 (SchuelerNr, Fach, SortKey, Von, Bis, Leistung1, Leistung2) "
                            "SELECT CONCAT(?, L.SchuelerNr), Fach, SortKey, Von, Bis, Leistung1, Leistung2 FROM leistg11 L "
                            "JOIN schueler S ON S.SchuelerNr = L.SchuelerNr WHERE S.Klasse11 = '11a' AND L.SchuelerNr NOT LIKE 'c%'"),
             {p});
        // Takes over only the entries with Elfer = 1.
        exec(QStringLiteral("INSERT INTO sld (SchuelerNr, Elfer, Fach, Von, Bis, Kurs, Funktion, Art, Leistung1, Leistung2) "
                            "SELECT CONCAT(?, L.SchuelerNr), Elfer, Fach, Von, Bis, Kurs, Funktion, Art, Leistung1, Leistung2 "
                            "FROM sld L JOIN schueler S ON S.SchuelerNr = L.SchuelerNr "
                            "WHERE S.Klasse11 = '11a' AND L.Elfer = 1 AND L.SchuelerNr NOT LIKE 'c%'"),
             {p});
    }
    // SetUp filled the filter before the copies existed, so it is replaced here; otherwise the new
    // pupils would be missing from both tables.
    ctx.filter = klasse(QStringLiteral("11a"));
    auto gruppiert = bericht(2);
    gruppiert->BuildTable();
    auto literal = bericht(2);
    literal->BuildTableJeSchueler();
    EXPECT_GE(gruppiert->T()->recordCount(), 250);
    EXPECT_EQ(text(*gruppiert), text(*literal));
}

// Mode 0 gives half-year 1 even for an entry that ends in 2, and mode 1 gives 2 even for one that
// ends in 1. Only mode 2 follows the end of the entry. Any unknown mode, here 3, must throw.
TEST_F(Leistg11Uebers, HalfYearOfAnEntryByMode)
{
    struct Fall {
        int sem, bis, halbjahr;
    };
    for (const Fall& f : {Fall{0, 2, 1}, Fall{1, 1, 2}, Fall{2, 1, 1}, Fall{2, 2, 2}}) {
        auto r = bericht(f.sem);
        EXPECT_EQ(r->Halbjahr(f.bis), f.halbjahr) << f.sem << "/" << f.bis;
    }
    auto r = bericht(3);
    EXPECT_THROW(r->Halbjahr(2), Exception);
}

} // namespace
} // namespace orvik::testing
