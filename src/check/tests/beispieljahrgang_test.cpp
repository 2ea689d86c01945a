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
}

} // namespace
