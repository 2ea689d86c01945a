// The planner behind the year-group module on the example year group.

#include "kwlink_fixture.h"
#include "plannerlink/kwserversperre.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"

#include <random>

namespace orvik::testing {
namespace {

// The expected counts come from SQL before the switch-on, because the load may write repairs into
// the same tables. The codes are collected across the whole test, so the final list holds the two
// from switching on followed by three from switching off.
TEST_F(KWLinkTest, SwitchingOnLoadsEveryRowAndSends2064Then2054)
{
    const int kurse = number(QStringLiteral("SELECT COUNT(*) FROM kurse"));
    const int schueler = number(QStringLiteral("SELECT COUNT(*) FROM schueler"));
    const int leisten = number(QStringLiteral("SELECT COUNT(*) FROM leisten"));
    // Choices hang under their pupil in the model, so sld rows without a schueler row are kept out
    // of the expected number.
    const int wahlen = number(QStringLiteral("SELECT COUNT(*) FROM sld s JOIN schueler p ON p.SchuelerNr = s.SchuelerNr"));
    const int gesetzt = number(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs IS NOT NULL"));
    // Remembered because the load has to hand the master link back in the state in which it found
    // it.
    const bool masterSld = dm->SLDTable()->masterEnabled();
    dm->AktiviereKW();
    ASSERT_TRUE(dm->KWAktiv());
    EXPECT_EQ(kw().kursliste.Count(), kurse);
    EXPECT_EQ(kw().schuelerliste.Count(), schueler);
    EXPECT_EQ(kw().leistenliste.Count(), leisten);
    int v = 0;
    for (TKWKurs* k : kw().kursliste)
        v += k->valenzen.Count();
    EXPECT_EQ(v, number(QStringLiteral("SELECT COUNT(*) FROM valenzen v JOIN kurse k ON k.ID = v.KursID")));
    int n = 0;
    for (TKWSchueler* s : kw().schuelerliste)
        n += s->kurswahlen.Count();
    EXPECT_EQ(n, wahlen);
    // Every placed choice is where the table says.
    for (TKWSchueler* s : kw().schuelerliste)
        for (TKWKursWahl* w : s->kurswahlen)
            EXPECT_EQ(w->Kurs() ? w->Kurs()->kuerzel : QString(),
                      text(QStringLiteral("SELECT COALESCE(Kurs, '') FROM sld WHERE ID = ?"), {w->id}));
    EXPECT_EQ(kctx.codes, (QList<int>{2064, 2054}));
    EXPECT_EQ(kctx.exklusiv, 1);
    EXPECT_EQ(dm->SLDTable()->masterEnabled(), masterSld);
    EXPECT_EQ(kctx.link.FehlerBericht().titel, QStringLiteral("Übertragen des Kursplans in den Speicher"));
    // The example breaks none of the planner's rules: every choice keeps its course.
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
    // The load clears the course of a choice it cannot place, so an unchanged count shows that no
    // placement was lost on the way.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs IS NOT NULL")), gesetzt);
    // With a planner already active the call sends nothing, so the list stays at two codes.
    dm->AktiviereKW(); // no second planner
    EXPECT_EQ(kctx.codes.size(), 2);

    dm->DeaktiviereKW();
    EXPECT_FALSE(dm->KWAktiv());
    EXPECT_EQ(kctx.codes, (QList<int>{2064, 2054, 2055, 2056, 2054}));
    EXPECT_EQ(kctx.exklusiv, 0);
}

// The load groups the valences by course in one pass; the literal way
// filters the valence dataset per course. Both give the same lists.
TEST_F(KWLinkTest, ValencesGroupedInOnePassEqualThePerCourseFilter)
{
    dm->AktiviereKW();
    Dataset* val = dm->dataset(QStringLiteral("ValenzenTable"));
    Dataset* kurse = dm->KurseTable();
    // With the master link on, the visible valences would also depend on the master's current
    // record; here the filter alone has to choose them.
    val->setMasterEnabled(false);
    int verglichen = 0;
    for (kurse->first(); !kurse->eof(); kurse->next()) {
        TKWKurs* k = kw().kursliste.FindKurs(kurse->value(QStringLiteral("Kuerzel")).toString());
        ASSERT_NE(k, nullptr);
        val->setFilter(QStringLiteral("KursID = ") + kurse->value(QStringLiteral("ID")).toString());
        val->setFiltered(true);
        // Each valence becomes Fach:Anfang-Ende:Verwend1 on both sides, index 1 of Verwend()
        // standing against the column Verwend1. The lists are compared element by element, so a
        // different order fails as well as a missing row.
        QStringList literal, gruppiert;
        for (val->first(); !val->eof(); val->next())
            literal << QStringLiteral("%1:%2-%3:%4").arg(val->value(QStringLiteral("Fach")).toString())
                           .arg(val->value(QStringLiteral("Anfang")).toInt()).arg(val->value(QStringLiteral("Ende")).toInt())
                           .arg(val->value(QStringLiteral("Verwend1")).toInt());
        for (TKWValenz* v : k->valenzen)
            gruppiert << QStringLiteral("%1:%2-%3:%4").arg(v->Fach()).arg(v->Anfang()).arg(v->Ende()).arg(int(v->Verwend()[1]));
        EXPECT_EQ(gruppiert, literal) << k->kuerzel.toStdString();
        verglichen += int(literal.size());
    }
    // The dataset belongs to the TDM, so filter and master link are put back before the planner is
    // switched off.
    val->setFiltered(false);
    val->setFilter(QString());
    val->setMasterEnabled(true);
    // Without this the test would also pass if no course had a valence and only empty lists were
    // compared.
    EXPECT_GT(verglichen, 0);
    dm->DeaktiviereKW();
}

// 2055 is the first code of switching off, so refusing it stops the switch-off before anything
// else is announced. The planner must survive that and still be closable later.
TEST_F(KWLinkTest, RefusedSwitchOffKeepsThePlannerOn)
{
    dm->AktiviereKW();
    kctx.codes.clear();
    kctx.verweigere = 2055;
    EXPECT_THROW(dm->DeaktiviereKW(), Exception);
    EXPECT_TRUE(dm->KWAktiv());
    // The context throws before it records, so an empty list means that no code got through ahead
    // of the refused one.
    EXPECT_TRUE(kctx.codes.isEmpty());
    kctx.verweigere = 0;
    // Closing the year group switches the planner off by itself, with the same three codes as
    // DeaktiviereKW, and resets the login once.
    dm->CloseJahrgang();
    EXPECT_FALSE(dm->KWAktiv());
    EXPECT_EQ(kctx.codes, (QList<int>{2055, 2056, 2054}));
    EXPECT_EQ(kctx.abgemeldet, 1);
}

// Two TDMs work on the same year group. The second one is refused while the first plans, and the
// same object must get in once the first has let go, so the refusal may leave nothing behind.
TEST_F(KWLinkTest, SecondWorkstationIsRefusedWhileTheLockIsHeld)
{
    dm->AktiviereKW();
    KWContext zweiter;
    // A connection of its own makes this a separate server session, as a second workstation would
    // be.
    zweiter.db = connect(QStringLiteral("zweiter"));
    TDM dm2(zweiter);
    dm2.OpenTables();
    try {
        dm2.AktiviereKW();
        // FAIL() records the failure and returns; it throws nothing here that the catch below
        // could swallow.
        FAIL() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(TKWServerSperre::Verweigert));
    }
    EXPECT_FALSE(dm2.KWAktiv());
    // A refused switch-on has to end with the exclusive access balanced, whether or not it was
    // requested on the way.
    EXPECT_EQ(zweiter.exklusiv, 0);
    dm->DeaktiviereKW();
    dm2.AktiviereKW();
    EXPECT_TRUE(dm2.KWAktiv());
    dm2.DeaktiviereKW();
}

TEST_F(KWLinkTest, AutomaticStartAfterOpenStartsOnlyOnePlanner)
{
    kctx.automatisch = true;
    dm->JahrgangChanged();
    ASSERT_TRUE(dm->KWAktiv());
    // The address is kept because KWAktiv() alone could not tell a surviving planner from one that
    // was replaced by the second JahrgangChanged.
    TKW* erster = dm->aktkw;
    dm->JahrgangChanged();
    EXPECT_EQ(dm->aktkw, erster);
    dm->DeaktiviereKW();
}

TEST_F(KWLinkTest, LoadRepairsBrokenRowsAndCommitsTheRepairs)
{
    // The rows are broken before the switch-on, since the repair is part of the load.
    kaputteZeilen();
    dm->AktiviereKW();
    const QStringList m = meldungen();
    // Two courses of one teacher on one bar: the later one loses both bars.
    EXPECT_TRUE(m.contains(QStringLiteral("KU1|Der Kurs konnte nicht auf angegebene Leisten gesetzt werden:Lehrkraft schon in "
                                          "anderem Kurs auf der Leiste oder einer Ober-/Unterleiste davon verplant")));
    // CONCAT yields NULL as soon as one argument is NULL, so each bar is wrapped on its own; "--"
    // means that both columns are NULL.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(COALESCE(Leiste1, '-'), COALESCE(Leiste2, '-')) FROM kurse WHERE Kuerzel = 'KU1'")),
              QStringLiteral("--"));
    EXPECT_EQ(kw().kursliste.FindKurs(QStringLiteral("KU1"))->GetLeiste(1), nullptr);
    // A choice whose stored course does not fit loses it in the table too.
    EXPECT_TRUE(m.contains(QStringLiteral("12001 (Ida Harms)|Kurs 1sp2 kann nicht gesetzt werden.")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sld WHERE SchuelerNr = '12001' AND Kurs = '1sp2'")), 0);
    // Model and tables agree afterwards: a second load repairs nothing.
    dm->RefreshKW();
    // The report now belongs to the second load. Had a repair stayed in the model without reaching
    // the table, the same row would be reported again.
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
    dm->DeaktiviereKW();
}

// Fails the load at its last group, after the repairs.
class ScheiterndeLadung : public TKWLadeFortschritt {
public:
    void NeueGruppe(const QString& titel, int) override
    {
        // The title is noted before the throw, so the failing group is the last entry of gruppen.
        gruppen << titel;
        if (titel == QStringLiteral("Sportarten-Wünsche"))
            throw Exception(QStringLiteral("Verbindung verloren"));
    }
    bool geschlossen = false;
    void Schliessen() override { geschlossen = true; }
    QStringList gruppen;
};

// The load fails in its last group, when the repairs of courses and choices have already been
// made. Everything has to go back: table rows, exclusive access, server lock and the master link
// of the choices.
TEST_F(KWLinkTest, FailingLoadRollsTheRepairsBackAndReleasesBothLocks)
{
    kaputteZeilen();
    // Taken after the damage, so it holds the broken bars of KU1; the rollback must bring these
    // back, not the repaired "--".
    const QString vorher = text(QStringLiteral("SELECT CONCAT(COALESCE(Leiste1, '-'), COALESCE(Leiste2, '-')) FROM kurse WHERE Kuerzel = 'KU1'"));
    const int kurswahlen = number(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs IS NOT NULL"));
    ScheiterndeLadung fs;
    kctx.link.setFortschritt(&fs);
    EXPECT_THROW(dm->AktiviereKW(), Exception);
    // fs lives in this test while the link lives in the fixture, and the second switch-on below
    // must not run into the same throwing group.
    kctx.link.setFortschritt(nullptr);
    EXPECT_EQ(fs.gruppen, (QStringList{QStringLiteral("Leisten-Kartei"), QStringLiteral("Lehrer-Kartei"),
                                       QStringLiteral("Lehrer-Sperren-Kartei"), QStringLiteral("Kurs-Kartei"),
                                       QStringLiteral("Schüler-Daten"), QStringLiteral("Prüfungsfach-Informationen"),
                                       QStringLiteral("Kurswahlen der Schüler"), QStringLiteral("Sportarten-Wünsche")}));
    EXPECT_TRUE(fs.geschlossen);
    EXPECT_FALSE(dm->KWAktiv());
    EXPECT_EQ(kctx.exklusiv, 0);
    // The failed load has sent its first code, but not the 2054 that follows a completed one.
    EXPECT_EQ(kctx.codes, QList<int>{2064});
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(COALESCE(Leiste1, '-'), COALESCE(Leiste2, '-')) FROM kurse WHERE Kuerzel = 'KU1'")), vorher);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs IS NOT NULL")), kurswahlen);
    EXPECT_TRUE(dm->SLDTable()->masterEnabled());
    // The server lock is free again: the next switch-on works.
    dm->RefreshAllTables();
    // The rollback left the rows broken, so this load has to repair them again, this time through
    // to the end.
    dm->AktiviereKW();
    EXPECT_TRUE(dm->KWAktiv());
    dm->DeaktiviereKW();
}

TEST_F(KWLinkTest, FullCourseLosesTheLaterChoicesOnLoad)
{
    dm->AktiviereKW();
    QString voll;
    // At least three pupils are needed because the limit is set to 2 below: with 3 in the course,
    // one choice must lose its place, so the message check cannot pass by chance.
    for (TKWKurs* k : kw().kursliste)
        if (k->anfang == 1 && k->anzSchueler[1] >= 3 && !k->sport) {
            voll = k->kuerzel;
            break;
        }
    ASSERT_FALSE(voll.isEmpty());
    dm->DeaktiviereKW();
    // The limit is changed while the planner is off, so the next load meets a course with more
    // stored choices than it may take.
    run(QStringLiteral("UPDATE kurse SET MaxSchueler12 = 2 WHERE Kuerzel = '%1'").arg(voll));
    dm->RefreshAllTables();
    dm->AktiviereKW();
    EXPECT_EQ(kw().kursliste.FindKurs(voll)->anzSchueler[1], 2);
    EXPECT_GE(meldungen().filter(QStringLiteral("Kurs ") + voll + QStringLiteral(" kann nicht gesetzt werden.")).size(), 1);
    // Von <= 1 restricts the rows to choices that already count at index 1, matching
    // anzSchueler[1] in the model.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs = ? AND Von <= 1"), {voll}), 2);
    dm->DeaktiviereKW();
}

// Each half first writes with nothing changed and expects 0 rows, then changes one object in the
// model and expects exactly 1. A write-back that touched equal rows would fail at the first step.
TEST_F(KWLinkTest, WriteBackWritesOnlyDifferingRows)
{
    dm->AktiviereKW();
    TKWKursWahl* w = nullptr;
    for (TKWSchueler* s : kw().schuelerliste)
        for (TKWKursWahl* x : s->kurswahlen)
            if (!w && x->Kurs())
                w = x;
    ASSERT_NE(w, nullptr);
    dm->SetSLDKurs(false);
    EXPECT_EQ(kctx.link.geschriebeneZeilen, 0);
    // Changes the model alone; the sld row keeps its course until SetSLDKurs compares and writes.
    w->SetKurs(nullptr);
    dm->SetSLDKurs(false);
    EXPECT_EQ(kctx.link.geschriebeneZeilen, 1);
    // 'leer' makes a NULL visible, which text() might not tell from an empty string.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Kurs, 'leer') FROM sld WHERE ID = ?"), {w->id}), QStringLiteral("leer"));

    TKWKurs* k = nullptr;
    // A course on a bar but without participants, so that freeing it involves no pupil's choices.
    for (TKWKurs* x : kw().kursliste)
        if (!k && x->GetLeiste(1) && x->teilnehmer.empty())
            k = x;
    ASSERT_NE(k, nullptr);
    dm->SetKursLeisten(false);
    EXPECT_EQ(kctx.link.geschriebeneZeilen, 0);
    k->SetFree();
    dm->SetKursLeisten(false);
    EXPECT_EQ(kctx.link.geschriebeneZeilen, 1);
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Leiste1, 'leer') FROM kurse WHERE Kuerzel = ?"), {k->kuerzel}),
              QStringLiteral("leer"));
    dm->DeaktiviereKW();
}

