/*
 * Checks the set-based write-back against the row-by-row one. Two copies of the example get the
 * same changes, a plan opened from the first is edited at random and written to both, and the
 * tables must then agree in full. The cases run one after another on the same two databases, so
 * each starts from what the one before has left.
 */
#include "exams/dm/pprueckschreiber.h"
#include "exams/ppverbund.h"
#include "exams/testing/zufall.h"
#include "platform/dataset/transaction.h"
#include "ppdm_fixture.h"
#include "ppreferenzschreiber.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

// A second scratch copy of the example, changed alike before each case.
class RueckschreiberTest : public PPDMTest {
protected:
    void SetUp() override
    {
        PPDMTest::SetUp();
        // A fatal failure inside the base SetUp ends only that function; without this return the
        // code below would go on with a database that may not be there.
        if (HasFatalFailure())
            return;
        zweite = std::make_unique<ToolsFixture>();
        ASSERT_TRUE(zweite->beispielJahrgang());
        referenz = zweite->tools->connection();
        for (const QSqlDatabase& d : {db, referenz}) {
            // slots of the other plan type and a pupil with a missing kind
            execBound(d, QStringLiteral("INSERT INTO tzr (TagZeitRaum, Tag, Zeit, Raum) VALUES ('Z 1 1 1', '2019-06-03', '08:00:00', 'A101')"));
            execBound(d, QStringLiteral("UPDATE pkurse SET TagZeitRaum = 'Z 1 1 1' WHERE Kennung = 8 AND SchuelerNr IN ('12001', '12002')"));
            execBound(d, QStringLiteral("DELETE FROM pkurse WHERE SchuelerNr = '12007' AND Kennung = 9"));
            // under the 2002 rules the P4 row is Kennung 3: its rows 10 and 11 belong to the additional plan
            execBound(d, QStringLiteral("UPDATE schueler SET VOGO = 'VOGO2002' WHERE SchuelerNr = '12044'"));
            execBound(d, QStringLiteral("UPDATE pkurse SET TagZeitRaum = 'Z 1 1 1' WHERE SchuelerNr = '12044'"));
            execBound(d, QStringLiteral("UPDATE schueler SET Zugelassen = 0 WHERE SchuelerNr IN ('12009', '12022')"));
            execBound(d, QStringLiteral("UPDATE schueler SET Zugelassen = 1 WHERE SchuelerNr NOT IN ('12009', '12022')"));
        }
    }
    void TearDown() override
    {
        // The handle goes before the fixture that holds the connection, as Qt wants no handle left
        // in use when a connection is removed.
        referenz = QSqlDatabase();
        zweite.reset();
        PPDMTest::TearDown();
    }
    static QStringList tabellen(const QSqlDatabase& d)
    {
        // Both queries are ordered, so that a different order of inserting does not count as a
        // difference. A null becomes an empty text here.
        QStringList out;
        for (const char* sql : {"SELECT SchuelerNr, Kennung, TagZeitRaum, PPArretiert FROM pkurse ORDER BY SchuelerNr, Kennung",
                                "SELECT TagZeitRaum, Tag, Zeit, Raum FROM tzr ORDER BY TagZeitRaum"}) {
            QSqlQuery q = execBound(d, QString::fromLatin1(sql));
            while (q.next())
                out << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(),
                                                         q.value(2).toString(), q.value(3).toString());
        }
        return out;
    }

    std::unique_ptr<ToolsFixture> zweite;
    QSqlDatabase referenz;
};

// Seeded edits of the example's plan: a larger grid, some bundles removed,
// moved or locked, some slots renamed or emptied.
void Bearbeite(TPPlan& p, std::uint64_t seed)
{
    // The same seed gives the same edits, so a failing case can be repeated from the seed in its
    // trace.
    TZufall z(seed);
    p.NeueGrenzen(5, 12, 3);
    for (TPPVerbund* v : p.verbindungenliste) {
        if (z.Prozent(30) && v->Entfernbar())
            v->Entferne();
        else if (z.Prozent(20))
            v->arretiert = true;
    }
    for (TPPVerbund* v : p.verbindungenliste) {
        if (v->IstGesetzt() || !z.Prozent(50))
            continue;
        // Day 5 is new in the grid, so the first bundles moved there find it empty. A pair starts
        // at 11 at the latest (12 - 2 + 1), so that its second exam still fits.
        const TSetzungsPos pos = TSetzungsPos::Von(5, z.Zahl(1, 12 - v->Mehrfach() + 1), z.Zahl(1, 3),
                                                   v->Mehrfach() == 1 ? Perm1 : Perm12);
        // A bundle whose drawn place collides stays unplaced, which gives the write-back null
        // slots to deal with.
        if (!v->KollisionAnPos(pos))
            v->Setze(pos);
    }
    for (int i = 0; i < 10; ++i)
        p.TagZeitRaumTabelle.AendereEintrag(z.Zahl(1, 5), z.Zahl(1, 12), z.Zahl(1, 3), QDate(2019, 5, z.Zahl(1, 28)),
                                            QTime(z.Zahl(7, 16), 5 * z.Zahl(0, 11)),
                                            z.Prozent(30) ? QString() : QStringLiteral("B201"));
}

TEST_F(RueckschreiberTest, SetBasedWriteMatchesTheRowByRowSteps)
{
    // Without equal tables at the start, a difference found later would say nothing about the two
    // writers.
    ASSERT_EQ(tabellen(db), tabellen(referenz));
    struct Fall {
        PPlanTypen typ;
        ZeitPunkte zp;
        std::uint64_t seed;
    };
    for (const Fall& f : {Fall{ptP4, zpAngesetzteP, 1}, Fall{ptP4, zpSem4, 2}, Fall{ptZusatz, zpAngesetzteP, 3},
                          Fall{ptP4, zpAngesetzteP, 4}}) {
        // Pupil 12044 has slots only in rows of the additional plan: a P4 write must keep their
        // number, the additional one must bring it to 0. In the fourth case they are already gone,
        // so 0 stays 0.
        const int z2002 = wert(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE SchuelerNr = '12044' AND TagZeitRaum IS NOT NULL")).toInt();
        SCOPED_TRACE(f.seed);
        TPPlan& p = oeffnen(f.typ, f.zp);
        Bearbeite(p, f.seed);
        {
            Transaction t(db);
            TFehlerSammler fehler;
            TPPRueckschreiber::SchreibeGrunddaten(p, f.typ, db, fehler);
            EXPECT_TRUE(fehler.zeilen.isEmpty());
            t.commit();
        }
        {
            Transaction t(referenz);
            ReferenzSchreibeGrunddaten(p, f.typ, referenz);
            t.commit();
        }
        // The plan is dropped first, because closing with it still there would write it once more,
        // and to db alone.
        dm->VerwirfPlan();
        dm->dispatchNotification(msgCloseJahrgang);
        EXPECT_EQ(tabellen(db), tabellen(referenz));
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE SchuelerNr = '12044' AND TagZeitRaum IS NOT NULL")).toInt(),
                  f.typ == ptP4 ? z2002 : 0);
    }
}

} // namespace
