/*
 * Runs the certificate data class against pupils whose selections are stored in the test database.
 * The helper `auswahl` prepares a pupil as passed, the tests open the pupil query and build the
 * tables, and `zeilen` turns a table into short strings that can be compared as a list. The tests
 * cover the grade in words, the split of courses into blocks with padding, and the choice of
 * pupils by status, filter and number.
 */
#include "check/fhrzeugnisdaten.h"
#include "fhr_fixture.h"
#include "platform/dataset/memorytable.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

// The certificate's tables for pupils with a stored selection.
class FHRZeugnisDaten : public FHRDMTest {
protected:
    // Stores a selection of pupil nr: (category, half-year, use) and marks him passed with `note`.
    void auswahl(const QString& nr, const QList<std::tuple<FachKategorien, int, TFHREinbringung>>& kurse, double note)
    {
        // A failed ASSERT ends only this helper, and the test body that called it goes on.
        ASSERT_TRUE(dm->GotoSchueler(nr));
        TFHRErgebnis r;
        lesen(r.Kurse, false);
        for (const auto& [kat, sem, e] : kurse) {
            // The selection only marks courses that `lesen` has delivered, so a pair of category
            // and half-year the pupil lacks fails here.
            TFHRKurs* k = r.Kurse.Find(kat, sem);
            ASSERT_NE(k, nullptr) << int(kat) << "/" << sem;
            k->Einbringung = e;
        }
        r.Status = fhrBestanden;
        TFHRDataComposer::Write(*fhr, &r);
        // The grade is set directly in the pupil row, so a test can pick any value whatever
        // courses it selects.
        exec("UPDATE schueler SET FHRDNote = ? WHERE SchuelerNr = ?", {note, nr});
    }
    // The rows of table t of pupil nr as "Fach:L1:L2:Anzahl", padding as "-".
    QStringList zeilen(MemoryTable& t, const QString& nr)
    {
        QStringList z;
        // With the master link on, the table shows only the rows of the current pupil. It is
        // switched off so that the loop can pick the rows by number, wherever the pupil query
        // stands.
        t.setMasterEnabled(false);
        for (t.first(); !t.eof(); t.next()) {
            if (t.value("SchuelerNr").toString() != nr)
                continue;
            if (t.value("ZeugnisPos").toInt() == 32767)
                z << QStringLiteral("-");
            else
                z << QStringLiteral("%1:%2:%3:%4")
                         .arg(t.value("Fach").toString(), t.value("Leistung1").toString(),
                              t.value("Leistung2").toString(), t.value("AnzahlErgebnisse").toString());
        }
        // The link must be back on, since later record counts expect only the current pupil's
        // details.
        t.setMasterEnabled(true);
        return z;
    }
};

TEST_F(FHRZeugnisDaten, GradeWords)
{
    // The float casts give values just beside the decimal: 2.3 becomes about 2.29999995, so
    // cutting off digits would yield "zwei" and "zwei" instead of "zwei" and "drei".
    const struct {
        double note;
        const char* eins;
        const char* zwei;
    } faelle[] = {{2.5, "zwei", "fünf"}, {1.0, "eins", "null"}, {double(float(3.9)), "drei", "neun"},
                  {double(float(2.3)), "zwei", "drei"}, {4.0, "vier", "null"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(TFHRZeugnisDaten::NotenText1(f.note), QString::fromUtf8(f.eins)) << f.note;
        EXPECT_EQ(TFHRZeugnisDaten::NotenText2(f.note), QString::fromUtf8(f.zwei)) << f.note;
    }
}

TEST_F(FHRZeugnisDaten, BlocksHalfYearsAndPadding)
{
    // German (second exam subject) and Mathematics in 2 and 3, art outside the total
    auswahl("12001",
            {{fkDeutsch, 2, ebGesamt}, {fkDeutsch, 3, ebGesamt}, {fkMathematik, 2, ebGesamt},
             {fkMathematik, 3, ebGesamt}, {fkKunst, 1, ebZusaetzlich}},
            2.5);
    TFHRZeugnisDaten d(*fhr);
    ASSERT_TRUE(d.OeffneSchueler(QStringLiteral("(0=0)"), QStringLiteral("12001")));
    d.Aufbauen();
    EXPECT_EQ(d.SchuelerAbfrage().recordCount(), 1);
    // The last number counts the results used: Mathematics has two, from half-years 2 and 3.
    // Padding fills the table up to seven rows.
    EXPECT_EQ(zeilen(d.Block1Tbl(), "12001"),
              (QStringList{"Mathematik:10:8:2", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(zeilen(d.Block2Tbl(), "12001"), QStringList{"Deutsch:9:12:"});
    // Art has a result in half-year 1 only, so the second result and the count stay empty. This
    // table is padded to six rows.
    EXPECT_EQ(zeilen(d.ZusaetzlichTbl(), "12001"), (QStringList{"Kunst:12::", "-", "-", "-", "-", "-"}));
    Dataset& s = d.SchuelerAbfrage();
    s.first();
    // The half-years come out as 2 and 3. The additional art course in half-year 1 does not move
    // the first one to 1.
    EXPECT_EQ(s.value("FHRSem1").toInt(), 2);
    EXPECT_EQ(s.value("FHRSem2").toInt(), 3);
    EXPECT_EQ(s.value("FHRDNText1").toString(), QStringLiteral("zwei"));
    EXPECT_EQ(s.value("FHRDNText2").toString(), QStringLiteral("fünf"));
    // the details follow the pupil query
    EXPECT_EQ(d.Block1Tbl().recordCount(), 7);
    EXPECT_EQ(d.SemesterTbl().recordCount(), 1);
    EXPECT_EQ(d.SemesterTbl().value("Sem2").toInt(), 2);
    EXPECT_EQ(d.SemesterTbl().value("Sem1").toInt(), 0);
}

TEST_F(FHRZeugnisDaten, OnlyPassedPupilsOfTheFilterAndTheChosenOne)
{
    auswahl("12001", {{fkDeutsch, 1, ebGesamt}}, 3.0);
    auswahl("12002", {{fkDeutsch, 1, ebGesamt}}, 2.0);
    // Status 2 stands for a pupil who has not passed, so opening with this number must find nobody
    // and return false.
    exec("UPDATE schueler SET FHRStatus = 2 WHERE SchuelerNr = '12003'");
    TFHRZeugnisDaten d(*fhr);
    EXPECT_FALSE(d.OeffneSchueler(QStringLiteral("(0=0)"), QStringLiteral("12003")));
    // An empty number means no single choice: both passed pupils appear.
    ASSERT_TRUE(d.OeffneSchueler(QStringLiteral("(0=0)"), QString()));
    EXPECT_EQ(d.SchuelerAbfrage().recordCount(), 2);
    // The filter is an SQL condition and uses the alias S of the pupil table.
    ASSERT_TRUE(d.OeffneSchueler(QStringLiteral("(S.SchuelerNr IN ('12002'))"), QString()));
    EXPECT_EQ(d.SchuelerAbfrage().recordCount(), 1);
    EXPECT_EQ(d.SchuelerAbfrage().value("SchuelerNr").toString(), QStringLiteral("12002"));
    // a chosen number is a bound value, never part of the statement
    EXPECT_FALSE(d.OeffneSchueler(QStringLiteral("(0=0)"), QStringLiteral("12001' OR '1'='1")));
}

} // namespace
