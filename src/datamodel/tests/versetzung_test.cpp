// Moving pupils' records into another group and admitting pupils, on the
// test server: what the options carry over, the end dates, and one unit of
// work for the move and the caller's save.
#include "kolvisfixture.h"
#include "schuljahre.h"

#include "datamodel/aktivebelegung.h"
#include "datamodel/applicationdata.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/gruppe.h"
#include "datamodel/gruppenliste.h"
#include "datamodel/herkunft.h"
#include "datamodel/jahrgangsdatenliste.h"
#include "datamodel/jgdsonderpaed.h"
#include "datamodel/schulelternschaft.h"
#include "datamodel/konferenzteilnahmenliste.h"
#include "datamodel/kurs.h"
#include "datamodel/kurseliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/schueler.h"
#include "datamodel/schuelerliste.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schulgliederungsliste.h"
#include "datamodel/schuljahr.h"
#include "datamodel/versetzung.h"
#include "platform/log/logger.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

namespace orvik::test {

namespace {

// The options are stored as bits at the position of their ordinals. A value inserted into the enum
// would shift the later bits without notice, so the first, one inner and the highest used ordinal
// are fixed at compile time.
static_assert(voBelegungenKursUebernehmen == 0 && voVersetzt == 6 && voJahrgangsstufeBeiKombiSetzen == 27);

// School years 2024/25 (19: div 5 with combined 3a id 3, combined 4b id 8
// and group "0" id 9) and 2025/26 (20: div 6 with combined 4a id 4).
// Pupil 1 in 3a (record 100, combined level 3) with guardian 11; pupil 2
// in group "0" (record 101).
class VersetzungTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        exec(QStringLiteral("INSERT INTO schulform (Id, Bezeichnung, Kennzahl, Kuerzel) VALUES (2, 'Grundschule', 10, 'GS')"));
        exec(QStringLiteral("INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (19, '2024/25', 0), (20, '2025/26', 1)"));
        exec(QStringLiteral("INSERT INTO schulgliederung (Id, SchulformId, SchuljahrId) VALUES (5, 2, 19), (6, 2, 20)"));
        exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung, Jahrgangsstufe, Kombiklasse, LehrerId1) VALUES "
                            "(3, 5, '3a', 3, 1, 30), (8, 5, '4b', 4, 1, NULL), (9, 5, '0', 0, 0, NULL), (4, 6, '4a', 4, 1, NULL)"));
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht) VALUES (1, 'A', 'Eins', 'w'), (2, 'B', 'Zwei', 'm'), "
                            "(3, 'C', 'Drei', 'w'), (11, 'E', 'Eins', 'w')"));
        // Pupils 2 and 3 have no first entry year (0), so the tests can see it being filled in.
        // Pupil 1 already has one.
        exec(QStringLiteral("INSERT INTO schueler (id, ErstEinschulJahr) VALUES (1, 2022), (2, 0), (3, 0)"));
        exec(QStringLiteral("INSERT INTO verantwortlicher (id) VALUES (11)"));
        exec(QStringLiteral("INSERT INTO schuelerverantwortlicher (Id, SchuelerId, VerantwortlicherId) VALUES (500, 1, 11)"));
        // The end date of record 100, 2025-07-31, is the day on which the end date test expects
        // memberships to close.
        exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status, Jahrgangsstufe, EndDatum) VALUES "
                            "(100, 1, 3, 0, 3, '2025-07-31'), (101, 2, 9, 0, NULL, NULL)"));
    }
    TSchulgliederung& gliederung(int schuljahr, int id) { return schuljahre.gliederung(schuljahr, id); }
    // Returns the cached object, so repeated calls with the same Ids work on the same group and
    // see its unsaved changes. The Id must exist in that division, because the result of Find is
    // used unchecked.
    TGruppe& gruppe(int schuljahr, int sg, int id)
    {
        TGruppe& g = *gliederung(schuljahr, sg).Gruppen().Find(TtiOID(id));
        // Read only while still empty. Reading again after a move would not fit with the records
        // that have been added but not saved.
        if (g.Jahrgangsdaten().ObjectState() == posEmpty)
            g.Jahrgangsdaten().Read();
        return g;
    }
    // Record 100 of pupil 1, the only one in group 3a at the start of each test.
    TAktiveJahrgangsdaten& quelle() { return *gruppe(19, 5, 3).Jahrgangsdaten().GetItems(0); }
    int zahl(const QString& sql) { return scalar(sql).toInt(); }
    static int aktiv(const TKonferenzteilnahmenListe& l, qint64 person)
    {
        int n = 0;
        // Counts entries that are not marked as deleted and have a person. The person is tested
        // before its OID is used, since a membership may have none.
        for (int i = 0; i < l.Count(); ++i)
            n += !l.GetItems(i)->Deleted() && l.GetItems(i)->Person() && l.GetItems(i)->Person()->OID() == TtiOID(person) ? 1 : 0;
        return n;
    }
    // Owns each year, division and group used by a test. Clearing the map destroys them, so
    // references returned earlier by gruppe or gliederung must not be used after that.
    orvik::testing::Schuljahre schuljahre;
};