// Two pupils lose a course under the same conditions and differ only in DatenStarr. Both choices
// must be written, but the check mark goes just for the pupil whose data are not fixed.
TEST_F(KWLinkTest, WriteBackAfterTimePoint6UnchecksChangedPupilsUnlessTheirDataAreFixed)
{
    kctx.zeitpunkt = 11;
    dm->AktiviereKW();
    std::vector<TKWKursWahl*> wahlen;
    // Takes the first placed choice of each of the first two pupils that have one. The break
    // leaves the inner loop only, and empty() is tested first because back() needs an element.
    for (TKWSchueler* s : kw().schuelerliste)
        for (TKWKursWahl* w : s->kurswahlen)
            if (w->Kurs() && (wahlen.empty() || wahlen.back()->Schueler() != s) && wahlen.size() < 2) {
                wahlen.push_back(w);
                break;
            }
    ASSERT_EQ(wahlen.size(), 2u);
    const QString frei = wahlen[0]->Schueler()->schuelernr, starr = wahlen[1]->Schueler()->schuelernr;
    // In MySQL a comparison yields 1 or 0, so one statement sets DatenStarr to 1 for starr and 0
    // for frei. The first arg() value fills both places of %1.
    run(QStringLiteral("UPDATE schueler SET Ueberprueft = 1, DatenStarr = (SchuelerNr = '%1') WHERE SchuelerNr IN ('%2', '%1')")
            .arg(starr, frei));
    for (TKWKursWahl* w : wahlen)
        w->SetKurs(nullptr);
    dm->SetSLDKurs(false);
    EXPECT_EQ(kctx.link.geschriebeneZeilen, 2);
    // COALESCE tells a removed check mark, which is NULL, from a stored 0.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Ueberprueft, 'NULL') FROM schueler WHERE SchuelerNr = ?"), {frei}),
              QStringLiteral("NULL"));
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Ueberprueft, 'NULL') FROM schueler WHERE SchuelerNr = ?"), {starr}),
              QStringLiteral("1"));
    EXPECT_GE(kctx.aktualisiert, 1);
    dm->DeaktiviereKW();
}

