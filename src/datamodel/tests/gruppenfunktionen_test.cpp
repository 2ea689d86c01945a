// A group's pupil counts and speaker checks, a division's pupils'
// functions and its copies, on the test server.
#include "kolvisfixture.h"
#include "schuljahre.h"

#include "datamodel/applicationdata.h"
#include "datamodel/gruppe.h"
#include "datamodel/gruppenliste.h"
#include "datamodel/kurseliste.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schulgliederungsliste.h"
#include "datamodel/schuljahr.h"
#include "datamodel/schueler.h"
#include "datamodel/visquery.h"

#include <random>

namespace orvik::test {

namespace {

// School years 2010/11 (id 19) and 2011/12 (id 20) with one division each
// (5 and 6) and a group 7b in each (3 and 4); pupils 1 to 4.
class GruppenfunktionenTest : public KolvisFixture {
protected:
    // The rows go in parents first, because later inserts name ids from earlier ones: school type
    // and years, then divisions, then groups, and persons before the pupils that share their ids.
    // Both groups get Klassenverbandart 0 and level 7, which one test overrides for itself. The
    // ASSERT on the login ends SetUp at once, and GoogleTest then skips the test body instead of
    // running it on an empty database.
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        exec(QStringLiteral("INSERT INTO schulform (Id, Bezeichnung, Kennzahl, Kuerzel) VALUES (2, 'Gymnasium', 15, 'GY')"));
        exec(QStringLiteral("INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (19, '2010/11', 0), (20, '2011/12', 1)"));
        exec(QStringLiteral("INSERT INTO schulgliederung (Id, SchulformId, SchuljahrId) VALUES (5, 2, 19), (6, 2, 20)"));
        exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung, Jahrgangsstufe, Klassenverbandart) VALUES "
                            "(3, 5, '7b', 7, 0), (4, 6, '7b', 7, 0)"));
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht) VALUES (1, 'A', 'Eins', 'w'), (2, 'B', 'Zwei', 'm'), "
                            "(3, 'C', 'Drei', 'w'), (4, 'D', 'Vier', 'm')"));
        exec(QStringLiteral("INSERT INTO schueler (id) VALUES (1), (2), (3), (4)"));
    }
    // Hands out a reference into schuljahre, so repeated calls in a test work on the fixture's own
    // objects and no caller has to free anything.
    TSchulgliederung& gliederung(int schuljahr, int id) { return schuljahre.gliederung(schuljahr, id); }
    // GoogleTest builds a new fixture object for each test, so divisions and lists loaded in one
    // test do not reach the next.
    orvik::testing::Schuljahre schuljahre;
};

TEST_F(GruppenfunktionenTest, CountsLeaveOutPupilsAwayToday)
{
    // Both dates are taken from the running day, so the events below stay on their side of the
    // boundary whenever the test runs.
    const QString heute = QDate::currentDate().toString(Qt::ISODate);
    const QString gestern = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    // Four records in group 4, three with Status 0 and one, pupil 4's, with Status 4. Pupil 4
    // therefore drops out by status alone and needs no event.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status) VALUES (11, 1, 4, 0), (12, 2, 4, 0), (13, 3, 4, 0), "
                        "(14, 4, 4, 4)"));
    // Pupil 1's exchange begins today and has no end, so the start day already counts as away and
    // a NULL end means still running. Pupil 2's exchange ended yesterday, so that pupil is present
    // again. Pupil 3 has no event.
    exec(QStringLiteral("INSERT INTO befristetervorgang (Id, Vorgang, Von, Bis, SchuelerId) VALUES (1, 'Schüleraustausch', ?, NULL, 1), "
                        "(2, 'Schüleraustausch', '2020-01-01', ?, 2)"),
         {heute, gestern});
    TGruppe& g = *gliederung(20, 6).Gruppen().Find(TtiOID(4));
    options->SetAbgaengerAusblenden(true);
    // The records are read before the statement counter is taken, so this read does not show up in
    // the difference below. The count of 4 also shows that the option leaves the list itself whole
    // and affects just the numbers derived from it.
    g.Jahrgangsdaten().ReadPK();
    ASSERT_EQ(g.Jahrgangsdaten().Count(), 4);
    // Only the difference is checked, so statements from SetUp and the inserts do not matter. With
    // one query per pupil the difference would be 4 instead of 1.
    const qint64 vorher = TVisQuery::StatementCount();
    // Pupils 2 and 3 remain: 1 is away and 4 has left. Pupil 2 is the one boy and pupil 3 the one
    // girl, which gives the two counts of 1 further down.
    EXPECT_EQ(g.AnzahlSchueler(), 2) << "away today and left are not counted";
    EXPECT_EQ(TVisQuery::StatementCount() - vorher, 1) << "one statement for the events of all pupils";
    EXPECT_EQ(g.AnzahlSchuelerMaennlich(), 1);
    EXPECT_EQ(g.AnzahlSchuelerWeiblich(), 1);
    // The same group object is asked again without a new read, so the count has to follow the
    // option at the time of the call. Without hiding, the absent pupil and the leaver are counted
    // too.
    options->SetAbgaengerAusblenden(false);
    EXPECT_EQ(g.AnzahlSchueler(), 4);
    // One of the four records has Status 4, which is not enough. The empty group 3 must give false
    // as well, although "all have left" would hold trivially for a group with no records.
    EXPECT_FALSE(g.SindAlleAbgegangen());
    EXPECT_FALSE(gliederung(19, 5).Gruppen().Find(TtiOID(3))->SindAlleAbgegangen()) << "a group without records";
}

