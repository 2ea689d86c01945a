/*
 * Takes exam plans through their whole life against an example database: building from the stored
 * rows, editing in memory, writing back on closing, and refusing to close when something goes
 * wrong. The usual test opens a plan with oeffnen, changes it, ends it with schliessen and then
 * compares tables, settings files and messages. Tests that must look at the state between the
 * query to close and the closing itself send msgQueryCloseJahrgang and msgCloseJahrgang on their
 * own. Messages gather in meldungen with a letter for their kind in front and are cleared before
 * the step whose messages count.
 */
#include "exams/dm/pplanpruefung.h"
#include "exams/dm/pprueckschreiber.h"
#include "exams/pplanfehler.h"
#include "exams/tagzeitraumtabelle.h"
#include "planzustand.h"
#include "ppdm_fixture.h"

#include <QFile>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Text of the EPPlanFehler that msgQueryCloseJahrgang throws once the question whether to leave
// with errors is answered with no.
const QString Abbruch = QStringLiteral("Fehler beim Zurückspielen der Prüfungsplan-Daten");

// Takes the first bundle in list order that holds the pupil, or nullptr. Some tests call Entferne
// on the result unchecked, so the pupils they name have to be in the example's plan.
TPPVerbund* verbundVon(const TPPlan& p, const QString& nr)
{
    for (TPPVerbund* v : p.verbindungenliste)
        if (v->EnthaeltSchuelerNr(nr))
            return v;
    return nullptr;
}

TEST_F(PPDMTest, TheExamplesP5PlanIsCompleteAndBuildsFromTheStoredForm)
{
    // The admission has to be in the table before oeffnen builds the plan and gives its warnings.
    sql(QStringLiteral("UPDATE schueler SET Zugelassen = 1"));
    TPPlan& p = oeffnen(ptP4, zpAngesetzteP);
    EXPECT_TRUE(dm->Fehlerliste().zeilen.isEmpty()) << dm->Fehlerliste().zeilen.value(0).join(u'|').toStdString();
    EXPECT_EQ(dm->Fehlerliste().titel, QStringLiteral("Prüfungsplan aufbauen"));
    EXPECT_EQ(dm->Fehlerliste().spalten, (QStringList{QStringLiteral("Schüler-Nr."), QStringLiteral("Name"),
                                                      QStringLiteral("Bemerkung")}));
    // 4 days by 12 times by 2 rooms make 96 cells, the number of "4" rows in tzr that later tests
    // count.
    EXPECT_EQ(p.genutztetage, 4);
    EXPECT_EQ(p.genutztezeiten, 12);
    EXPECT_EQ(p.genutzteraeume, 2);
    EXPECT_EQ(p.pruefungenliste.Count(), 44);
    EXPECT_FALSE(p.ExistierenNichtGesetztePruefungen());
    // "4 1 2 3" is day 1, time 2, room 3: the second exam of the pair sits at day 1, time 2, room 1
    const TPPVerbund* paar = nullptr;
    for (const TPPVerbund* v : p.verbindungenliste)
        if (v->Mehrfach() == 2)
            paar = v;
    ASSERT_NE(paar, nullptr);
    EXPECT_EQ(paar->aktpos.t, 1);
    EXPECT_EQ(paar->aktpos.z, 1);
    EXPECT_EQ(paar->aktpos.r, 1);
    // Indices count from one in the order day, time, room: this is the third time of the second
    // day in the second room.
    const TTagZeitRaumEintrag* e = p.TagZeitRaumTabelle.Eintrag(2, 3, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Tag(), QDate(2019, 5, 7));
    EXPECT_EQ(e->Zeit(), QTime(9, 20));
    EXPECT_EQ(e->Raum(), QStringLiteral("A102"));
    EXPECT_TRUE(meldungen.isEmpty()) << "no settings files yet, no warning after the admission";
    // locate moves the table's cursor and the value below is read from that row, so a miss has to
    // end the test here.
    ASSERT_TRUE(dm->SchuelerTable.locate(QStringLiteral("SchuelerNr"), QStringLiteral("12044")));
    EXPECT_EQ(dm->SchuelerTable.value(QStringLiteral("KomplettName")).toString(), QStringLiteral("Amir Rahimi"));
}