TEST_F(KWLinkTest, StoredChoicesAreMirroredAndRefusedOnesLeaveTheModel)
{
    dm->AktiviereKW();
    SqlDataset* sld = dm->SLDTable();
    // The choices of all pupils have to be reachable, not just those of the current master record.
    sld->setMasterEnabled(false);
    // A choice without course gets a course of another subject: refused.
    ASSERT_TRUE(sld->locate(QStringLiteral("Kurs"), QVariant()) || !sld->isEmpty());
    const int id = sld->value(QStringLiteral("ID")).toInt();
    const QString nr = sld->value(QStringLiteral("SchuelerNr")).toString();
    TKWKursWahl* w = kw().schuelerliste.FindSchueler(nr)->kurswahlen.FindKurswahl(id);
    ASSERT_NE(w, nullptr);
    // May be null or a course; the refused post has to leave whichever it was.
    TKWKurs* vorher = w->Kurs();
    TKWKurs* fremd = nullptr;
    // A course of another subject is a sure case for refusal, whatever bars or limits apply.
    for (TKWKurs* k : kw().kursliste)
        if (!fremd && k->fach != w->fach)
            fremd = k;
    ASSERT_NE(fremd, nullptr);
    // Switching on has already sent 2064; without clearing, the check for it at the end would
    // prove nothing.
    kctx.codes.clear();
    sld->edit();
    sld->setValue(QStringLiteral("Kurs"), fremd->kuerzel);
    try {
        sld->post();
        FAIL() << "post accepted";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Der Kurs \"%1\" passt nicht!\r\n").arg(fremd->kuerzel)))
            << e.message().toStdString();
    }
    // Drops the refused value, so the record can be edited afresh below.
    sld->cancel();
    EXPECT_EQ(w->Kurs(), vorher);
    EXPECT_TRUE(kctx.codes.isEmpty());
    // Clearing the course is accepted, mirrored at once and announced.
    sld->locate(QStringLiteral("ID"), id);
    sld->edit();
    sld->setValue(QStringLiteral("Kurs"), QVariant());
    sld->post();
    EXPECT_EQ(w->Kurs(), nullptr);
    EXPECT_TRUE(kctx.codes.contains(2064));
    dm->DeaktiviereKW();
}