// Compares the group's own count with a plain recount over sixty random pupils. A change to the
// rule for being away has to be made in both places, or the two numbers drift apart.
TEST_F(GruppenfunktionenTest, PrefetchedCountsEqualPupilByPupilReading)
{
    // The seed is fixed and the generator's output is laid down by the C++ standard, so each run
    // draws the same sequence. Adding or moving a draw changes the data that follows. The dates
    // shift with the current day, but their distance from it stays the same.
    std::mt19937 zufall(5611);
    const char* texte[] = {"Schüleraustausch", "Krankheit", "Auslandsjahr", "Beurlaubung"};
    // The ids begin at 100 to stay clear of the fixture's pupils 1 to 4, and the record ids p +
    // 1000 run from 1100 to 1159.
    for (int p = 100; p < 160; ++p) {
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht) VALUES (?, 'X', 'Y', ?)"),
             {p, zufall() % 2 ? QStringLiteral("m") : QStringLiteral("w")});
        exec(QStringLiteral("INSERT INTO schueler (id) VALUES (?)"), {p});
        // A draw divisible by five gives Status 4, so about one pupil in five counts as having
        // left.
        exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status) VALUES (?, ?, 4, ?)"),
             {p + 1000, p, int(zufall() % 5 == 0 ? 4 : 0)});
        // Zero to two events per pupil. The countdown value is also part of the event id: pupil
        // 100 can get 1001 and 1002, pupil 101 gets 1011 and 1012, so the ids cannot collide.
        for (unsigned e = zufall() % 3; e > 0; --e) {
            // The start lies between 10 days ago and 9 days ahead, and the event lasts 0 to 14
            // days more. A start of -10 with 14 days ends at +4 and covers today, a start of -10
            // with 5 days is over, and a start of +3 has not begun.
            const int ab = int(zufall() % 20) - 10;
            exec(QStringLiteral("INSERT INTO befristetervorgang (Id, Vorgang, Von, Bis, SchuelerId) VALUES (?, ?, ?, ?, ?)"),
                 {p * 10 + int(e), QString::fromUtf8(texte[zufall() % 4]), QDate::currentDate().addDays(ab).toString(Qt::ISODate),
                  QDate::currentDate().addDays(ab + int(zufall() % 15)).toString(Qt::ISODate), p});
        }
    }
    options->SetAbgaengerAusblenden(true);
    TGruppe& g = *gliederung(20, 6).Gruppen().Find(TtiOID(4));
    // Unlike in the test before, the records are not read here first, so the count has to work on
    // a group whose list the test has not touched.
    const int schnell = g.AnzahlSchueler();

    // The literal reading: every pupil's events by themselves.
    TGruppe einzeln;
    // A second object with the id of g, so that the recount does not use the lists g has filled.
    // Its id and clean state are set by hand, because it is not loaded through a division.
    einzeln.OID() = TtiOID(4);
    einzeln.SetObjectState(posClean);
    einzeln.Jahrgangsdaten().ReadPK();
    // One read per pupil, in contrast to the single statement the first test demands of
    // AnzahlSchueler.
    for (int i = 0; i < einzeln.Jahrgangsdaten().Count(); ++i)
        einzeln.Jahrgangsdaten().GetItems(i)->Schueler()->BefristeteVorgaenge().Read();
    int langsam = 0;
    for (int i = 0; i < einzeln.Jahrgangsdaten().Count(); ++i) {
        const TAktiveJahrgangsdaten* j = einzeln.Jahrgangsdaten().GetItems(i);
        const TBefristeteVorgaengeListe& l = j->Schueler()->BefristeteVorgaenge();
        // One matching event is enough, so the flag is only ever switched on inside the loop and
        // starts anew for each pupil.
        bool weg = false;
        for (int k = 0; k < l.Count(); ++k) {
            const TBefristeterVorgang* v = l.GetItems(k);
            const QString t = v->Vorgang().toUpper();
            // Both end days belong to the absence. Each event in this test has an end date, so the
            // open end needs no branch here. "Krankheit" matches none of the four words: a sick
            // pupil is still counted. "LERAUSTAUSCH" starts behind the umlaut, so the comparison
            // does not depend on how that letter is put into upper case.
            weg = weg || (v->Von().date() <= QDate::currentDate() && QDate::currentDate() <= v->Bis().date() &&
                          (t.contains(QStringLiteral("LERAUSTAUSCH")) || t.contains(QStringLiteral("AUSLAND")) ||
                           t.contains(QStringLiteral("ABWESENHEIT")) || t.contains(QStringLiteral("BEURLAUBUNG"))));
        }
        // The condition binds before the question mark, so 1 is added just for a pupil who is
        // present and has the normal status.
        langsam += !weg && j->Status() == jgdsNormal ? 1 : 0;
    }
    EXPECT_EQ(schnell, langsam);
    // The two bounds keep the equality meaningful: 0 or 60 on both sides would also agree, but
    // would show nothing about the filter.
    EXPECT_GT(schnell, 0);
    EXPECT_LT(schnell, 60);
}

