// Board and conference memberships: duplicates, roles, the list loads with
// their skipped rows, references and the two summaries.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/faecherliste.h"
#include "datamodel/gruppe.h"
#include "datamodel/gruppenliste.h"
#include "datamodel/konferenzteilnahmenliste.h"
#include "datamodel/konferenzteilnahmeref.h"
#include "datamodel/lehrer.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schule.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schulgliederungsliste.h"
#include "datamodel/schuljahr.h"
#include "datamodel/verantwortlicher.h"
#include "datamodel/jahrgangsdatenliste.h"
#include "datamodel/schueler.h"
#include "datamodel/schuelerverantwortlicher.h"
#include "datamodel/schuljahrliste.h"
#include "datamodel/visquery.h"
#include "platform/log/logger.h"

#include <QFile>
#include <QTemporaryDir>

namespace orvik::test {

namespace {

// Builds a membership whose person is a teacher with the given id. Values are set while the
// objects are in posLoading, and both end in posClean, so a test starts from an unmodified record.
// Each call creates new objects: two results for the same personId agree in the id, not in the
// address. The caller holds the result until a list takes it over.
template <class T>
T* teilnahme(int personId, const char* nachname)
{
    auto* k = new T;
    k->SetObjectState(posLoading);
    auto* l = new TLehrer;
    l->SetObjectState(posLoading);
    l->OID() = TtiOID(personId);
    l->SetNachname(QString::fromUtf8(nachname));
    l->SetRufname(QStringLiteral("Eva"));
    l->SetObjectState(posClean);
    k->SetPerson(l);
    k->SetObjectState(posClean);
    return k;
}

// Runs the same duplicate check over three kinds of list. The functions in the table create a
// fresh list and fresh memberships per kind, and the expected texts differ in the article and name
// of the board.
TEST(Konferenzteilnahme, DuplicatesRolesAndActivity)
{
    const struct {
        std::function<TKonferenzteilnahmenListe*()> liste;
        std::function<TKonferenzteilnahme*()> neu;
        QString meldung;
    } arten[] = {
        {[] { return new TGesamtkonferenzTeilnahmenListe; }, [] { return teilnahme<TGesamtkonferenzTeilnahme>(7, "Kamp"); },
         QStringLiteral("Die Person \"Kamp, Eva\" kann der Gesamtkonferenz nicht hinzugefügt werden, weil sie bereits daran teilnimmt.")},
        {[] { return new TSchulvorstandTeilnahmenListe; }, [] { return teilnahme<TSchulvorstandTeilnahme>(7, "Kamp"); },
         QStringLiteral("Die Person \"Kamp, Eva\" kann dem Schulvorstand nicht hinzugefügt werden, weil sie bereits daran teilnimmt.")},
        {[] { return new TKlassenkonferenzTeilnahmenListe; }, [] { return teilnahme<TKlassenkonferenzTeilnahme>(7, "Kamp"); },
         QStringLiteral("Die Person \"Kamp, Eva\" kann der Klassenkonferenz nicht hinzugefügt werden, weil sie bereits daran teilnimmt.")},
    };
    for (const auto& a : arten) {
        std::unique_ptr<TKonferenzteilnahmenListe> l(a.liste());
        TKonferenzteilnahme* erste = a.neu();
        l->Add(erste);
        // The second object sits in a unique_ptr because a refused Add leaves it with the caller;
        // release() hands it over further down, where the list accepts it.
        std::unique_ptr<TKonferenzteilnahme> zweite(a.neu());
        try {
            l->Add(zweite.get());
            ADD_FAILURE() << "a second membership was accepted";
        } catch (const EPersonBereitsInKonferenz& e) {
            EXPECT_EQ(e.message(), a.meldung);
            EXPECT_EQ(e.FPersonName, QStringLiteral("Kamp, Eva"));
        }
        // A membership marked posDelete no longer blocks its person, yet it stays in the list, so
        // the count afterwards is 2 and not 1.
        erste->SetObjectState(posDelete);
        EXPECT_NO_THROW(l->Add(zweite.release())) << "after the first is marked deleted";
        EXPECT_EQ(l->Count(), 2);
    }

    TKlassenkonferenzTeilnahme k;
    k.SetObjectState(posClean);
    EXPECT_EQ(fehlerVon([&] { k.SetFunktion(5); }),
              QStringLiteral("Der Wert 5 liegt außerhalb des gültigen Bereichs für die Funktion in einer Teilnehmerliste."));
    k.SetFunktion(efVorsitzender);
    // Moves one membership through three periods: start tomorrow, start ten days ago with an open
    // end, and end yesterday. The dates are relative to now, so the result does not depend on the
    // day of the run.
    k.SetVon(QDateTime::currentDateTime().addDays(1));
    EXPECT_FALSE(k.Aktiv());
    k.SetVon(QDateTime::currentDateTime().addDays(-10));
    EXPECT_TRUE(k.Aktiv());
    k.SetBis(QDateTime::currentDateTime().addDays(-1));
    EXPECT_FALSE(k.Aktiv());
}

// Division 5 of school year 20 with group 3 "7b"; teacher 10, guardian 11,
// pupil 12, person 13 of no kind; subjects German 30 and Maths 31.
class KonferenzDbTest : public KolvisFixture {
protected:
    // Rows go in from parent to child, and persons before the tables that give them a kind. A
    // teacher, guardian or pupil row reuses the id of its person row; 13 gets none of them so that
    // a test can provoke the error for such a person.
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        exec(QStringLiteral("INSERT INTO schule (Id, Name) VALUES (1, 'Gymnasium Nord')"));
        exec(QStringLiteral("INSERT INTO schulform (Id, Bezeichnung, Kennzahl, Kuerzel) VALUES (2, 'Gymnasium', 15, 'GY')"));
        exec(QStringLiteral("INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (20, '2025/26', 1)"));
        exec(QStringLiteral("INSERT INTO schulgliederung (Id, SchulformId, SchuljahrId) VALUES (5, 2, 20)"));
        exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung, Jahrgangsstufe) VALUES (3, 5, '7b', 7)"));
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Vornamen, Geschlecht) VALUES (10, 'Eva', 'Kamp', 'Eva Maria', 'w'), "
                            "(11, 'Olaf', 'Berg', 'Olaf', 'm'), (12, 'Ida', 'Berg', 'Ida', 'w'), (13, 'Nie', 'Mand', 'Nie', 'd')"));
        exec(QStringLiteral("INSERT INTO lehrer (id) VALUES (10)"));
        exec(QStringLiteral("INSERT INTO verantwortlicher (id) VALUES (11)"));
        exec(QStringLiteral("INSERT INTO schueler (id) VALUES (12)"));
        exec(QStringLiteral("INSERT INTO fach (Id, Bezeichnung) VALUES (30, 'Deutsch'), (31, 'Mathematik')"));
    }
    // Reads the school year and its divisions at the first call and returns the same division
    // object afterwards. The tree belongs to sj, so the reference holds as long as the fixture
    // keeps sj. Boards are not loaded here: a test reads them itself and can still insert their
    // rows after this call.
    TSchulgliederung& gliederung()
    {
        if (!sj) {
            sj = std::make_unique<TSchuljahr>();
            sj->OID() = TtiOID(20);
            sj->Read();
            sj->Schulgliederungen().Read();
        }
        return *sj->Schulgliederungen().Find(TtiOID(5));
    }
    std::unique_ptr<TSchuljahr> sj;
};