TEST_F(VersetzungTest, OptionsAreTheBitsOfTheirOrdinals)
{
    const TVersetzungsOptionen o = TVersetzungsOptionen::fromMask((1u << 6) | (1u << 27));
    EXPECT_TRUE(o.contains(voVersetzt));
    EXPECT_TRUE(o.contains(voJahrgangsstufeBeiKombiSetzen));
    EXPECT_FALSE(o.contains(voNichtVersetzt));
    // Goes the opposite way, from options to mask: ordinals 0 and 26 set the lowest bit and bit
    // 26.
    EXPECT_EQ(TVersetzungsOptionen({voBelegungenKursUebernehmen, voSonderPaedUebernehmen}).mask(), (1u << 0) | (1u << 26));
}

// The level of the new record is worked out from the source level 3, the status and whether the
// target lies in the same school year. The level of the target group does not decide it.
TEST_F(VersetzungTest, CombinedLevelFollowsStatusAndSchoolYear)
{
    struct Fall {
        int status;
        int schuljahr, sg, ziel;
        TVersetzungsOption option;
        int stufe;
    };
    // Into the next year, moving up gives 3 + 1 = 4, skipping 3 + 2 = 5, and repeating or stepping
    // back 3. Within the same year, skipping gives 4 and stepping back 2. The normal status sets
    // no level and leaves 0.
    const Fall faelle[] = {
        {jgdsVersetzung, 20, 6, 4, voVersetzt, 4},      {jgdsUeberspringen, 20, 6, 4, voVersetzt, 5},
        {jgdsUeberspringen, 19, 5, 8, voVersetzt, 4},   {jgdsWiederholung, 20, 6, 4, voNichtVersetzt, 3},
        {jgdsZuruecktreten, 19, 5, 8, voNichtVersetzt, 2}, {jgdsZuruecktreten, 20, 6, 4, voNichtVersetzt, 3},
        {jgdsNormal, 20, 6, 4, voNichtVersetzt, 0},
    };
    for (const Fall& f : faelle) {
        // The result is destroyed at the end of each pass and nothing is saved, so each case
        // starts from the same rows.
        std::unique_ptr<TAktiveJahrgangsdaten> neu(
            ErzeugeVersetzteJahrgangsdaten(quelle(), gruppe(f.schuljahr, f.sg, f.ziel), f.status, TVersetzungsOptionen(f.option)));
        EXPECT_EQ(neu->JahrgangsstufeKombi(), f.stufe) << "status " << f.status << " into group " << f.ziel;
        EXPECT_EQ(neu->ObjectState(), posCreate);
        // The move makes a second record for the same pupil instead of changing the Id or group of
        // record 100.
        EXPECT_NE(neu->OID(), TtiOID(100));
        EXPECT_EQ(neu->Schueler()->OID(), TtiOID(1));
    }
}

TEST_F(VersetzungTest, EnrolmentsGoAlongOnlyWithCoursesThatAllowAChange)
{
    // M1 forbids a change of group with GrWechsel 0 and E1 allows it with 1. The pupil is enrolled
    // in both.
    exec(QStringLiteral("INSERT INTO kurs (Id, SchulgliederungId, Bezeichnung, GrWechsel) VALUES (50, 5, 'M1', 0), (51, 5, 'E1', 1)"));
    exec(QStringLiteral("INSERT INTO belegung (Id, JahrgangsdatenId, KursId) VALUES (900, 100, 50), (901, 100, 51)"));
    TSchulgliederung& ziel = gliederung(20, 6);
    TGruppe& g4 = gruppe(20, 6, 4);
    // Called on the source group with its own records, the target group, the new status, the
    // options and a combined level, which is 0 here because it is not to be set.
    gruppe(19, 5, 3).Versetzung(gruppe(19, 5, 3).Jahrgangsdaten(), g4, jgdsVersetzung, {voBelegungenKursUebernehmen, voVersetzt}, 0);
    ASSERT_EQ(g4.Jahrgangsdaten().Count(), 1);
    TAktiveJahrgangsdaten& neu = *g4.Jahrgangsdaten().GetItems(0);
    ASSERT_EQ(neu.Belegungen().Count(), 1) << "M1 does not allow a group change";
    auto* b = dynamic_cast<TAktiveBelegung*>(neu.Belegungen().GetItems(0));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->Kurs(), nullptr);
    EXPECT_EQ(b->Kurs()->Bezeichnung(), QStringLiteral("E1"));
    // Compares the address of the owner, so a course still belonging to division 5 would fail even
    // with the same name.
    EXPECT_EQ(b->Kurs()->Owner(), &ziel.Kurse()) << "the course is copied into the target division";
    EXPECT_EQ(neu.JahrgangsstufeKombi(), 4);

    // Only the target division is saved. Its group, the new record, the copied course and the
    // enrolment must all be reached from there.
    TPersistenceManager::Instance().RunInTransaction([&] { ziel.Save(); });
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE SchuelerId = 1 AND GruppeId = 4")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM kurs WHERE SchulgliederungId = 6 AND Bezeichnung = 'E1'")), 1);
    // The join counts only enrolments whose course belongs to division 6. The old enrolment 901
    // still points to course 51 in division 5 and is not included.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM belegung b JOIN kurs k ON k.Id = b.KursId WHERE k.SchulgliederungId = 6")), 1);
}