TEST_F(PPDMTest, WithoutSlotRowsOfTheTypeThePlanIsOneOpenCell)
{
    // the additional exams: one oral exam in P2; no "Z" rows in tzr
    sql(QStringLiteral("UPDATE schueler SET Zugelassen = 1"));
    TPPlan& p = oeffnen(ptZusatz, zpAngesetzteP);
    EXPECT_EQ(p.genutztetage * p.genutztezeiten * p.genutzteraeume, 1);
    EXPECT_EQ(p.GetBeguenstigung(1, 1, 1), 0);
    EXPECT_EQ(p.TagZeitRaumTabelle.Count(), 1);
    // The exam has no stored slot, so it stays unplaced although there is a cell for it.
    EXPECT_TRUE(p.ExistierenNichtGesetztePruefungen());
}

// The edits touch what goes to the tables (a removed and a locked bundle) as well as what goes to
// the settings files (preferences, weights, search depth, pauses), so that one comparison of
// PlanZustand covers both ways of storing.
TEST_F(PPDMTest, BuildRestoreEditWriteBackBuildAgainKeepsEverything)
{
    TPPlan& p = oeffnen(ptP4);
    ASSERT_FALSE(p.ExistierenNichtGesetztePruefungen());
    EXPECT_TRUE(meldungen.value(0).startsWith(QStringLiteral("W:Sie rufen den Planungseditor vor dem gültigen Zeitpunkt")));
    TPPVerbund* weg = verbundVon(p, QStringLiteral("12030"));
    TPPVerbund* fest = verbundVon(p, QStringLiteral("12031"));
    ASSERT_TRUE(weg && fest);
    weg->Entferne();
    fest->arretiert = true;
    p.SetBeguenstigung(4, 12, 1, 75);
    p.SetBeguenstigung(4, 12, 2, Gesperrt);
    p.schuelerliste[0]->SetBeguenstigung(3, 1, 1, -40);
    p.lehrerliste[1]->SetBeguenstigung(2, 5, 2, Gesperrt);
    p.Wertung_LehrerRaumWechsel = -7;
    p.Wertung_LehrerAnzPruefungenAmTag = 6;
    p.BackTrackTiefe = 4;
    p.refZeitenTag = 3;
    p.AddPause(2, 7);
    p.AddPause(2, 10);
    // Taken as text before closing, since p is not to be used after schliessen.
    const QStringList vorher = PlanZustand(p);
    meldungen.clear();
    schliessen();
    // One message per settings file, the general one first; a write to the tables without problems
    // adds none.
    EXPECT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen.value(0), QStringLiteral("I:Der Einstellungen für den Prüfungsplan wurden unter \"")
                                      + path(QStringLiteral("PPlan/allg")) + QStringLiteral("\" gespeichert."));
    EXPECT_EQ(meldungen.value(1), QStringLiteral("I:Die Jahrgangs-bezogenen Einstellungen wurden unter \"")
                                      + path(QStringLiteral("PPlan/jahrg")) + QStringLiteral("\" gespeichert."));
    EXPECT_TRUE(wert(QStringLiteral("SELECT TagZeitRaum FROM pkurse WHERE SchuelerNr = '12030' AND Kennung = 10")).isNull());
    EXPECT_EQ(wert(QStringLiteral("SELECT PPArretiert FROM pkurse WHERE SchuelerNr = '12031' AND Kennung = 10")).toInt(), 1);

    meldungen.clear();
    TPPlan& q = oeffnen(ptP4);
    // mid(1) leaves out the warning about the early opening, which comes again. The questions
    // follow the two files: plan places and pauses first, pupils and teachers second.
    EXPECT_EQ(meldungen.mid(1), (QStringList{
        QStringLiteral("F:Es existieren gespeicherte Planungsdaten.|Möchten Sie die Begünstigungen von Prüfungsplätzen und "
                       "Prüfungs-Pausen einlesen?"),
        QStringLiteral("F:Es existieren gespeicherte Planungsdaten.|Möchten Sie die Schüler- und Lehrer-Begünstigungen "
                       "einlesen?")}));
    EXPECT_TRUE(dm->Fehlerliste().zeilen.isEmpty());
    EXPECT_EQ(PlanZustand(q), vorher);
}

// 30 and 5 are saved by the first closing and must not come back. The check of the search depth
// says something only while 5 differs from the default.
TEST_F(PPDMTest, AnsweringNoIsTheSameAsMissingFiles)
{
    TPPlan& p = oeffnen(ptP4);
    p.SetBeguenstigung(1, 1, 2, 30);
    p.BackTrackTiefe = 5;
    schliessen();
    // Set between the two openings, because the questions are asked while a plan is being opened.
    einlesen = false;
    TPPlan& q = oeffnen(ptP4);
    EXPECT_EQ(q.GetBeguenstigung(1, 1, 2), 0);
    EXPECT_EQ(q.BackTrackTiefe, TPPStandardWertungen::BackTrackTiefe);
}