TEST_F(KonferenzDbTest, ListLoadsSkipDuplicatesAndKeepRowsWithoutPerson)
{
    // Rows 40 and 41 put teacher 10 into the same conference twice, with different group and role;
    // 42 has no person and 43 is a guardian. Loading keeps 40, 42 and 43.
    exec(QStringLiteral("INSERT INTO gesamtkonferenz (Id, PersonId, SchulgliederungId, GruppeId, Funktion) VALUES "
                        "(40, 10, 5, 3, 2), (41, 10, 5, NULL, 0), (42, NULL, 5, NULL, 0), (43, 11, 5, 3, 1)"));
    exec(QStringLiteral("INSERT INTO fachkonferenzteilnahme (Id, PersonId, SchulgliederungId, FachId) VALUES (50, 10, 5, 30), (51, 10, 5, 30), "
                        "(52, 10, 5, 31)"));
    TSchulgliederung& sg = gliederung();
    EXPECT_EQ(sg.Gesamtkonferenzteilnahmen().ObjectState(), posEmpty) << "a division read leaves its boards";
    TGesamtkonferenzTeilnahmenListe& g = sg.Gesamtkonferenzteilnahmen();
    g.Read();
    ASSERT_EQ(g.Count(), 3) << "the duplicate row is skipped";
    const auto* erste = static_cast<TGesamtkonferenzTeilnahme*>(g.Find(TtiOID(40)));
    ASSERT_NE(erste, nullptr);
    EXPECT_EQ(erste->GruppeID()->OID(), TtiOID(3)) << "the first keeps its own group";
    EXPECT_EQ(erste->Funktion(), efVorsitzender);
    // The class of the person object matches the table that holds the id: lehrer for 10,
    // verantwortlicher for 11. Choosing it does not load the person, whose state is still
    // posEmpty.
    EXPECT_NE(dynamic_cast<TLehrer*>(erste->Person()), nullptr);
    EXPECT_EQ(erste->Person()->ObjectState(), posEmpty) << "the person is read when first needed";
    EXPECT_EQ(g.Find(TtiOID(42))->Person(), nullptr);
    EXPECT_NE(dynamic_cast<TVerantwortlicher*>(g.Find(TtiOID(43))->Person()), nullptr);
    EXPECT_EQ(erste->ZuordnungsEbene(), &sg);

    // The statement counter is compared because an unchanged Count() alone would not show whether
    // the second Read() went to the database.
    const qint64 vorher = TVisQuery::StatementCount();
    g.Read();
    EXPECT_EQ(TVisQuery::StatementCount(), vorher) << "a loaded list runs nothing";

    // Unlike the general conference, this list does not drop repeated rows while loading: 50 and
    // 51 agree in person, division and subject and still count, and 52 makes three.
    TFachkonferenzteilnahmenListe& f = sg.Fachkonferenzteilnahmen();
    f.Read();
    EXPECT_EQ(f.Count(), 3) << "two rows of one person and subject both load";

    // Person 13 has a row in person but none in the tables that decide the kind, and the read
    // fails on it. The row can be added this late because the board list has not been read yet.
    exec(QStringLiteral("INSERT INTO schulvorstand (Id, PersonId, SchulgliederungId) VALUES (60, 13, 5)"));
    EXPECT_EQ(fehlerVon([&] { sg.Schulvorstandteilnahmen().Read(); }),
              QStringLiteral("Der Teilnehmer einer Konferenz mit der Id 13 ist nicht mehr vorhanden."));
}