TEST_F(VersetzungTest, EnrolmentsWithoutCourseBringTheSourcePresets)
{
    exec(QStringLiteral("INSERT INTO fach (Id, Bezeichnung) VALUES (31, 'Deutsch')"));
    exec(QStringLiteral("INSERT INTO fachvorgabe (Id, FachId, GruppeId) VALUES (95, 31, 3)"));
    exec(QStringLiteral("INSERT INTO kurs (Id, SchulgliederungId, Bezeichnung, GrWechsel) VALUES (51, 5, 'E1', 1)"));
    // The first enrolment names a subject and no course, the second a course and no subject, so
    // the option for enrolments without a course concerns only the first.
    exec(QStringLiteral("INSERT INTO belegung (Id, JahrgangsdatenId, KursId, FachId) VALUES (900, 100, NULL, 31), (901, 100, 51, NULL)"));
    TGruppe& g4 = gruppe(20, 6, 4);
    gruppe(19, 5, 3).Versetzung(gruppe(19, 5, 3).Jahrgangsdaten(), g4, jgdsVersetzung, {voBelegungenOhneKursUebernehmen}, 0);
    ASSERT_EQ(g4.Jahrgangsdaten().Count(), 1);
    const TBelegungenListe& b = g4.Jahrgangsdaten().GetItems(0)->Belegungen();
    int ohneKurs = 0;
    // Each entry must be a TAktiveBelegung, since the result of the cast is used directly.
    for (int i = 0; i < b.Count(); ++i)
        ohneKurs += !b.GetItems(i)->Deleted() && !dynamic_cast<const TAktiveBelegung*>(b.GetItems(i))->Kurs() ? 1 : 0;
    // A lower bound, because this count cannot tell the enrolment carried along from other entries
    // without a course in the target.
    EXPECT_GE(ohneKurs, 1) << "the enrolment without course goes along";
    // Group 4 has no presets of its own in the table, so the single one found comes from preset 95
    // of group 3.
    EXPECT_EQ(g4.FachVorgaben().Count(), 1) << "the target takes the source's presets";
}

TEST_F(VersetzungTest, AMoveWithinTheSameGroupEnds)
{
    TGruppe& g3 = gruppe(19, 5, 3);
    // Source and target share one list, so the move appends to the very list it works through. A
    // count of 2, record 100 and its successor, shows that the new record is not moved in turn.
    g3.Versetzung(g3.Jahrgangsdaten(), g3, jgdsWiederholung, {voZielGleicheGruppe}, 0);
    EXPECT_EQ(g3.Jahrgangsdaten().Count(), 2);
}

TEST_F(VersetzungTest, AGuardianAlreadyInTheTargetConferenceIsNotAddedTwice)
{
    // Guardian 11 already belongs to the conference of the target division, while pupil 1 belongs
    // only to that of the source. One move therefore meets both the skipped and the added case.
    exec(QStringLiteral("INSERT INTO gesamtkonferenz (Id, PersonId, SchulgliederungId, GruppeId) VALUES (60, 11, 5, 3), (61, 11, 6, NULL), "
                        "(62, 1, 5, 3)"));
    std::unique_ptr<TAktiveJahrgangsdaten> neu(ErzeugeVersetzteJahrgangsdaten(
        quelle(), gruppe(20, 6, 4), jgdsVersetzung,
        {voVerantwortlichenfunktionenUebernehmen, voVerantwortlichenGremien, voSchuelerfunktionenUebernehmen, voSchuelerGremien}));
    const TGesamtkonferenzTeilnahmenListe& l = gliederung(20, 6).Gesamtkonferenzteilnahmen();
    EXPECT_EQ(aktiv(l, 11), 1);
    EXPECT_EQ(aktiv(l, 1), 1) << "the transfer went on with the pupil";
    for (int i = 0; i < l.Count(); ++i)
        if (l.GetItems(i)->Person()->OID() == TtiOID(1)) {
            EXPECT_EQ(l.GetItems(i)->ObjectState(), posCreate);
            const auto* mg = dynamic_cast<const TKonferenzteilnahmeMitGruppe*>(l.GetItems(i));
            // The membership was held through group 3 and must now name the target group 4.
            EXPECT_EQ(mg->GruppeID()->OID(), TtiOID(4));
        }
}