TEST_F(GruppenfunktionenTest, TwoClassSpeakersFrom2011AndTheirSave)
{
    // The same two pupils are marked as speaker, value 1, in both years. The school year is then
    // the only thing that can explain a different result.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Klassensprecher) VALUES (21, 1, 3, 1), (22, 2, 3, 1), "
                        "(23, 1, 4, 1), (24, 2, 4, 1)"));
    // The flag tells whether an error is expected: 2010/11 still accepts two speakers, 2011/12
    // does not.
    for (const auto& [jahr, sg, gruppe, fehler] : {std::tuple{19, 5, 3, false}, std::tuple{20, 6, 4, true}}) {
        TGruppe& g = *gliederung(jahr, sg).Gruppen().Find(TtiOID(gruppe));
        // The speakers are read into their own list before the check. The change after the loop is
        // made in this list too.
        g.JGDSListeForKlassensprecher().Read();
        QString meldung;
        EXPECT_EQ(g.IsGruppenfunktionenValid(meldung), !fehler) << jahr;
        // The text is new in each round and has to stay empty for the valid group, so a message
        // without an error would be noticed.
        EXPECT_EQ(meldung, fehler ? QStringLiteral("Es kann nur einen Klassensprecher und Stellvertreter geben (OvSchG § 72 und 76).") : QString());
        TtiObjectErrors errors;
        // The group's general validation has to come to the same result as the special check, so
        // two speakers also make the group as a whole invalid.
        EXPECT_EQ(g.IsValid(errors), !fehler);
    }
    TGruppe& g = *gliederung(20, 6).Gruppen().Find(TtiOID(4));
    // One of the two becomes deputy, which makes the pair valid, and the save goes through. The
    // stored sum is 3: the untouched speaker gives 1, so the deputy is stored as 2.
    g.JGDSListeForKlassensprecher().GetItems(0)->SetKlassensprecher(jgkStellvertreter);
    EXPECT_TRUE(g.GruppenfunktionenSpeichern());
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Klassensprecher) FROM jahrgangsdaten WHERE GruppeId = 4")).toInt(), 3);
}

