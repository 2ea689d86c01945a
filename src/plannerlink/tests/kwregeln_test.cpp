// The planner's refusals before a row is stored, and the exam-subject copy.

#include "kwlink_fixture.h"
#include "planner/kwkurs.h"
#include "planner/kwlehrer.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "platform/dataset/dataset.h"

#include <functional>

namespace orvik::testing {
namespace {

// Fixture with the planner switched on and helpers that pick records by their properties instead
// of by fixed keys. The helpers return null when nothing fits, so a test has to assert the result
// before using it.
class KWRegelnTest : public KWLinkTest {
protected:
    void SetUp() override
    {
        KWLinkTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the code below would go on to use dm.
        if (HasFatalFailure())
            return;
        dm->AktiviereKW();
        ASSERT_TRUE(dm->KWAktiv());
    }
    Dataset& ds(const char* name) { return *dm->dataset(QString::fromLatin1(name)); }
    // A course of the first course year on a bar, with a teacher.
    TKWKurs* kursAufLeiste()
    {
        // GetLeiste(1) is tested before its result goes to FindSperre. The four hours matter
        // later: a bar cut to 2 hours can no longer hold this course. A teacher without a blocked
        // time on the bar makes the block tried by the test a new one.
        for (TKWKurs* k : kw().kursliste)
            if (!k->elfer && k->GetLeiste(1) && k->Lehrer && k->stunden12 == 4 && !k->Lehrer->FindSperre(k->GetLeiste(1)))
                return k;
        return nullptr;
    }
    // A pupil whose sport course brings kinds of sport.
    TKWSchueler* sportSchueler()
    {
        // The count is 1 only for a pupil with a single wahlinfo row whose SA1 is filled, which
        // also gives the state comparison in the test a real value to watch.
        for (TKWSchueler* s : kw().schuelerliste)
            if (number(QStringLiteral("SELECT COUNT(*) FROM wahlinfo WHERE SchuelerNr = ? AND SA1 IS NOT NULL"), {s->schuelernr}) == 1)
                return s;
        return nullptr;
    }
};

// Runs each forbidden change through its dataset, expects an exception with the planner's message,
// and then compares both the stored rows and the planner's objects with their state before.
TEST_F(KWRegelnTest, RowsThePlannerCannotTakeAreRefusedAndChangeNothing)
{
    TKWKurs* k = kursAufLeiste();
    ASSERT_TRUE(k);
    TKWLeiste* leiste = k->GetLeiste(1);
    TKWSchueler* sport = sportSchueler();
    ASSERT_TRUE(sport);

    struct Fall {
        const char* name;
        const char* tabelle;
        std::function<void(Dataset&)> schreiben;
        QString meldung;
    };
    // The lambdas capture by reference, so k, leiste and sport must stay unchanged and in scope
    // until the loop has run them.
    const Fall faelle[] = {
        {"blocked time on a bar where the teacher teaches", "LehrerSperrenTable",
         [&](Dataset& d) {
             ASSERT_TRUE(ds("LehrerTable").locate(QStringLiteral("Kuerzel"), k->Lehrer->kuerzel));
             d.append();
             d.setValue(QStringLiteral("Lehrer"), k->Lehrer->kuerzel);
             d.setValue(QStringLiteral("Leiste"), leiste->kuerzel);
             d.setValue(QStringLiteral("Von"), 1);
             d.setValue(QStringLiteral("Bis"), 2);
             d.post();
         },
         QStringLiteral("Sperre kann nicht gesetzt werden.\r")},
        {"fewer hours than the courses on the bar", "LeistenTable",
         [&](Dataset& d) {
             ASSERT_TRUE(d.locate(QStringLiteral("Kuerzel"), leiste->kuerzel));
             d.edit();
             d.setValue(QStringLiteral("Stunden"), 2);
             d.post();
         },
         QStringLiteral("Leiste ist für gesetzte Kurse zu klein")},
        {"other year of a bar with courses", "LeistenTable",
         [&](Dataset& d) {
             ASSERT_TRUE(d.locate(QStringLiteral("Kuerzel"), leiste->kuerzel));
             d.edit();
             // The bar belongs to year 1, as the check against jgsQPh1 confirms, so 2 is a real
             // change.
             d.setValue(QStringLiteral("Jahrg"), 2);
             d.post();
         },
         QStringLiteral("Sie können den Jahrgang nicht verändern, solange sich Kurse auf der Leiste befinden")},
        {"a kind of sport the sport course does not offer", "WahlInfoTable",
         [&](Dataset& d) {
             // WahlInfoTable is not positioned here itself; the edit relies on GotoSchueler to
             // make the pupil's row current.
             ASSERT_TRUE(dm->GotoSchueler(sport->schuelernr));
             d.edit();
             d.setValue(QStringLiteral("SA1"), QStringLiteral("SPXX"));
             d.post();
         },
         QStringLiteral("Die neue Sportarten-Wahl kann nicht gesetzt werden, da sie mit der derzeitigen Kursverteilung "
                        "kollidiert\rSetzen Sie zunächst die Sport-Kurse des Schülers frei")},
    };
    // Reads the tables by SQL, not through the datasets, so a row that was stored despite the
    // exception would show. With 3 blocked times, year 1 and 4 hours the text starts with "3/14/".
    // The bound values follow the order of the question marks.
    const auto stand = [&] {
        return text(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM lehrersperren), '/', "
                                   "(SELECT CONCAT(Jahrg, Stunden) FROM leisten WHERE Kuerzel = ?), '/', "
                                   "(SELECT SA1 FROM wahlinfo WHERE SchuelerNr = ?))"),
                    {leiste->kuerzel, sport->schuelernr});
    };
    // Taken once before the loop, so a change that slips through in one case also fails the cases
    // after it.
    const QString vorher = stand();
    const int sperren = int(k->Lehrer->sperren.Count());
    for (const Fall& f : faelle) {
        Dataset& d = ds(f.tabelle);
        try {
            f.schreiben(d);
            // Also reached when an ASSERT inside the lambda fails, since that only leaves the
            // lambda; the earlier failure then names the real cause.
            ADD_FAILURE() << f.name << ": stored";
        } catch (const Exception& e) {
            // Only the start is compared, because the message may go on with details after the
            // fixed text.
            EXPECT_TRUE(e.message().startsWith(f.meldung)) << f.name << ": " << e.message().toStdString();
        }
        // A refused post can leave the row in edit mode. LeistenTable serves two cases in a row,
        // so the pending change must be dropped before the next one.
        if (d.isEditing())
            d.cancel();
        EXPECT_EQ(stand(), vorher) << f.name;
        // From here on the planner's own objects are checked: they must not have taken over a
        // value that the tables refused.
        EXPECT_EQ(int(k->Lehrer->sperren.Count()), sperren) << f.name;
        EXPECT_EQ(leiste->Stunden(), 4) << f.name;
        EXPECT_EQ(leiste->jahrg, jgsQPh1) << f.name;
        EXPECT_TRUE(sport->AktSAOK()) << f.name;
    }
    // A bar without courses may change its year.
    Dataset& l = ds("LeistenTable");
    l.append();
    l.setValue(QStringLiteral("Jahrg"), 1);
    l.setValue(QStringLiteral("Nummer"), 12);
    l.post();
    // The test never sets Kuerzel; the key follows from year and number. Year 1 and number 12 give
    // Q112, and the change to year 2 turns it into Q212.
    ASSERT_TRUE(l.locate(QStringLiteral("Kuerzel"), QStringLiteral("Q112")));
    l.edit();
    l.setValue(QStringLiteral("Jahrg"), 2);
    l.post();
    EXPECT_EQ(number(QStringLiteral("SELECT Jahrg FROM leisten WHERE Kuerzel = 'Q212'")), 2);
}