TEST_F(PPDMTest, WriteBackClearsTheSlotsOfItsTypeOnly)
{
    // a "Z" slot of the additional plan in a P2 row, also of a pupil outside the plan
    sql(QStringLiteral("INSERT INTO tzr (TagZeitRaum, Tag, Zeit, Raum) VALUES ('Z 1 1 1', '2019-06-03', '08:00:00', 'A101')"));
    sql(QStringLiteral("UPDATE pkurse SET TagZeitRaum = 'Z 1 1 1' WHERE Kennung = 7 AND SchuelerNr IN ('12001', '12002')"));
    oeffnen(ptP4);
    schliessen();
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE TagZeitRaum = 'Z 1 1 1'")).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM tzr WHERE TagZeitRaum LIKE 'Z%'")).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM tzr WHERE TagZeitRaum LIKE '4%'")).toInt(), 96);

    TPPlan& z = oeffnen(ptZusatz);
    EXPECT_EQ(z.TagZeitRaumTabelle.Count(), 1) << "only the rows of the own type are read";
    schliessen();
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE TagZeitRaum = 'Z 1 1 1'")).toInt(), 0)
        << "every non-P4 row is cleared, also of pupils whose exam is not in the plan";
    // The additional plan in turn leaves the 44 P4 slots and the 96 P4 cells as they were.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE Kennung = 10 AND TagZeitRaum LIKE '4%'")).toInt(), 44);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM tzr WHERE TagZeitRaum LIKE '4%'")).toInt(), 96);
}

TEST_F(PPDMTest, CellsNeverEditedCarryTheZeroDateTime)
{
    TPPlan& p = oeffnen(ptZusatz);
    // Makes two cells without date, time or room. Closing stores them with the day 1899-12-30,
    // midnight and a null room, which liste shows as a dash.
    p.NeueGrenzen(1, 2, 1);
    schliessen();
    EXPECT_EQ(liste(QStringLiteral("SELECT TagZeitRaum, Tag, Zeit, Raum FROM tzr WHERE TagZeitRaum LIKE 'Z%' ORDER BY 1")),
              (QStringList{QStringLiteral("Z 1 1 1|1899-12-30|00:00:00|-"), QStringLiteral("Z 1 2 1|1899-12-30|00:00:00|-")}));
}

TEST_F(PPDMTest, UnplacedExamKeepsNullAndItsLock)
{
    TPPlan& p = oeffnen(ptP4);
    verbundVon(p, QStringLiteral("12040"))->Entferne();
    // The lock is set in the table after the plan was built. A lock is stored only together with a
    // placed exam, so the 1 must survive while the slot becomes null.
    sql(QStringLiteral("UPDATE pkurse SET PPArretiert = 1 WHERE SchuelerNr = '12040' AND Kennung = 10"));
    schliessen();
    EXPECT_EQ(liste(QStringLiteral("SELECT TagZeitRaum, PPArretiert FROM pkurse WHERE SchuelerNr = '12040' AND Kennung = 10")),
              QStringList{QStringLiteral("-|1")});
}

TEST_F(PPDMTest, SlotsLandInTheRowOfTheirOwnKind)
{
    // pupil 12005 lacks its P2 row; its P1 and P3 are oral additional exams
    sql(QStringLiteral("DELETE FROM pkurse WHERE SchuelerNr = '12005' AND Kennung = 7"));
    sql(QStringLiteral("UPDATE pkurse SET MdlPruefungsArt = 1 WHERE SchuelerNr = '12005' AND Kennung IN (6, 8)"));
    // Takes the other pupils out of the additional plan, so that the two bundles asserted below
    // are those of 12005.
    sql(QStringLiteral("UPDATE pkurse SET MdlPruefungsArt = 0 WHERE SchuelerNr <> '12005'"));
    TPPlan& p = oeffnen(ptZusatz);
    p.NeueGrenzen(1, 3, 1);
    ASSERT_EQ(p.verbindungenliste.Count(), 2);
    // The exam of row 6 goes to time 1, that of row 8 to time 3. With row 7 gone, storing by
    // position among the rows instead of by Kennung would hit a wrong row.
    p.verbindungenliste[0]->Setze(TSetzungsPos::Von(1, 1, 1, Perm1));
    p.verbindungenliste[1]->Setze(TSetzungsPos::Von(1, 3, 1, Perm1));
    schliessen();
    EXPECT_EQ(liste(QStringLiteral("SELECT Kennung, TagZeitRaum FROM pkurse WHERE SchuelerNr = '12005' ORDER BY Kennung")),
              (QStringList{QStringLiteral("6|Z 1 1 1"), QStringLiteral("8|Z 1 3 1"), QStringLiteral("9|-"),
                           QStringLiteral("10|4 1 5 1"), QStringLiteral("11|-")}));
}

