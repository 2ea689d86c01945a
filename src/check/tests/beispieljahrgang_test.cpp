#include "checkdm_fixture.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

// The example year group walked through the year as a school does it: at
// each time point the collective check of all pupils who are not yet checked.
class BeispielJahrgangTest : public CheckDMTest {
protected:
    // "nr:code" of every negative pupil, in number order
    QString negative()
    {
        QSqlQuery q(ctx.db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT SchuelerNr, Fehlercode FROM schueler WHERE Ueberprueft = 0 "
                                          "ORDER BY SchuelerNr")));
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        return out.join(u' ');
    }
    int positive() { return wert(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Ueberprueft = 1")).toInt(); }
};

TEST_F(BeispielJahrgangTest, WalkThroughTheYearWithTheCollectiveCheck)
{
    // 12011 no sport in the last half-year, 12017 no Politik-Wirtschaft, 12026 the seminar subject
    // only in two half-years, 12040 (2014 rules) no religion or values: all from the choices on.
    const QString wahlen = QStringLiteral("12011:3 12017:3 12026:3 12040:3");
    struct Stand {
        int zeitpunkt;
        int positiv;
        QString negativ;
    };
    const Stand golden[] = {
        {zpWahlen, 40, wahlen},
        {zpSem1, 40, wahlen},
        // 12009 weak from the start: too few raised-level courses with 5 points in the second half-year;
        // 12022 falls off in the second year and lacks them at the end
        {zpZulassung, 38, QStringLiteral("12009:3 12011:3 12017:3 12022:3 12026:3 12040:3")},
        // not admitted pupils keep their result; the admitted ones can still pass with their oral exams
        {zpAngesetzteP, 38, QStringLiteral("12009:3 12011:3 12017:3 12022:3 12026:3 12040:3")},
        // 12031 too few points in the exams (block II); 12035's additional oral exam in P2 decides against
        {zpAbgeschlossen, 36, QStringLiteral("12009:3 12011:3 12017:3 12022:3 12026:3 12031:5 12035:5 12040:3")},
    };
    oeffnen(zpWahlen);
    dm->SammelSchuelerCheck(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt}, false);
    for (const Stand& s : golden) {
        SCOPED_TRACE(s.zeitpunkt);
        if (s.zeitpunkt != zpWahlen)
            dm->ChangeAktZP(static_cast<ZeitPunkte>(s.zeitpunkt), true);
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Ueberprueft IS NULL")).toInt(), 0);
        EXPECT_EQ(positive(), s.positiv);
        EXPECT_EQ(negative(), s.negativ);
    }
    EXPECT_EQ(schueler("12022", "Fehlertext").toString(),
              QStringLiteral("In Block I können keine 9 Kurse im ersten, zweiten und dritten Prüfungsfach mit mindestens "
                             "05 Punkten eingebracht werden."));
    EXPECT_EQ(schueler("12031", "Fehlertext").toString(), QStringLiteral("Es wurden keine 20 Punkte im P1, P2 oder P3 erreicht.."));
    EXPECT_EQ(schueler("12035", "Fehlertext").toString(), QStringLiteral("Es wurden keine 100 Punkte in Block II erreicht.."));

    // Three results by hand. Block I counts the raised-level courses of P1 to P3 twice, converted by
    // 40 / (E + 12) (2012: 40 / 48), half up; block II is four times each exam (written, P5 oral), a
    // raised sport exam twice practice plus written; the average is 17/3 - total/180, cut to a tenth.
    //
    // 12001, 2016, E = 35: double EN 12+10+13+11, DE 9+9+12+13, BI 10+12+11+12 = 134, twice 268;
    // single (23 courses) LA 8+11+10+10, KU 12+12, GE 11+8+9+12, PO 12+12, WN 12+12, MA 11+10+8+9,
    // SF 11+12, SP 15+13+14 = 254; 522 * 40 / 47 = 444.26 -> 444.
    // Exams EN 12, DE 11, BI 13, MA 10, GE oral 11: 57 * 4 = 228. Total 672; 5.667 - 3.733 = 1.93 -> 1.9.
    //
    // 12012, 2016, sport focus, E = 35: double SP 12+12+10+11, BI 9+11+13+10, DE 9+11+10+11 = 129, twice 258;
    // single (23) EN 9+10+11+10, LA 9+8, KU 11+11, GE 12+8+11+10, PO 10+10, RE 10+11, MA 6+9+8+11, SF 10+10+11
    // = 226; 484 * 40 / 47 = 411.91 -> 412. Exams: sport 2 * (practice 13 + written 10) = 46, BI 4 * 10,
    // DE 4 * 9, MA 4 * 10, GE oral 4 * 10: 202. Total 614; 5.667 - 3.411 = 2.26 -> 2.2.
    //
    // 12042, 2012, 36 courses: double MA 8+11+8+9, BI 8+9+9+8, EN 10+9+11+11 = 111, twice 222; single (24)
    // DE 8+9+8+9, KU 8+10, GE 7+7+9+7, PO 8+10, RK 8+10, CH 9+6+9+9, SF 6+9+10, SP 12+10+10 = 208;
    // 430 * 40 / 48 = 358.33 -> 358. Exams 10+10+10+10, GE oral 6: 46 * 4 = 184. Total 542;
    // 5.667 - 3.011 = 2.66 -> 2.6.
    struct Ergebnis {
        const char* nr;
        int kurse, block1, block2, gesamt;
        double schnitt;
    };
    for (const Ergebnis& e : {Ergebnis{"12001", 35, 444, 228, 672, 1.9}, Ergebnis{"12012", 35, 412, 202, 614, 2.2},
                              Ergebnis{"12042", 36, 358, 184, 542, 2.6}}) {
        SCOPED_TRACE(e.nr);
        EXPECT_EQ(schueler(e.nr, "Ueberprueft").toInt(), 1);
        EXPECT_EQ(schueler(e.nr, "kurse_eingebracht").toInt(), e.kurse);
        EXPECT_EQ(schueler(e.nr, "Block1").toInt(), e.block1);
        EXPECT_EQ(schueler(e.nr, "Block2").toInt(), e.block2);
        EXPECT_EQ(schueler(e.nr, "GesamtPunkte").toInt(), e.gesamt);
        EXPECT_NEAR(schueler(e.nr, "Durchschnitt").toDouble(), e.schnitt, 1e-6);
    }
}

} // namespace