// Random course changes of choices through the dataset: whatever is accepted
// or refused, the model shows what the table holds.
TEST_F(KWLinkTest, RandomChoicePostsKeepModelAndTablesEqual)
{
    dm->AktiviereKW();
    SqlDataset* sld = dm->SLDTable();
    sld->setMasterEnabled(false);
    // A fixed seed gives the same sequence in each run. Taking remainders instead of a
    // distribution class keeps it equal across standard libraries too.
    std::mt19937 zufall(4711);
    std::vector<TKWKurs*> kurse(kw().kursliste.begin(), kw().kursliste.end());
    int angenommen = 0, abgelehnt = 0;
    auto modellKurs = [&](int id, const QString& nr) {
        // An empty string stands for a choice without a course as well as for one not found in the
        // model.
        TKWKursWahl* w = kw().schuelerliste.FindSchueler(nr)->kurswahlen.FindKurswahl(id);
        return w && w->Kurs() ? w->Kurs()->kuerzel : QString();
    };
    for (int i = 0; i < 40; ++i) {
        // Record numbers start at 1: the remainder runs from 0 to recordCount() - 1, hence the
        // added 1.
        sld->setRecNo(1 + int(zufall() % unsigned(sld->recordCount())));
        const int id = sld->value(QStringLiteral("ID")).toInt();
        const QString nr = sld->value(QStringLiteral("SchuelerNr")).toString();
        const QString fach = sld->value(QStringLiteral("Fach")).toString();
        std::vector<TKWKurs*> passend;
        // Courses of the same subject always qualify, others about one time in eight. This mixes
        // likely refusals in among the changes that can succeed.
        for (TKWKurs* k : kurse)
            if (k->fach == fach || zufall() % 8 == 0)
                passend.push_back(k);
        const QString vorher = modellKurs(id, nr);
        // With no candidate, or about one time in five, the course is cleared instead; the empty()
        // test also keeps the remainder from dividing by zero.
        TKWKurs* neu = passend.empty() || zufall() % 5 == 0 ? nullptr : passend[zufall() % passend.size()];
        sld->edit();
        sld->setValue(QStringLiteral("Kurs"), neu ? QVariant(neu->kuerzel) : QVariant());
        try {
            sld->post();
            ++angenommen;
            EXPECT_EQ(modellKurs(id, nr), neu ? neu->kuerzel : QString());
        } catch (const Exception&) {
            sld->cancel();
            ++abgelehnt;
            EXPECT_EQ(modellKurs(id, nr), vorher);
        }
        // Checked after both outcomes, since a refused post must leave the stored row as untouched
        // as the model.
        EXPECT_EQ(modellKurs(id, nr), text(QStringLiteral("SELECT COALESCE(Kurs, '') FROM sld WHERE ID = ?"), {id}));
    }
    // Both paths must have occurred, or the loop would have tested only half of the rule.
    EXPECT_GT(angenommen, 0);
    EXPECT_GT(abgelehnt, 0);
    dm->DeaktiviereKW();
}

TEST_F(KWLinkTest, CourseWithParticipantsCannotBeDeleted)
{
    dm->AktiviereKW();
    TKWKurs* k = nullptr;
    for (TKWKurs* x : kw().kursliste)
        if (!k && !x->teilnehmer.empty())
            k = x;
    ASSERT_NE(k, nullptr);
    // remove() deletes the current record, so the dataset has to stand on the chosen course first.
    ASSERT_TRUE(dm->GotoKurs(k->kuerzel));
    try {
        dm->KurseTable()->remove();
        FAIL() << "delete accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Der Kurs kann nicht gelöscht werden, da sich noch Schüler in ihm befinden"));
    }
    // Comparing the pointer shows that the course object itself stayed, not that an equal one was
    // loaded again.
    EXPECT_EQ(kw().kursliste.FindKurs(k->kuerzel), k);
    dm->DeaktiviereKW();
}

} // namespace
} // namespace orvik::testing