TEST_F(KonferenzDbTest, SubjectConferencesAddPersonsAndSaveWithTheirColumns)
{
    TSchulgliederung& sg = gliederung();
    TFachkonferenzteilnahmenListe& f = sg.Fachkonferenzteilnahmen();
    TLehrer lehrer;
    lehrer.OID() = TtiOID(10);
    lehrer.Read();
    TFachRef deutsch;
    deutsch.SetFachId(TtiOID(30));
    TFachRef mathe;
    mathe.SetFachId(TtiOID(31));
    sg.Gruppen().Read();
    TGruppe* g = sg.Gruppen().Find(TtiOID(3));
    ASSERT_NE(g, nullptr);
    // The subject list is read so that Find() further down can supply Maths; the two references
    // above carry just an id.
    ApplicationData().Schule()->Faecher().Read();
    f.AddPerson(lehrer, deutsch, g);
    f.AddPerson(lehrer, mathe, nullptr);
    // Person and subject together decide about a duplicate: Maths was accepted for the same
    // teacher, while German is refused even though no group is given this time.
    EXPECT_EQ(fehlerVon([&] { f.AddPerson(lehrer, deutsch, nullptr); }),
              QStringLiteral("Die Person \"Kamp, Eva\" kann der Konferenz für das Fach \"Deutsch\" nicht hinzugefügt werden, weil sie bereits "
                             "daran teilnimmt."));
    EXPECT_EQ(f.Count(), 2);
    EXPECT_TRUE(f.NimmtTeil(&lehrer, ApplicationData().Schule()->Faecher().Find(TtiOID(31))));
    f.Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM fachkonferenzteilnahme WHERE PersonId = 10 AND SchulgliederungId = 5")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GruppeID FROM fachkonferenzteilnahme WHERE FachId = 30")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM person WHERE Id = 10")).toInt(), 1) << "the copy of the person is not written";

    // The removal reaches the table with the next Save(); the Maths row remains.
    f.RemovePerson(&lehrer, deutsch);
    f.Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM fachkonferenzteilnahme WHERE PersonId = 10")).toInt(), 1);
}