TEST_F(PPDMTest, RowProblemsAskAndOnlyYesCommits)
{
    struct Fall {
        bool ja;
        const char* schueler;
    };
    // The refusal comes first because it leaves the tables as they were. The second round needs
    // another pupil, since the first one's row stays deleted.
    for (const Fall& f : {Fall{false, "12020"}, Fall{true, "12021"}}) {
        SCOPED_TRACE(f.ja);
        TPPlan& p = oeffnen(ptP4);
        const QStringList tzrVorher = tzrZeilen();
        // the row of one placed exam goes away while the editor is open
        sql(QStringLiteral("DELETE FROM pkurse WHERE SchuelerNr = ? AND Kennung = 10"), {QString::fromLatin1(f.schueler)});
        // Taken after the deletion, which is the test's own doing and must not count as a change
        // by the write-back.
        const QStringList pkVorher = pkurseSlots();
        // A fifth day raises the cells from 96 to 5 * 12 * 2 = 120, so the count in tzr tells at
        // the end whether the write was committed.
        p.NeueGrenzen(5, 12, 2);
        verlassen = f.ja;
        meldungen.clear();
        if (f.ja) {
            dm->dispatchNotification(msgQueryCloseJahrgang);
        } else {
            try {
                dm->dispatchNotification(msgQueryCloseJahrgang);
                ADD_FAILURE() << "no refusal";
            } catch (const EPPlanFehler& e) {
                EXPECT_EQ(e.message(), Abbruch);
            }
            EXPECT_NE(dm->aktplan(), nullptr) << "the editor keeps its plan";
            EXPECT_EQ(tzrZeilen(), tzrVorher);
            EXPECT_EQ(pkurseSlots(), pkVorher);
        }
        EXPECT_EQ(dm->Fehlerliste().titel, QStringLiteral("Zurückspielen von Prüfungsplan-Daten"));
        ASSERT_EQ(dm->Fehlerliste().zeilen.size(), 1);
        // mid(2) drops the pupil's number and name and leaves the remark.
        EXPECT_EQ(dm->Fehlerliste().zeilen[0].mid(2),
                  QStringList{QStringLiteral("Prüfungszeitpunkt konnte nicht eingetragen werden")});
        EXPECT_EQ(meldungen.last(), QStringLiteral("J:Beim Zurückspielen der Prüfungsplan-Daten sind Fehler aufgetreten."
                                                   "\n\rWollen Sie den Prüfungsplaneditor so verlassen?"));
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM tzr WHERE TagZeitRaum LIKE '4%'")).toInt(),
                  f.ja ? 120 : 96);
        // Sent in both rounds, so that the next one starts with no plan open.
        dm->dispatchNotification(msgCloseJahrgang);
    }
}

TEST_F(PPDMTest, ADatabaseFailureRollsBackAndKeepsThePlan)
{
    TPPlan& p = oeffnen(ptP4);
    const QStringList pkVorher = pkurseSlots();
    const QStringList tzrVorher = tzrZeilen();
    p.TagZeitRaumTabelle.AendereEintrag(4, 12, 2, QDate(2019, 5, 9), QTime(15, 20), QStringLiteral("X999"));  // no room of raeume
    // The type of the error does not matter, only that it gets out, that both tables have their
    // former rows and that the plan is still there.
    EXPECT_ANY_THROW(dm->dispatchNotification(msgQueryCloseJahrgang));
    EXPECT_NE(dm->aktplan(), nullptr);
    EXPECT_EQ(pkurseSlots(), pkVorher);
    EXPECT_EQ(tzrZeilen(), tzrVorher);
}

TEST_F(PPDMTest, ADiscardedPlanWritesNothing)
{
    TPPlan& p = oeffnen(ptP4);
    verbundVon(p, QStringLiteral("12001"))->Entferne();
    const QStringList pkVorher = pkurseSlots();
    // Closing then has no plan left to store: the removed bundle keeps its slot in the table, and
    // not even the settings files appear.
    dm->VerwirfPlan();
    schliessen();
    EXPECT_EQ(pkurseSlots(), pkVorher);
    EXPECT_FALSE(exists(QStringLiteral("PPlan/allg")));
    EXPECT_FALSE(exists(QStringLiteral("PPlan/jahrg")));
}