TEST_F(GruppenfunktionenTest, UpperLevelRepresentativesPerTwentyPupils)
{
    // The year and the kind of group are changed in the tables before the first call of
    // gliederung() in this test, so the objects are built from the new values.
    exec(QStringLiteral("UPDATE schuljahr SET Bezeichnung = '2017/18' WHERE Id = 20"));
    exec(QStringLiteral("UPDATE gruppe SET Klassenverbandart = 2, Jahrgangsstufe = 12 WHERE Id = 4"));
    // Two representatives among three pupils. One per twenty would be less than one here, yet the
    // message further down allows 1, so a small group keeps one representative.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Klassensprecher) VALUES (21, 1, 4, 1), (22, 2, 4, 1), (23, 3, 4, 0)"));
    TSchulgliederung& sg = gliederung(20, 6);
    TGruppe& g = *sg.Gruppen().Find(TtiOID(4));
    // The records come through the division here, not through the group's own speaker list as in
    // the test before.
    sg.ReadJGDListeForFunktionen();
    TtiObjectErrors errors;
    // This overload collects error objects instead of filling a text, which lets the test check
    // the property name as well as the message.
    EXPECT_FALSE(g.IsGruppenfunktionenValid(errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().PropName, QStringLiteral("Schülervertretung"));
    // The text is compared character by character, including the carriage returns and the two
    // blanks behind the allowed number.
    EXPECT_EQ(errors.first().ErrorMessage,
              QStringLiteral("Zu viele Schülervertreter. \rAktuelle Anzahl Vertreter 2. Erlaubt sind 1  bei 3 Schüler(innen).\rIn "
                             "Jahrgangstufen, die nicht im Klassenverband organisiert, sind 1 Vertreter je 20 Schüler(innen) erlaubt."));
}

TEST_F(GruppenfunktionenTest, PupilsSpeakersOfADivisionFrom2011)
{
    // Four marked pupils in each of the two groups, the fourth with Status 4. Three are left to
    // count in each year, one above the limit of two that applies from 2011/12.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Schuelersprecher, Status) VALUES "
                        "(21, 1, 3, 1, 0), (22, 2, 3, 1, 0), (23, 3, 3, 1, 0), (24, 4, 3, 1, 4), "
                        "(31, 1, 4, 1, 0), (32, 2, 4, 1, 0), (33, 3, 4, 1, 0), (34, 4, 4, 1, 4)"));
    TSchulgliederung& alt = gliederung(19, 5);
    alt.ReadJGDListeForFunktionen();
    TtiObjectErrors errors;
    // The error list is shared with the later check. The older division must add nothing to it, or
    // the size of 1 expected below would not hold.
    EXPECT_TRUE(alt.SchuelerfunktionenPruefen(errors)) << "2010/11";
    TSchulgliederung& neu = gliederung(20, 6);
    neu.ReadJGDListeForFunktionen();
    EXPECT_FALSE(neu.SchuelerfunktionenPruefen(errors));
    ASSERT_EQ(errors.size(), 1) << "the leaver does not count";
    EXPECT_EQ(errors.first().ErrorMessage,
              QStringLiteral("Ab Schuljahr 2011/2012: Anzahl Schüler mit Funktion \"Schülersprecher(in)\" : 3. Erlaubt ist/sind 2 Schüler."));
    EXPECT_FALSE(neu.SchulgliederungsfunktionenSpeichern()) << "nothing saved while invalid";
    // Marking the first record for deletion brings the counted speakers from three down to the
    // allowed two. The record keeps its place in the list for now, so index 1 is still the second
    // one.
    neu.JGDSListeForFunktionen().GetItems(0)->SetObjectState(posDelete);
    // Kept as a pointer because it is used again after the save, when the positions in the list
    // may have changed.
    TJGD* zweiter = neu.JGDSListeForFunktionen().GetItems(1);
    zweiter->SetKreisschuelerrat(jskrKreisschuelerrat);
    neu.Gruppen().Find(TtiOID(4))->Jahrgangsdaten().Read();
    EXPECT_TRUE(neu.SchulgliederungsfunktionenSpeichern());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kreisschuelerrat FROM jahrgangsdaten WHERE Id = ?"), {zweiter->OID().AsInteger()}).toInt(), 1);
    // A clean state after the save shows that the object knows it is written, so another save
    // would not see it as changed.
    EXPECT_EQ(zweiter->ObjectState(), posClean);
}