TEST_F(VersetzungTest, WithinTheDivisionTheBoardMembershipOnlyChangesItsGroup)
{
    // The membership was gained through group 3. The move below goes to group 8 of the same
    // division, so the board itself stays the same.
    exec(QStringLiteral("INSERT INTO schulvorstand (Id, PersonId, SchulgliederungId, GruppeID) VALUES (63, 1, 5, 3)"));
    TSchulgliederung& sg = gliederung(19, 5);
    TGruppe& g8 = gruppe(19, 5, 8);
    gruppe(19, 5, 3).Versetzung(gruppe(19, 5, 3).Jahrgangsdaten(), g8, jgdsGruppenwechsel,
                                {voSchuelerfunktionenUebernehmen, voSchuelerGremien, voZielGleicheSchulgliederung}, 0);
    ASSERT_EQ(sg.Schulvorstandteilnahmen().Count(), 1);
    TPersistenceManager::Instance().RunInTransaction([&] { sg.Save(); });
    // Still one row, and the next check finds it under its old Id 63 with the new group: the
    // membership is changed, not copied.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM schulvorstand")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT GruppeID FROM schulvorstand WHERE Id = 63")), 8);
}

// Two kinds of membership behave differently here. The subject conference belongs to the division,
// so row 67 only changes its group; the class conference belongs to the group, so group 8 gets an
// entry with the same role 2.
TEST_F(VersetzungTest, AGuardiansSubjectConferenceAndClassConferenceFollowIntoTheDivisionsOtherGroup)
{
    exec(QStringLiteral("INSERT INTO fach (Id, Bezeichnung) VALUES (31, 'Deutsch')"));
    exec(QStringLiteral("INSERT INTO fachkonferenzteilnahme (Id, FachId, PersonId, SchulgliederungId, GruppeID) VALUES (67, 31, 11, 5, 3)"));
    exec(QStringLiteral("INSERT INTO klassenkonferenz (Id, PersonId, GruppeId, Funktion) VALUES (91, 11, 3, 2)"));
    TSchulgliederung& sg = gliederung(19, 5);
    TGruppe& g8 = gruppe(19, 5, 8);
    gruppe(19, 5, 3).Versetzung(gruppe(19, 5, 3).Jahrgangsdaten(), g8, jgdsGruppenwechsel,
                                {voVerantwortlichenfunktionenUebernehmen, voVerantwortlichenGremien, voZielGleicheSchulgliederung,
                                 voKlassenkonferenzteilnahmenVerantwortlicheUebernehmen},
                                0);
    TPersistenceManager::Instance().RunInTransaction([&] { sg.Save(); });
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM fachkonferenzteilnahme")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT GruppeID FROM fachkonferenzteilnahme WHERE Id = 67")), 8);
    // Looked up by person and group and not by Id, because the entry for group 8 is a new row.
    EXPECT_EQ(zahl(QStringLiteral("SELECT Funktion FROM klassenkonferenz WHERE PersonId = 11 AND GruppeId = 8")), 2);
}

TEST_F(VersetzungTest, AMembershipWithoutPersonStopsTheTransfer)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"INSERT INTO gesamtkonferenz (Id, PersonId, SchulgliederungId) VALUES (64, NULL, 5)",
         "Ein Teilnehmer wurde aus der Gesamtkonferenz des Schulgliederungs gelöscht."},
        {"INSERT INTO schulvorstand (Id, PersonId, SchulgliederungId) VALUES (65, NULL, 5)",
         "Ein Teilnehmer wurde aus dem Schulvorstand der Schulgliederung gelöscht."},
        {"INSERT INTO fachkonferenzteilnahme (Id, PersonId, SchulgliederungId) VALUES (66, NULL, 5)",
         "Ein Teilnehmer wurde aus der Fachkonferenz des Schulgliederungs gelöscht."},
    };
    for (const auto& [sql, meldung] : faelle) {
        // Removes the rows of the earlier cases, so that only the conference under test can raise
        // the error. The subject conference comes last and needs no such step.
        exec(QStringLiteral("DELETE FROM gesamtkonferenz"));
        exec(QStringLiteral("DELETE FROM schulvorstand"));
        exec(QString::fromUtf8(sql));
        // Drops the years loaded by the case before. Without this the cached lists would not show
        // the row just inserted.
        schuljahre.jahre.clear();
        try {
            // No option is set, so the error does not depend on whether memberships are to be
            // carried over.
            std::unique_ptr<TAktiveJahrgangsdaten> neu(ErzeugeVersetzteJahrgangsdaten(quelle(), gruppe(20, 6, 4), jgdsVersetzung, {}));
            ADD_FAILURE() << "no error for " << sql;
        } catch (const EModelError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(meldung));
        }
        // After the error the target group must not hold a half-finished record.
        EXPECT_EQ(gruppe(20, 6, 4).Jahrgangsdaten().Count(), 0);
    }
}