// Gives one pupil a subject that can be stored and another one that cannot, to show that a failing
// row is reported without stopping or undoing the other.
TEST_F(KWRegelnTest, ExamSubjectsCopiedFromThePlannerListTheRowsThatFail)
{
    kctx.zeitpunkt = 7;
    TKWSchueler* a = kw().schuelerliste[0];
    TKWSchueler* b = kw().schuelerliste[1];
    // Both pupils start with Ueberprueft at 1, so the checks below can tell a reset flag from an
    // untouched one.
    run(QStringLiteral("UPDATE schueler SET Ueberprueft = 1, DatenStarr = 0 WHERE SchuelerNr IN ('%1', '%2')")
            .arg(a->schuelernr, b->schuelernr));
    const QString p5b = text(QStringLiteral("SELECT COALESCE(Fach, '-') FROM pkurse WHERE SchuelerNr = ? AND Kennung = 10"),
                             {b->schuelernr});
    // The replacement subject of a becomes its first exam subject; b's fifth one a subject nobody knows.
    a->pks[std::size_t(pkPErsatz)] = a->pks[std::size_t(pkP1)];
    b->pks[std::size_t(pkP5)] = QStringLiteral("XX");
    const int vorher = kctx.aktualisiert;
    dm->CopyPKs();
    // Only a's replacement subject counts; b's refused row does not.
    EXPECT_EQ(kctx.link.geschriebeneZeilen, 1);
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(Fach, COALESCE(PGR, '-')) FROM pkurse WHERE SchuelerNr = ? AND Kennung = 11"),
                   {a->schuelernr}),
              a->pks[std::size_t(pkP1)] + QLatin1Char('-'));
    // A stored change of exam subjects clears the pupil's Ueberprueft. For b nothing was stored,
    // so the flag has to stay 1.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Ueberprueft, 'null') FROM schueler WHERE SchuelerNr = ?"), {a->schuelernr}),
              QStringLiteral("null"));
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Fach, '-') FROM pkurse WHERE SchuelerNr = ? AND Kennung = 10"),
                   {b->schuelernr}),
              p5b);
    EXPECT_EQ(number(QStringLiteral("SELECT Ueberprueft FROM schueler WHERE SchuelerNr = ?"), {b->schuelernr}), 1);
    const TFehlerSammler& bericht = kctx.link.FehlerBericht();
    EXPECT_EQ(bericht.titel, QStringLiteral("Automatisches Setzen der Prüfungsfächer"));
    // ASSERT instead of EXPECT, because the lines below index the first row.
    ASSERT_EQ(bericht.zeilen.size(), 1);
    EXPECT_EQ(bericht.zeilen[0].value(0), b->schuelernr);
    EXPECT_EQ(bericht.zeilen[0].value(1), QString::fromUtf8(PKennungenKurzText[std::size_t(pkP5)]));
    EXPECT_FALSE(bericht.zeilen[0].value(2).isEmpty()); // the server's refusal of the unknown subject
    // The counter rises once for the whole copy, not once per pupil or row.
    EXPECT_EQ(kctx.aktualisiert, vorher + 1);
}

} // namespace
} // namespace orvik::testing