TEST_F(PPDMTest, AFailedFileWriteStopsBeforeTheTables)
{
    TPPlan& p = oeffnen(ptP4);
    // The old content serves as a mark: if it is gone at the end, the general file was rewritten
    // before the year-group file failed.
    write(QStringLiteral("PPlan/allg"), "alt");
    verbundVon(p, QStringLiteral("12001"))->Entferne();
    const QStringList pkVorher = pkurseSlots();
    // the year-group file cannot be created: a folder stands in its place
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("PPlan/jahrg/x"))));
    EXPECT_ANY_THROW(dm->dispatchNotification(msgQueryCloseJahrgang));
    EXPECT_EQ(pkurseSlots(), pkVorher);
    EXPECT_NE(read(QStringLiteral("PPlan/allg")), QByteArray("alt")) << "the general file came first";
}

TEST_F(PPDMTest, ATruncatedFileAddsOneRowKeepsWhatWasReadAndTheOtherFileIsOffered)
{
    TPPlan& p = oeffnen(ptP4);
    p.SetBeguenstigung(1, 1, 2, 55);
    p.Wertung_SchuelerBeguenstigung = 1;
    p.lehrerliste[0]->SetBeguenstigung(1, 2, 1, 9);
    schliessen();
    QByteArray allg = read(QStringLiteral("PPlan/allg"));
    allg.chop(3);  // into the pause lists
    write(QStringLiteral("PPlan/allg"), allg);
    meldungen.clear();
    TPPlan& q = oeffnen(ptP4);
    // One row for the broken file, with pupil number and name empty because it concerns no single
    // pupil.
    ASSERT_EQ(dm->Fehlerliste().zeilen.size(), 1);
    EXPECT_EQ(dm->Fehlerliste().zeilen[0].mid(0, 2), (QStringList{QString(), QString()}));
    // The plan's preference and the weight stand before the cut and are kept; the teacher's
    // preference comes from the other file, which is whole.
    EXPECT_EQ(q.GetBeguenstigung(1, 1, 2), 55);
    EXPECT_EQ(q.Wertung_SchuelerBeguenstigung, 1);
    EXPECT_EQ(q.lehrerliste[0]->GetBeguenstigung(1, 2, 1), 9);
    EXPECT_EQ(meldungen.filter(QStringLiteral("F:")).size(), 2);
}

TEST_F(PPDMTest, TheTestOfTheStoredPlan)
{
    struct Fall {
        const char* name;
        const char* vorher;
        QStringList erwartet;
    };
    // The cases build on each other: the admission of the first holds for the later ones, and the
    // third gives a slot to the exam that the second one left without.
    const Fall faelle[] = {
        {"complete", "UPDATE schueler SET Zugelassen = 1", {QStringLiteral("I:Der Prüfungsplan ist vollständig und kollisionsfrei")}},
        {"an exam without a place", "UPDATE pkurse SET TagZeitRaum = NULL WHERE SchuelerNr = '12010' AND Kennung = 10",
         {QStringLiteral("E:Es wurde nicht für jede Prüfung ein Prüfungsplatz bestimmt")}},
        // a restore problem is listed; no verdict then
        {"two exams of one group at one time", "UPDATE pkurse SET TagZeitRaum = '4 1 3 1' WHERE SchuelerNr = '12010' AND Kennung = 10",
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (*f.vorher)
            sql(QString::fromUtf8(f.vorher));
        const QStringList pkVorher = pkurseSlots();
        meldungen.clear();
        TPPlanPruefung::Meldungen m;
        m.information = [this](const QString& t) { meldungen << QStringLiteral("I:") + t; };
        m.fehler = [this](const QString& t) { meldungen << QStringLiteral("E:") + t; };
        TPPlanPruefung::Ausfuehren(umgebung(zpAngesetzteP), ptP4, hooks, m);
        EXPECT_EQ(meldungen, f.erwartet);
        // The check must not write: slots stay, no settings file appears, and PPDM is null again
        // afterwards.
        EXPECT_EQ(pkurseSlots(), pkVorher);
        EXPECT_FALSE(exists(QStringLiteral("PPlan/allg")));
        EXPECT_EQ(PPDM, nullptr);
    }
    // A group without its examiner makes the check throw instead of giving a verdict, and PPDM
    // must be null after this way out too.
    sql(QStringLiteral("UPDATE pgr SET Pruefer = NULL WHERE Kuerzel = (SELECT PGR FROM pkurse WHERE SchuelerNr = '12001' AND Kennung = 10)"));
    EXPECT_THROW(TPPlanPruefung::Ausfuehren(umgebung(zpAngesetzteP), ptP4, hooks, {}), EPPlanFehler);
    EXPECT_EQ(PPDM, nullptr);
}

} // namespace