TEST_F(VersetzungTest, EndDatesCloseOnlyLaterOrOpenMemberships)
{
    // One membership ends before the record's end date of 2025-07-31, one after it, and one
    // belongs to pupil 3, who has no part in this record.
    exec(QStringLiteral("INSERT INTO gesamtkonferenz (Id, PersonId, SchulgliederungId, Bis) VALUES (70, 1, 5, '2025-03-01'), "
                        "(72, 11, 5, '2025-12-31'), (73, 3, 5, NULL)"));
    exec(QStringLiteral("INSERT INTO schulvorstand (Id, PersonId, SchulgliederungId, Bis) VALUES (74, 1, 5, NULL)"));
    exec(QStringLiteral("INSERT INTO elternschaft (Id, VerantwortlicherId, GruppeId) VALUES (80, 11, 3)"));
    TAktiveJahrgangsdaten& j = quelle();
    // The first call has the setting switched on but names the next school year as the target,
    // which must suppress it. It comes before the effective call, as the check for changes would
    // otherwise prove nothing.
    j.GesamtkonferenzEndDatumSetzen({voEndDatumBeiGremienSetzen, voZielNaechstesSchuljahr});
    EXPECT_FALSE(gliederung(19, 5).Gesamtkonferenzteilnahmen().Dirty()) << "not into the next school year";
    j.GesamtkonferenzEndDatumSetzen({voEndDatumBeiGremienSetzen});
    // The same kind of check for the board: here a target within the same division suppresses the
    // change.
    j.SchulvorstandEndDatumSetzen({voEndDatumBeiGremienSetzen, voZielGleicheSchulgliederung});
    EXPECT_FALSE(gliederung(19, 5).Schulvorstandteilnahmen().Dirty()) << "not within the division";
    j.SchulvorstandEndDatumSetzen({voEndDatumBeiGremienSetzen});
    j.GruppenelternschaftenEndDatumSetzen({voEndDatumBeiGremienSetzen});
    // One save of the division writes the memberships and also the parenthood, which hangs below
    // its group 3.
    TPersistenceManager::Instance().RunInTransaction([&] { gliederung(19, 5).Save(); });
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bis FROM gesamtkonferenz WHERE Id = 70")).toDate(), QDate(2025, 3, 1)) << "an earlier end stays";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bis FROM schulvorstand WHERE Id = 74")).toDate(), QDate(2025, 7, 31)) << "an open one closes";
    // Row 72 belongs to guardian 11, so the pupil's record also closes the memberships of the
    // guardians. Its later end of 2025-12-31 is brought forward.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bis FROM gesamtkonferenz WHERE Id = 72")).toDate(), QDate(2025, 7, 31));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Bis FROM gesamtkonferenz WHERE Id = 73")).isNull()) << "another pupil";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bis FROM elternschaft WHERE Id = 80")).toDate(), QDate(2025, 7, 31));
}

TEST_F(VersetzungTest, AMoveIntoANewGroupSetsItsDataAndTakesTheTeachers)
{
    TSchulgliederung& sg = gliederung(20, 6);
    // After the level 4 come five flags: all-day teaching, entry stage, integration, language
    // learning and combined class. Neighbouring flags have different values, so two swapped
    // arguments would show in the checks below.
    std::unique_ptr<TGruppe> neu(gruppe(19, 5, 3).Versetzung(gruppe(19, 5, 3).Jahrgangsdaten(), sg, QStringLiteral("4c"), jgdsVersetzung, 4,
                                                             true, false, true, false, true,
                                                             {voLehrkraftUebernehmen, voJahrgangsstufeBeiKombiSetzen}, 6));
    EXPECT_EQ(neu->Bezeichnung(), QStringLiteral("4c"));
    EXPECT_EQ(neu->Jahrgangsstufe(), 4);
    EXPECT_TRUE(neu->Ganztagsunterricht());
    EXPECT_FALSE(neu->Eingangsstufe());
    EXPECT_TRUE(neu->Integrationsklasse());
    EXPECT_FALSE(neu->Sprachlernklasse());
    EXPECT_TRUE(neu->Kombiklasse());
    // Teacher 30 is taken from the source group 3a because voLehrkraftUebernehmen is set.
    EXPECT_EQ(neu->Lehrer1Id(), TtiOID(30));
    EXPECT_EQ(neu->ObjectState(), posCreate);
    ASSERT_EQ(neu->Jahrgangsdaten().Count(), 1);
    // The last argument, 6, replaces the level that would follow from the source, because
    // voJahrgangsstufeBeiKombiSetzen is set.
    EXPECT_EQ(neu->Jahrgangsdaten().GetItems(0)->JahrgangsstufeKombi(), 6) << "set when asked";
    EXPECT_NE(sg.Gruppen().Find(neu->OID()), nullptr);
    TPersistenceManager::Instance().RunInTransaction([&] { sg.Save(); });
    // The division's list holds this group as well, as checked above, so the pointer is given up
    // without deleting the group.
    neu.release();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM gruppe WHERE SchulgliederungId = 6 AND Bezeichnung = '4c' AND LehrerId1 = 30")), 1);
    // Record 100 remains beside the new one, since a move keeps the pupil's earlier year.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE SchuelerId = 1")), 2);
}