TEST_F(GruppenfunktionenTest, CopiesSkipOpenCoursesAndWhatIsThere)
{
    exec(QStringLiteral("INSERT INTO fach (Id, Bezeichnung) VALUES (30, 'Deutsch')"));
    // Course 50 belongs to the source division. Course 51 is open and has no division, so it
    // belongs to no year and must not be copied.
    exec(QStringLiteral("INSERT INTO kurs (Id, SchulgliederungId, Bezeichnung, FachId, Niveau, OffenerKurs) VALUES "
                        "(50, 5, 'D-GK1', 30, 0, 0), (51, NULL, 'AG offen', 30, 0, 1)"));
    exec(QStringLiteral("INSERT INTO lehrer (id) VALUES (1)"));
    // Persons 1 and 2 are both members, but only person 1 has a row in lehrer, so just membership
    // 40 may move on to another division.
    exec(QStringLiteral("INSERT INTO gesamtkonferenz (Id, PersonId, SchulgliederungId) VALUES (40, 1, 5), (41, 2, 5)"));
    TSchulgliederung& quelle = gliederung(19, 5);
    quelle.Kurse().Read();
    const int kurse = quelle.Kurse().Count();
    TSchulgliederung& vorhanden = gliederung(20, 6);
    TSchuljahr& ziel = *schuljahre.jahre[20];
    // The caller owns the returned copy, hence the unique_ptr. The set names the parts to take
    // along.
    std::unique_ptr<TSchulgliederung> kopie(quelle.KopieErzeugen(ziel, {skoKurse, skoGesamtkonferenz}));
    EXPECT_EQ(kopie->ObjectState(), posCreate);
    EXPECT_EQ(kopie->SchulformId(), TtiOID(2));
    // The open courses are counted from the list that was read, with the same two conditions the
    // copy has to apply: marked open and without a division. The expected number then does not
    // depend on whether the read brings them in.
    int offene = 0;
    for (int i = 0; i < quelle.Kurse().Count(); ++i)
        offene += quelle.Kurse().GetItems(i)->OffenerKurs() && !quelle.Kurse().GetItems(i)->Schulgliederung() ? 1 : 0;
    EXPECT_EQ(kopie->Kurse().Count(), kurse - offene);
    ASSERT_GT(kopie->Kurse().Count(), 0);
    // A copied course is a new object still to be inserted. With the old id 50 it would stand for
    // the source's course instead.
    EXPECT_EQ(kopie->Kurse().GetItems(0)->ObjectState(), posCreate);
    EXPECT_NE(kopie->Kurse().GetItems(0)->OID(), TtiOID(50));
    EXPECT_EQ(kopie->Gesamtkonferenzteilnahmen().Count(), 1) << "only the teacher's membership";

    // The target's courses are read first, so the append can compare with what is already there.
    vorhanden.Kurse().Read();
    quelle.AnhaengenAn(vorhanden, {skoKurse, skoGesamtkonferenz});
    const int nachErstem = vorhanden.Kurse().Count();
    // Repeating the append must change nothing. The number after the first call serves as the
    // yardstick, and the conference membership has to stay at one as well.
    quelle.AnhaengenAn(vorhanden, {skoKurse, skoGesamtkonferenz});
    EXPECT_EQ(vorhanden.Kurse().Count(), nachErstem) << "courses already there are skipped";
    EXPECT_EQ(vorhanden.Gesamtkonferenzteilnahmen().Count(), 1);
}

} // namespace

} // namespace orvik::test