TEST_F(KonferenzDbTest, ReferencesOfPersonsAndSubjectsAndDeletingThroughThem)
{
    exec(QStringLiteral("INSERT INTO gesamtkonferenz (Id, PersonId, SchulgliederungId) VALUES (40, 11, 5)"));
    exec(QStringLiteral("INSERT INTO klassenkonferenz (Id, PersonId, GruppeId) VALUES (70, 11, 3)"));
    exec(QStringLiteral("INSERT INTO fachkonferenzteilnahme (Id, PersonId, SchulgliederungId, FachId) VALUES (50, 11, 5, 31)"));
    // This guardian is not read from the database: an id and posClean are enough for its reference
    // lists to load.
    TVerantwortlicher v;
    v.OID() = TtiOID(11);
    v.SetObjectState(posClean);
    v.GesamtkonferenzteilnahmeReferenzen().Read();
    ASSERT_EQ(v.GesamtkonferenzteilnahmeReferenzen().Count(), 1);
    EXPECT_EQ(v.GesamtkonferenzteilnahmeReferenzen().GetItems(0)->ZugehoerigkeitsEbeneBezeichnung, QStringLiteral("2025/26"));
    v.KlassenkonferenzteilnahmeReferenzen().Read();
    EXPECT_EQ(v.KlassenkonferenzteilnahmeReferenzen().GetItems(0)->ZugehoerigkeitsEbeneBezeichnung, QStringLiteral("7b"));
    v.FachkonferenzteilnahmeReferenzen().Read();
    EXPECT_EQ(v.FachkonferenzteilnahmeReferenzen().GetItems(0)->FachBezeichnung, QStringLiteral("Mathematik"));

    // Deleting through the reference removes the membership row itself, not just the entry in the
    // guardian's view.
    v.GesamtkonferenzteilnahmeReferenzen().GetItems(0)->SetDeleted(true);
    v.GesamtkonferenzteilnahmeReferenzen().Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM gesamtkonferenz WHERE Id = 40")).toInt(), 0);

    TFach* mathe = ApplicationData().Schule()->Faecher().Find(TtiOID(31));
    // Find() answers null while the subject list holds no such entry, so the list is read and
    // searched again.
    if (!mathe) {
        ApplicationData().Schule()->Faecher().Read();
        mathe = ApplicationData().Schule()->Faecher().Find(TtiOID(31));
    }
    ASSERT_NE(mathe, nullptr);
    mathe->FachkonferenzTeilnehmerRef().Read();
    ASSERT_EQ(mathe->FachkonferenzTeilnehmerRef().Count(), 1);
    EXPECT_EQ(mathe->FachkonferenzTeilnehmerRef().GetItems(0)->Schulgliederung, QStringLiteral("GY"));
    EXPECT_EQ(mathe->FachkonferenzTeilnehmerRef().GetItems(0)->Nachname, QStringLiteral("Berg"));
}