TEST_F(VersetzungTest, ParenthoodsNeedsAndPresetsGoAlongWhenAsked)
{
    // Row 81 is a parenthood of group 3 alone, row 82 one of the division held through group 3,
    // and row 83 one of the division held through group 8. Only the first two concern this move.
    exec(QStringLiteral("INSERT INTO elternschaft (Id, VerantwortlicherId, GruppeId, SchulgliederungId, Von, Bis) VALUES "
                        "(81, 11, 3, NULL, '2024-09-01', '2025-07-31'), (82, 11, 3, 5, '2024-09-01', NULL), (83, 11, 8, 5, NULL, NULL)"));
    exec(QStringLiteral("INSERT INTO sonderpaed (Id, Bezeichnung) VALUES (5, 'Lernen')"));
    exec(QStringLiteral("INSERT INTO jgdsonderpaed (Id, JahrgangsdatenId, SonderpaedID) VALUES (910, 100, 5)"));
    exec(QStringLiteral("INSERT INTO fach (Id, Bezeichnung) VALUES (31, 'Deutsch')"));
    exec(QStringLiteral("INSERT INTO fachvorgabe (Id, FachId, GruppeId) VALUES (95, 31, 3)"));
    TSchulgliederung& sg = gliederung(20, 6);
    std::unique_ptr<TGruppe> neu(gruppe(19, 5, 3).Versetzung(
        gruppe(19, 5, 3).Jahrgangsdaten(), sg, QStringLiteral("4d"), jgdsVersetzung, 4, false, false, false, false, false,
        {voVerantwortlichenfunktionenUebernehmen, voElternschaftenUebernehmen, voSonderPaedUebernehmen, voFaechervorgabenInNeueGruppeUebernehmen},
        0));
    ASSERT_EQ(neu->Elternschaften().Count(), 1);
    // Row 81 has both dates, yet the new entry takes neither, because they belong to the old
    // group's year.
    EXPECT_FALSE(neu->Elternschaften().GetItems(0)->Von().isValid()) << "a new parenthood starts without dates";
    EXPECT_FALSE(neu->Elternschaften().GetItems(0)->Bis().isValid());
    // Comes from row 82. Row 83 was held through group 8 and stays behind, although it has the
    // same guardian and division.
    ASSERT_EQ(sg.Elternschaften().Count(), 1) << "only the school parenthood through the source group";
    // The link to the group is moved on to the new group and does not stay at group 3.
    EXPECT_EQ(sg.Elternschaften().GetItems(0)->GruppeID()->OID(), neu->OID());
    ASSERT_EQ(neu->FachVorgaben().Count(), 1);
    ASSERT_EQ(neu->Jahrgangsdaten().GetItems(0)->JGDSonderpaedListe().Count(), 1);
    TPersistenceManager::Instance().RunInTransaction([&] { sg.Save(); });
    neu.release();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM elternschaft WHERE VerantwortlicherId = 11 AND SchulgliederungId = 6")), 1);
    // Row 81 and its counterpart for the new group. The special need and the preset below are
    // counted in the same way: the source row and one copy each.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM elternschaft WHERE VerantwortlicherId = 11 AND SchulgliederungId IS NULL")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jgdsonderpaed WHERE SonderpaedID = 5")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM fachvorgabe WHERE FachId = 31")), 2);
}

TEST_F(VersetzungTest, LeavingGroupZeroGivesTheFirstEntryYear)
{
    // Sets the date of the change; its year is the one expected for the pupil's first entry.
    ApplicationData().GlobalWechseldatum = QDateTime(QDate(2025, 8, 1), QTime());
    // Written straight to the table, so the later save of the pupil can be checked for columns it
    // must leave alone.
    exec(QStringLiteral("UPDATE schueler SET Bemerkungen = 'liest gern' WHERE id = 2"));
    TGruppe& g4 = gruppe(20, 6, 4);
    // Group 9 is the one named "0". Pupil 2 has no first entry year so far and receives it on
    // leaving this group.
    gruppe(19, 5, 9).Versetzung(gruppe(19, 5, 9).Jahrgangsdaten(), g4, jgdsVersetzung, {}, 0);
    ASSERT_EQ(g4.Jahrgangsdaten().Count(), 1);
    EXPECT_EQ(g4.Jahrgangsdaten().GetItems(0)->Schueler()->ErstEinschulJahr(), 2025);
    // Only the group is saved, and the pupil's changed year has to reach the table through its new
    // record.
    TPersistenceManager::Instance().RunInTransaction([&] { g4.Save(); });
    EXPECT_EQ(zahl(QStringLiteral("SELECT ErstEinschulJahr FROM schueler WHERE id = 2")), 2025);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bemerkungen FROM schueler WHERE id = 2")).toString(), QStringLiteral("liest gern"))
        << "the rest of the pupil's row stays";
    EXPECT_EQ(scalar(QStringLiteral("SELECT Geschlecht FROM person WHERE id = 2")).toString(), QStringLiteral("m"));
}

TEST_F(VersetzungTest, AFailedSaveTakesBackTheClassConferenceSavedOnTheWay)
{
    exec(QStringLiteral("INSERT INTO klassenkonferenz (Id, PersonId, GruppeId, Funktion) VALUES (90, 1, 3, 1)"));
    TGruppe& g3 = gruppe(19, 5, 3);
    TGruppe& g4 = gruppe(20, 6, 4);
    g3.Klassenkonferenzteilnahmen().Read();
    // Changes the source group's entry in memory only. The test does not save this group itself,
    // so a stored date could come only from the move.
    g3.Klassenkonferenzteilnahmen().GetItems(0)->SetBis(QDateTime(QDate(2025, 7, 31), QTime()));
    // Moves, saves the target and then fails if asked to, so the error comes when both steps have
    // already written their rows.
    auto arbeit = [&](bool scheitern) {
        g3.Versetzung(g3.Jahrgangsdaten(), g4, jgdsVersetzung, {voKlassenkonferenzteilnahmenSchuelerUebernehmen}, 0);
        g4.Save();
        if (scheitern)
            throw EModelError(QStringLiteral("Speichern der Zielgruppe fehlgeschlagen."));
    };
    try {
        // RunInTransaction must pass the exception on after undoing the work, or the ADD_FAILURE
        // below is reached.
        TPersistenceManager::Instance().RunInTransaction([&] { arbeit(true); });
        ADD_FAILURE() << "no error";
    } catch (const EModelError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Speichern der Zielgruppe fehlgeschlagen."));
    }
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Bis FROM klassenkonferenz WHERE Id = 90")).isNull()) << "the halfway save is rolled back";
    // Only the fixture's records 100 and 101 are left, so the new record was undone together with
    // the class conference.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM klassenkonferenz")), 1);

    // The objects still carry the state of the failed move, so they are thrown away and read
    // again. This also ends g3 and g4, to which the lambda refers, hence the second run uses new
    // references and its own body.
    schuljahre.jahre.clear();
    TGruppe& q = gruppe(19, 5, 3);
    TGruppe& z = gruppe(20, 6, 4);
    TPersistenceManager::Instance().RunInTransaction([&] {
        q.Versetzung(q.Jahrgangsdaten(), z, jgdsVersetzung, {voKlassenkonferenzteilnahmenSchuelerUebernehmen}, 0);
        z.Save();
    });
    // The role 1 of row 90 is carried over to the entry in group 4.
    EXPECT_EQ(zahl(QStringLiteral("SELECT Funktion FROM klassenkonferenz WHERE PersonId = 1 AND GruppeId = 4")), 1) << "with its role";
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE GruppeId = 4")), 1);
}

TEST_F(VersetzungTest, DebugEntriesGoToTheModelLogger)
{
    // The guardian sits in both conferences, which makes the move write the entry about a
    // discarded membership that is checked last.
    exec(QStringLiteral("INSERT INTO gesamtkonferenz (Id, PersonId, SchulgliederungId, GruppeId) VALUES (60, 11, 5, 3), (61, 11, 6, NULL)"));
    QTemporaryDir dir;
    TAktiveJahrgangsdaten& q = quelle();
    // Read before the log goes to a file, because the expected lines are built from the pupil's
    // caption.
    q.Schueler()->Read();
    const QString logFile = ModellLogInDatei(dir.path());
    std::unique_ptr<TAktiveJahrgangsdaten> neu(
        ErzeugeVersetzteJahrgangsdaten(q, gruppe(20, 6, 4), jgdsVersetzung,
                                       {voSchuelerfunktionenUebernehmen, voVerantwortlichenfunktionenUebernehmen, voVerantwortlichenGremien}));
    // The log is taken off the file before it is opened for reading.
    configureSilentLogging();
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    const QString schueler = QLatin1Char('"') + q.Schueler()->Caption() + QLatin1Char('"');
    EXPECT_TRUE(text.contains(QStringLiteral("Versetzung: Jahrgangsdaten für Schüler ") + schueler + QStringLiteral(" erzeugt mit ID ") +
                              neu->OID().AsString() + QLatin1Char('.')))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Versetzung: Funktionen für Schüler ") + schueler + QStringLiteral(" übertragen.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Versetzung: Jahrgangsdaten für Schüler ") + schueler +
                              QStringLiteral(" der Gruppe \"4a\" hinzugefügt.")));
    // A pattern is used because the guardian's caption is left open: any text between the quotes
    // will do.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(
        "Versetzung: Gesamtkonferenzteilnahme für Verantwortlichen \"[^\"]*\" verworfen, weil der Verantwortliche bereits teilnimmt\\."))));
}