TEST_F(KonferenzDbTest, SummariesOfAPupilAndOfAGuardian)
{
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId) VALUES (90, 12, 3)"));
    exec(QStringLiteral("INSERT INTO klassenkonferenz (Id, PersonId, GruppeId, Funktion) VALUES (70, 12, 3, 0), (71, 11, 3, 1)"));
    exec(QStringLiteral("INSERT INTO schulvorstand (Id, PersonId, SchulgliederungId, Funktion) VALUES (60, 12, 5, 0), (61, 11, 5, 2)"));
    exec(QStringLiteral("INSERT INTO fachkonferenzteilnahme (Id, PersonId, SchulgliederungId, FachId) VALUES (50, 12, 5, 31), (51, 11, 5, 30)"));
    // Row 80 ties the guardian to group 3, row 81 to division 5 with the city flag set. The
    // summaries are given just a person and a group, so the rows that carry a division and no
    // group show that the group's division is covered as well.
    exec(QStringLiteral("INSERT INTO elternschaft (Id, VerantwortlicherId, GruppeId, SchulgliederungId, Funktion) VALUES (80, 11, 3, NULL, 3)"));
    exec(QStringLiteral("INSERT INTO elternschaft (Id, VerantwortlicherId, GruppeId, SchulgliederungId, Funktion, Stadtelternrat) VALUES "
                        "(81, 11, NULL, 5, 1, 1)"));
    // For a pupil the summary answers yes or no per board instead of giving the role. This test
    // has no general conference row, which gives false here and efKeine for the guardian.
    TSchuelerKonferenzteilnahmen s(TtiOID(12), TtiOID(3));
    EXPECT_EQ(s.Gruppe()->Bezeichnung(), QStringLiteral("7b"));
    s.Read();
    EXPECT_TRUE(s.Klassenkonferenz);
    EXPECT_FALSE(s.Gesamtkonferenz);
    EXPECT_TRUE(s.Schulvorstand);
    ASSERT_EQ(s.Fachkonferenz().Count(), 1);
    EXPECT_EQ(s.Fachkonferenz().GetItems(0)->Bezeichnung, QStringLiteral("Mathematik"));

    TVerantwortlicheKonferenzteilnahmen v(TtiOID(11), TtiOID(3));
    v.Read();
    // The roles come from separate rows: 3 in elternschaft 80 becomes efBeisitzer, 1 in
    // klassenkonferenz 71 and elternschaft 81 becomes efStellV, and 2 in schulvorstand 61 becomes
    // efVorsitzender.
    EXPECT_EQ(v.Klassenelternschaft, efBeisitzer);
    EXPECT_EQ(v.Klassenkonferenz, efStellV);
    EXPECT_EQ(v.Schulvorstand, efVorsitzender);
    EXPECT_EQ(v.Schulelternschaft, efStellV);
    EXPECT_EQ(v.Gesamtkonferenz, efKeine);
    EXPECT_TRUE(v.Stadtelternrat);
    EXPECT_FALSE(v.Kreiselternrat);
    ASSERT_EQ(v.Fachkonferenz().Count(), 1);
    EXPECT_EQ(v.Fachkonferenz().GetItems(0)->FachId(), TtiOID(30));
}