// Pupil 3 with external records repeated at levels 9 and 7 and a last
// normal record without level, admitted into 4a.
TEST_F(VersetzungTest, AdmissionCollectsRepeatedLevelsAndDropsTheRecordWithoutGroup)
{
    exec(QStringLiteral("INSERT INTO herkunft (Id, Kennzahl, Bezeichnung) VALUES (1, '20', 'Ausland'), (2, '15', 'Grundschule')"));
    // Level 9 was repeated before level 7, both by date and by Id, so the expected "7,9" shows
    // that the levels are sorted by number.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status, Jahrgangsstufe, EndDatum) VALUES "
                        "(300, 3, NULL, 6, 9, '2019-07-31'), (301, 3, NULL, 6, 7, '2020-07-31'), (302, 3, NULL, 0, 0, NULL)"));
    // Hangs on record 302, the one without a group, and must disappear together with it.
    exec(QStringLiteral("INSERT INTO belegung (Id, JahrgangsdatenId) VALUES (902, 302)"));
    // Filled by hand with the Id and Kennzahl of row 1 and not read from the table.
    THerkunft ausland;
    ausland.OID() = TtiOID(1);
    ausland.SetKennzahl(QStringLiteral("20"));
    TSchuelerListe liste;
    auto* s = new TSchueler;
    s->OID() = TtiOID(3);
    s->Read();
    liste.Add(s);
    TGruppe& g4 = gruppe(20, 6, 4);
    const QDateTime datum(QDate(2025, 9, 1), QTime());

    try {
        TPersistenceManager::Instance().RunInTransaction([&] {
            liste.Aufnahme(liste, g4, datum, &ausland, 0);
            // Thrown after the admission has returned but before any save of the group. What the
            // checks below find restored was therefore deleted by the admission itself.
            throw EModelError(QStringLiteral("abgebrochen"));
        });
        ADD_FAILURE() << "no error";
    } catch (const EModelError&) {
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE Id = 302")), 1) << "the deletion on the way is rolled back";
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM belegung WHERE Id = 902")), 1);

    // Years and pupil are both loaded anew, as the aborted admission has changed them in memory
    // while the table was set back.
    schuljahre.jahre.clear();
    TGruppe& ziel = gruppe(20, 6, 4);
    liste.Clear();
    auto* s2 = new TSchueler;
    s2->OID() = TtiOID(3);
    s2->Read();
    liste.Add(s2);
    TPersistenceManager::Instance().RunInTransaction([&] {
        liste.Aufnahme(liste, ziel, datum, &ausland, 0);
        ziel.Save();
    });
    ASSERT_EQ(ziel.Jahrgangsdaten().Count(), 1);
    const TSchueler& neu = *ziel.Jahrgangsdaten().GetItems(0)->Schueler();
    // The target level 4 is not added, since Kennzahl 20 lies outside the range from 11 to 18
    // shown in the next test.
    EXPECT_EQ(neu.Wiederholer(), QStringLiteral("7,9"));
    EXPECT_EQ(neu.ErstEinschulJahr(), 2025) << "from the admission date";
    EXPECT_EQ(ziel.Jahrgangsdaten().GetItems(0)->JahrgangsstufeKombi(), 4) << "the group's level in a combined class";
    // With the same work committed, the record without a group and its enrolment are gone for
    // good.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE Id = 302")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM belegung WHERE Id = 902")), 0);
    // The test saves only the group, so the pupil's list of levels and the origin are stored by
    // way of the new record.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wiederholer FROM schueler WHERE id = 3")).toString(), QStringLiteral("7,9"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT HerkunftId FROM schueler WHERE id = 3")), 1);
}

// Pupil 3 has no earlier records here, so the "1" among the repeated levels can only come from the
// target level together with Kennzahl 15.
TEST_F(VersetzungTest, AnOriginFromElevenToEighteenAddsTheTargetLevel)
{
    THerkunft gs;
    gs.OID() = TtiOID(2);
    gs.SetKennzahl(QStringLiteral("15"));
    TSchuelerListe liste;
    auto* s = new TSchueler;
    s->OID() = TtiOID(3);
    s->Read();
    liste.Add(s);
    TSchulgliederung& sg = gliederung(20, 6);
    std::unique_ptr<TGruppe> neu(liste.Aufnahme(liste, sg, QStringLiteral("1a"), 1, false, true, false, false, false,
                                                QDateTime(QDate(2025, 9, 1), QTime()), &gs, 2));
    ASSERT_EQ(neu->Jahrgangsdaten().Count(), 1);
    EXPECT_EQ(neu->Jahrgangsdaten().GetItems(0)->Schueler()->Wiederholer(), QStringLiteral("1"));
    // The requested level 2 is accepted because it is smaller than 1 + 2 = 3.
    EXPECT_EQ(neu->Jahrgangsdaten().GetItems(0)->JahrgangsstufeKombi(), 2) << "below the group's level + 2";
    EXPECT_TRUE(neu->Eingangsstufe());
    // Nothing is saved in this test; the pointer is released because the new group also hangs in
    // the division.
    neu.release();
}

} // namespace

} // namespace orvik::test