// Checks that saving one object also corrects other objects for the same rows. The cached tree is
// loaded down to the membership and a second copy of the pupil; then a separate pupil object is
// changed and saved, and the tree is inspected without a new read.
TEST_F(KonferenzDbTest, APupilsSaveUpdatesTheCachedSchoolYearTree)
{
    exec(QStringLiteral("INSERT INTO gesamtkonferenz (Id, PersonId, SchulgliederungId) VALUES (40, 11, 5)"));
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId) VALUES (90, 12, 3)"));
    exec(QStringLiteral("INSERT INTO fachkonferenzteilnahme (Id, PersonId, SchulgliederungId, FachId) VALUES (50, 10, 5, 31)"));
    // Declared before the QFile further down, so that the file is closed before the directory is
    // removed at the end of the test.
    QTemporaryDir dir;

    // The cached tree: school year 20, its division with the general
    // conference and group 7b with a copy of pupil 12.
    TSchuljahrListe& baum = *ApplicationData().SchuljahrListe();
    baum.Read();
    TSchuljahr* sj = baum.Find(TtiOID(20));
    ASSERT_NE(sj, nullptr);
    sj->Schulgliederungen().Read();
    TSchulgliederung* sg = sj->Schulgliederungen().Find(TtiOID(5));
    sg->Gesamtkonferenzteilnahmen().Read();
    sg->Gruppen().Read();
    TAktiveJahrgangsdatenListe& jgd = sg->Gruppen().Find(TtiOID(3))->Jahrgangsdaten();
    jgd.Read();
    TSchueler* kopie = jgd.GetItems(0)->Schueler();
    kopie->Read();

    TSchueler s;
    s.OID() = TtiOID(12);
    s.Read();
    s.SetBerufswunsch(QStringLiteral("Tischlerin"));
    auto* link = new TSchuelerVerantwortlicher;
    link->SetObjectState(posClean);
    auto* v = new TVerantwortlicher;
    v->OID() = TtiOID(11);
    v->SetObjectState(posClean);
    // The references are loaded while the guardian is still posClean; after that one is marked
    // posDelete and the guardian posDeleted. The pupil's Save() has to reach this pending deletion
    // through the link, although the guardian already counts as deleted.
    v->GesamtkonferenzteilnahmeReferenzen().Read();
    ASSERT_EQ(v->GesamtkonferenzteilnahmeReferenzen().Count(), 1);
    v->GesamtkonferenzteilnahmeReferenzen().GetItems(0)->SetObjectState(posDelete);
    v->SetObjectState(posDeleted);
    link->SetVerantwortlicher(v);
    s.Verantwortliche().Add(link);

    const QString logFile = ModellLogInDatei(dir.path());
    s.Save();
    configureSilentLogging();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM gesamtkonferenz WHERE Id = 40")).toInt(), 0);
    // The entry can still be found in the cached list: the save changes its state and does not
    // take it out.
    EXPECT_EQ(sg->Gesamtkonferenzteilnahmen().Find(TtiOID(40))->ObjectState(), posDeleted) << "the cached membership shows as deleted";
    EXPECT_EQ(kopie->Berufswunsch(), QStringLiteral("Tischlerin")) << "the cached copy takes the saved values";
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Weitere Schuelerref. nach Speichern: 12, Parent: TAktiveJahrgangsdaten[90]")));

    // A subject's save does the same for its deleted references.
    sg->Fachkonferenzteilnahmen().Read();
    // The subject conferences were loaded just above so that the tree holds entry 50 before the
    // save. The deletion is then marked on the subject's own reference, which is a different
    // object.
    ApplicationData().Schule()->Faecher().Read();
    TFach* mathe = ApplicationData().Schule()->Faecher().Find(TtiOID(31));
    ASSERT_NE(mathe, nullptr);
    mathe->FachkonferenzTeilnehmerRef().Read();
    ASSERT_EQ(mathe->FachkonferenzTeilnehmerRef().Count(), 1);
    mathe->FachkonferenzTeilnehmerRef().GetItems(0)->SetObjectState(posDelete);
    mathe->Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM fachkonferenzteilnahme WHERE Id = 50")).toInt(), 0);
    EXPECT_EQ(sg->Fachkonferenzteilnahmen().Find(TtiOID(50))->ObjectState(), posDeleted);
}

} // namespace

} // namespace orvik::test
