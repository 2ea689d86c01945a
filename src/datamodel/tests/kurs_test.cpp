// Courses of a division: half-years, captions, comparison, levels; the
// division's list with the open courses of its school year, the pupils and
// counts read on demand, saving and the stopped walk.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/faecherliste.h"
#include "datamodel/gruppenliste.h"
#include "datamodel/kurseliste.h"
#include "datamodel/lehrerliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schule.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schulgliederungsliste.h"
#include "datamodel/schuljahr.h"

namespace orvik::test {

namespace {

// A course that takes values without asking for an identifier.
struct LoserKurs : TKurs {
    LoserKurs() { SetObjectState(posLoading); }
};

TEST(Kurs, HalfYearsCaptionsComparisonAndLevels)
{
    // The first three columns follow the call order: Bis, Von, then Bis again. The results stay
    // between 1 and 2 with Von not above Bis: a new Bis of 0 ends as 1, one of 5 ends as 2, and a
    // Von of 2 set after a Bis of 1 ends as 1..1.
    const struct {
        int bis, von, neuBis;
        int erwVon, erwBis;
    } halbjahre[] = {{1, 2, 1, 1, 1}, {2, 1, 0, 1, 1}, {2, 1, 5, 1, 2}, {2, 2, 2, 2, 2}};
    for (const auto& c : halbjahre) {
        LoserKurs k;
        k.SetBis(c.bis);
        k.SetVon(c.von);
        k.SetBis(c.neuBis);
        EXPECT_EQ(QString("%1..%2").arg(k.Von()).arg(k.Bis()), QString("%1..%2").arg(c.erwVon).arg(c.erwBis)) << c.von << c.neuBis;
    }

    // The columns are named in the fixed order Kursart, Kursniveau, Fremdsprachentyp; the last row
    // hands them over in another order to show it. One column takes the singular sentence with a
    // full stop, two or three take the plural without one, and an empty set gives no text.
    const struct {
        TUpdateSchuelerBelegungSpalten spalten;
        const char* text;
    } uebernahmen[] = {
        {{}, ""},
        {{usbsNiveau}, "Kursniveau wird beim Speichern in die Belegungen übernommen."},
        {{usbsArt, usbsTyp}, "Kursart,Fremdsprachentyp werden beim Speichern in die Belegungen übernommen"},
        {{usbsTyp, usbsNiveau, usbsArt}, "Kursart,Kursniveau,Fremdsprachentyp werden beim Speichern in die Belegungen übernommen"},
    };
    for (const auto& c : uebernahmen) {
        LoserKurs k;
        k.NiveauArtTypInBelegungen = c.spalten;
        EXPECT_EQ(k.NiveauArtTypBezeichnung(), QString::fromUtf8(c.text));
    }

    LoserKurs k;
    k.SetBezeichnung(QStringLiteral("Ma-LK"));
    EXPECT_EQ(k.Caption(), QStringLiteral("Ma-LK"));
    k.SetWochentag(wtDi);
    EXPECT_EQ(k.Caption(), QStringLiteral("Ma-LK [Di]"));
    EXPECT_EQ(k.NiveauBezeichnungKurz(), QStringLiteral("-")) << "a new course is undetermined";

    // Comparing names ignores case for ASCII letters but not for umlauts, and a trailing space
    // counts as a difference.
    const struct {
        const char* a;
        const char* b;
        bool gleich;
    } vergleiche[] = {{"Ma-LK", "MA-lk", true}, {"Äa", "äa", false}, {"Ma", "Ma ", false}};
    for (const auto& c : vergleiche) {
        LoserKurs x, y;
        x.SetBezeichnung(QString::fromUtf8(c.a));
        y.SetBezeichnung(QString::fromUtf8(c.b));
        EXPECT_EQ(x.IstGleich(y), c.gleich) << c.a << " / " << c.b;
        // The first pair has equal names, so there the differing Art alone makes the courses
        // unequal.
        y.SetArt(baWahlfrei);
        EXPECT_FALSE(x.IstGleich(y));
    }

    EXPECT_EQ(fehlerVon([&] { k.SetNiveau(6); }),
              QStringLiteral("Der Wert 6 liegt außerhalb des gültigen Bereichs für das Niveau eines Kurses."));
    EXPECT_EQ(fehlerVon([&] { k.SetTypID(6); }),
              QStringLiteral("Der Wert 6 liegt außerhalb des gültigen Bereichs für den Typen einer Fremdsprache."));
    // With neu = true the basic and raised levels become G and E courses, and false goes the other
    // way. The two directions are not exact opposites: knZKurs is left alone by true but becomes
    // knErhoeht with false.
    const struct {
        TKursNiveau von;
        bool neu;
        TKursNiveau nach;
    } niveaus[] = {{knGrundlegend, true, knGKurs}, {knErhoeht, true, knEKurs}, {knZKurs, true, knZKurs},  {knGKurs, false, knGrundlegend},
                   {knZKurs, false, knErhoeht},    {knUnbestimmt, false, knUnbestimmt}};
    for (const auto& c : niveaus) {
        k.SetNiveau(c.von);
        k.ConvertNiveau(c.neu);
        EXPECT_EQ(k.Niveau(), c.nach) << int(c.von) << c.neu;
    }

    // The missing name and the missing subject are joined into one entry, which is why the list
    // has size 1.
    TtiObjectErrors errors;
    LoserKurs leer;
    leer.IsValid(errors);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].ErrorMessage, QStringLiteral("Kurs: Bezeichnung und Fach wurden nicht angegeben."));
}

class KursTest : public KolvisFixture {
protected:
    // Builds the same small school for each test and ends with a full read of the divisions of
    // year 10. That read loads the courses too, so their rows must be in place before it. Hiding
    // is switched off first, because otherwise the pupil who is away would be missing from the
    // counts.
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        options->SetAbgaengerAusblenden(false);
        exec(QStringLiteral("INSERT INTO schule (Id, Name) VALUES (1, 'Gymnasium Nord')"));
        exec(QStringLiteral("INSERT INTO fach (Id, Bezeichnung, Kennzahl, Kategorie) VALUES (11, 'Deutsch', 'DE', 0), (12, 'Englisch', 'EN', 1)"));
        exec(QStringLiteral("INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (10, '2024/25', 1), (9, '2023/24', 0)"));
        exec(QStringLiteral("INSERT INTO schulform (Id, Bezeichnung, Kennzahl, Kuerzel) VALUES (1, 'Gymnasium Oberstufe', 43, 'GYO')"));
        exec(QStringLiteral("INSERT INTO schulgliederung (Id, SchulformId, SchuljahrId) VALUES (100, 1, 10), (101, 1, 10), (102, 1, 9)"));
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht) VALUES (70, 'Eva', 'Meier', 'w'), "
                            "(1, 'Anna', 'Da', 'w'), (2, 'Ben', 'Weg', 'm'), (3, 'Cem', 'Auch', 'm')"));
        exec(QStringLiteral("INSERT INTO lehrer (Id, Kuerzel) VALUES (70, 'MEI')"));
        exec(QStringLiteral("INSERT INTO schueler (id) VALUES (1), (2), (3)"));
        exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung) VALUES (200, 100, '11a'), (201, 101, '11b')"));
        exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status) VALUES (21, 1, 200, 0), (22, 2, 200, 0), (23, 3, 201, 0)"));
        // The absence of pupil 2 runs from yesterday to tomorrow by the server's date, so it
        // covers the day of the run.
        exec(QStringLiteral("INSERT INTO befristetervorgang (Id, Vorgang, Von, Bis, SchuelerId) VALUES "
                            "(1, 'Schüleraustausch USA', CURDATE() - INTERVAL 1 DAY, CURDATE() + INTERVAL 1 DAY, 2)"));
        // D1: own course with two pupils (one away today); Sp-AG: open course
        // of the other division; Ch: closed course of the other division;
        // Alt: open course of another school year; Ku: only the pupil away.
        exec(QStringLiteral("INSERT INTO kurs (Id, SchulgliederungId, Bezeichnung, Von, Bis, FachId, LehrerId, Niveau, OffenerKurs, Wochentag) "
                            "VALUES (300, 100, 'D1', 1, 2, 11, 70, 1, 0, 2), (301, 101, 'Sp-AG', 2, 2, NULL, NULL, 5, 1, 0), "
                            "(302, 101, 'Ch', 1, 2, NULL, NULL, 5, 0, 0), (303, 102, 'Alt', 1, 2, NULL, NULL, 5, 1, 0), "
                            "(304, 100, 'Ku', 1, 2, NULL, NULL, 5, 0, 0)"));
        exec(QStringLiteral("INSERT INTO belegung (Id, JahrgangsdatenId, KursId, Von, Bis, Niveau) VALUES "
                            "(400, 21, 300, 1, 2, 1), (401, 22, 300, 1, 1, 1), (402, 23, 301, 2, 2, 5), (403, 22, 304, 1, 2, 5)"));
        // The year gets an id and posClean and is not read itself, which is enough to load its
        // divisions 100 and 101. Division 102 belongs to year 9 and stays outside.
        jahr.OID() = TtiOID(10);
        jahr.SetObjectState(posClean);
        jahr.Schulgliederungen().Read();
        ASSERT_NE(jahr.Schulgliederungen().Find(TtiOID(100)), nullptr);
    }
    void TearDown() override
    {
        // without a server SetUp stopped before the options were made
        if (options)
            options->SetAbgaengerAusblenden(false);
        // The flag lives in the application object and one test sets it to false; left that way it
        // would stop the walk in later tests of the same process.
        ApplicationData().NachKursWeiter = true;
        KolvisFixture::TearDown();
    }
    // Returns one course row as text for comparison. CONCAT_WS skips NULL arguments, so a missing
    // subject or teacher is replaced by '-' to keep the positions: E2|2|2|12|-|2|100 has no
    // teacher.
    QString kursZeile(int id)
    {
        return scalar(QStringLiteral("SELECT CONCAT_WS('|', Bezeichnung, Von, Bis, IFNULL(FachId, '-'), IFNULL(LehrerId, '-'), TypId, "
                                     "SchulgliederungId) FROM kurs WHERE Id = ?"),
                      {id})
            .toString();
    }
    TSchuljahr jahr;
    TSchulgliederung& sg() { return *jahr.Schulgliederungen().Find(TtiOID(100)); }
};

TEST_F(KursTest, DivisionReadListsItsCoursesAndTheOpenOnesOfItsYear)
{
    EXPECT_EQ(sg().Gruppen().ObjectState(), posEmpty) << "groups wait for their own read";
    TKurseListe& kurse = sg().Kurse();
    ASSERT_EQ(kurse.ObjectState(), posClean);
    // The division's own courses appear even when closed, those of another division if they are
    // open and of the same year. Ch is absent because it is closed, Alt because it belongs to year
    // 9.
    ASSERT_EQ(kurse.Captions(), QStringLiteral("D1 [Di],Ku,Sp-AG"));
    TKurs* d1 = kurse.Find(TtiOID(300));
    TKurs* offen = kurse.Find(TtiOID(301));
    EXPECT_EQ(d1->Belegungszahl(), 2);
    EXPECT_EQ(d1->Schulgliederung(), &sg());
    EXPECT_EQ(d1->Fachbezeichnung(), QStringLiteral("Deutsch"));
    EXPECT_EQ(d1->Lehrer()->Kuerzel(), QStringLiteral("MEI"));
    EXPECT_EQ(d1->GetSchulformKennzahl(), 1) << "the division's school-form id";
    EXPECT_EQ(offen->Belegungszahl(), 1);
    EXPECT_EQ(offen->Schulgliederung(), nullptr) << "an open course of another division";
    sg().Gruppen().Read();
    // The group hands out the address of the division's list and holds no copy, so a change made
    // through one is seen through the other.
    EXPECT_EQ(sg().Gruppen().Find(TtiOID(200))->Kurse(), &kurse);

    EXPECT_EQ(d1->BelegungsReferenzen().ObjectState(), posEmpty) << "pupils and counts are read on demand";
    EXPECT_EQ(d1->BelegungCount().ObjectState(), posEmpty);
    d1->BelegungsReferenzen().Read();
    d1->BelegungCount().Read();
    ASSERT_EQ(d1->BelegungsReferenzen().Count(), 2);
    const TKursBelegungRef* ben = d1->BelegungsReferenzen().Find(TtiOID(401));
    EXPECT_EQ(QStringList({ben->JGDID, ben->GruppenName, ben->Rufname, ben->NiveauBezeichnungKurz()}).join(QLatin1Char('|')),
              QStringLiteral("22|11a|Ben|erh."));
    EXPECT_EQ(ben->Geschlecht, gMaennlich);
    EXPECT_EQ(d1->BelegungCount().BelegungCount(), 2);

    options->SetAbgaengerAusblenden(true);
    // A new year object is loaded after the option changes, since the lists read above keep their
    // old counts.
    TSchuljahr ohne;
    ohne.OID() = TtiOID(10);
    ohne.SetObjectState(posClean);
    ohne.Schulgliederungen().Read();
    TKurs* d1ohne = ohne.Schulgliederungen().Find(TtiOID(100))->Kurse().Find(TtiOID(300));
    EXPECT_EQ(d1ohne->Belegungszahl(), 1) << "the pupil away today is hidden";
    ASSERT_NE(ohne.Schulgliederungen().Find(TtiOID(100))->Kurse().Find(TtiOID(304)), nullptr) << "a course of hidden pupils stays";
    EXPECT_EQ(ohne.Schulgliederungen().Find(TtiOID(100))->Kurse().Find(TtiOID(304))->Belegungszahl(), 0);
    d1ohne->BelegungsReferenzen().Read();
    d1ohne->BelegungCount().Read();
    EXPECT_EQ(d1ohne->BelegungsReferenzen().Count(), 1);
    EXPECT_EQ(d1ohne->BelegungCount().BelegungCount(), 1);
    // KeineFilterung belongs to this one list and has to be set before its Read(). It overrides
    // the option, which is still on, and Ben is back.
    TKursBelegungRefListe alle(d1ohne);
    alle.KeineFilterung = true;
    alle.Read();
    EXPECT_EQ(alle.Count(), 2) << "a list without filtering shows everyone";

    // Pupil 1 is not away today, so she is read even with hiding on and the bad value is met. No
    // later step reads pupils, as the row stays broken for the rest of the test.
    exec(QStringLiteral("UPDATE person SET Geschlecht = 'x' WHERE id = 1"));
    TKursBelegungRefListe falsch(d1);
    EXPECT_EQ(fehlerVon([&] { falsch.Read(); }), QStringLiteral("Die Datenbank enthält den ungültigen Wert \"x\" für Feld \"Geschlecht\"."));

    TSchuljahr teilweise;
    teilweise.OID() = TtiOID(10);
    teilweise.SetObjectState(posClean);
    TSchulgliederungsListe& liste = teilweise.Schulgliederungen();
    // With false the two divisions of the year are loaded without going on to their courses,
    // unlike the call in SetUp().
    liste.Read(false);
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.GetItems(0)->Kurse().ObjectState(), posEmpty) << "a read that is not full leaves the courses";
}

TEST_F(KursTest, SavingCopyingAndTheStoppedWalk)
{
    TKurseListe& kurse = sg().Kurse();
    TKurs* d1 = kurse.Find(TtiOID(300));
    TFaecherListe& faecher = ApplicationData().Schule()->Faecher();
    // The language type is set anew in each round and survives with English, whose Kategorie is 1.
    // German with Kategorie 0 resets it to fstNichtZutreffend, and so does having no subject,
    // since id 0 finds none.
    const struct {
        int fach;
        TFremdsprachenTyp typ;
    } faecherTyp[] = {{12, fstZweite}, {11, fstNichtZutreffend}, {0, fstNichtZutreffend}};
    for (const auto& c : faecherTyp) {
        d1->SetTypID(fstZweite);
        d1->SetFach(faecher.Find(TtiOID(c.fach)));
        EXPECT_EQ(d1->TypID(), c.typ) << c.fach;
    }
    // The loop ends without a subject; German is put back because the row comparison after Save()
    // expects 11.
    d1->SetFach(faecher.Find(TtiOID(11)));
    ApplicationData().ReadLehrerListe();
    ApplicationData().LehrerListe()->Remove(ApplicationData().LehrerListe()->Find(TtiOID(70)));
    auto* neu = TBaseObject::CreateNew<TKurs>(&kurse);
    kurse.Add(neu);
    neu->SetBezeichnung(QStringLiteral("E2"));
    neu->SetFach(faecher.Find(TtiOID(12)));
    neu->SetTypID(fstZweite);
    // Bis goes first, since a Von of 2 does not hold against a Bis of 1.
    neu->SetBis(2);
    neu->SetVon(2);
    // Copies into the other half-year: 2..2 gives 1..1 with an id of its own. The copy joins the
    // list as well, which is why the division's Save() writes its row.
    TKurs* kopie = kurse.HalbjahresKurseKopieren(*neu);
    ASSERT_NE(kopie, nullptr);
    EXPECT_EQ(QString("%1..%2").arg(kopie->Von()).arg(kopie->Bis()), QStringLiteral("1..1"));
    EXPECT_NE(kopie->OID(), neu->OID());
    EXPECT_EQ(kurse.HalbjahresKurseKopieren(*kurse.Find(TtiOID(301))), nullptr) << "an open course of another division";
    sg().Save();
    EXPECT_EQ(kursZeile(300), QStringLiteral("D1|1|2|11|-|0|100")) << "a teacher no longer listed is saved as NULL";
    EXPECT_EQ(kursZeile(int(neu->OID().AsInteger())), QStringLiteral("E2|2|2|12|-|2|100"));
    EXPECT_EQ(kursZeile(int(kopie->OID().AsInteger())), QStringLiteral("E2|1|1|12|-|2|100"));

    // The change makes D1 due for writing, and the next statement raises UpdateCount in the table
    // without the object knowing. The save then carries an outdated count and has to be refused,
    // or it would overwrite a change made elsewhere.
    d1->SetSpezial(QStringLiteral("neu"));
    exec(QStringLiteral("UPDATE kurs SET UpdateCount = UpdateCount + 1 WHERE Id = 300"));
    EXPECT_THROW(sg().Save(), EConcurrentDataModification);

    // kopie and neu differ in their half-years but count as equal; neu was added first and is
    // therefore the one returned.
    EXPECT_EQ(sg().KursVorhanden(*kopie), neu) << "the first equal course";
    EXPECT_TRUE(sg().GetKursVorhanden(*d1));
    // The open course gets a level that would convert, so that its staying the same shows it was
    // passed over. D1 goes from the raised level to an E course.
    kurse.Find(TtiOID(301))->SetNiveau(knGrundlegend);
    sg().ConvertKursNiveaus(true);
    EXPECT_EQ(d1->Niveau(), knEKurs);
    EXPECT_EQ(kurse.Find(TtiOID(301))->Niveau(), knGrundlegend) << "courses of other divisions keep their level";

    // Walks over two divisions made by hand with just an id. With NachKursWeiter false the walk
    // stops after the courses of the first one and the second stays unread; with true both get
    // their courses.
    const struct {
        bool weiter;
        bool zweiterGelesen;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        ApplicationData().NachKursWeiter = c.weiter;
        TSchulgliederungsListe liste;
        liste.SetObjectState(posClean);
        for (int id : {100, 101}) {
            auto* g = new TSchulgliederung;
            g->OID() = TtiOID(id);
            g->SetObjectState(posClean);
            liste.Add(g);
        }
        liste.Read();
        EXPECT_EQ(liste.GetItems(0)->Kurse().ObjectState(), posClean);
        EXPECT_EQ(liste.GetItems(1)->Kurse().ObjectState() == posClean, c.zweiterGelesen) << c.weiter;
        EXPECT_EQ(liste.GetItems(1)->Elternschaften().ObjectState(), posEmpty);
    }
}

// A report filter that hands the readers one statement per area.
class TTestFilter : public TModellFilter {
public:
    bool aktiv = false;
    QList<TFilterBereich> bereiche;
    bool Aktiv() const override { return aktiv; }
    void SetAktiv(bool a) override { aktiv = a; }
    // Records the order in which areas are requested and returns statements with recognisable
    // results: 42 as a count, an asterisk after the group name, and 7 as the number of pupils in a
    // course.
    QString BuildFilterSQL(TFilterBereich bereich) override
    {
        bereiche << bereich;
        if (bereich == fbKursBelegungCount)
            return QStringLiteral("SELECT 42 AS Anzahl FROM kurs WHERE Id = :KursId");
        // The caption column is called Name here and not Bezeichnung, so a reader that looked it
        // up by that name would miss it. The order of the columns therefore has to match what the
        // group reader expects.
        if (bereich == fbGruppe)
            return QStringLiteral("SELECT Id, UpdateCount, CONCAT(Bezeichnung, '*') AS Name, LehrerId1, LehrerId2, Ganztagsunterricht, "
                                  "Jahrgangsstufe, Eingangsstufe, Integrationsklasse, Sprachlernklasse, Raum, Kombiklasse, StandortID, "
                                  "Klassenverbandart FROM gruppe WHERE SchulgliederungId = :SchulgliederungId");
        // Remaining areas get this course list. It is narrowed to D1, so a count of 1 shows that
        // Ku and the open course of the other division were not loaded.
        return QStringLiteral("SELECT k.SchulgliederungId, k.Id, k.UpdateCount, k.Bezeichnung, k.Spezial, k.TypId, k.FachId, k.Von, k.Bis, "
                              "k.LehrerId, k.Niveau, k.OffenerKurs, k.Art, k.GrWechsel, k.Wochentag, 7 AS Belegungszahl FROM kurs k "
                              "WHERE k.SchulgliederungId = :MySchulgliederungId AND k.Bezeichnung = 'D1'");
    }
};

TEST_F(KursTest, WithAnActiveFilterTheReadersRunItsStatements)
{
    TTestFilter filter;
    // The application keeps a plain pointer to this local object. It is cleared before the first
    // ASSERT, because a fatal failure returns from the test and would leave the pointer dangling.
    ApplicationData().Filter = &filter;
    ApplicationData().SetFilterAktiv(true);
    TSchulgliederung gefiltert;
    gefiltert.OID() = TtiOID(100);
    gefiltert.Read();
    gefiltert.Kurse().GetItems(0)->BelegungCount().Read();
    gefiltert.Gruppen().Read();
    ApplicationData().SetFilterAktiv(false);
    ApplicationData().Filter = nullptr;
    ASSERT_EQ(gefiltert.Kurse().Count(), 1);
    EXPECT_EQ(gefiltert.Kurse().GetItems(0)->Belegungszahl(), 7);
    EXPECT_EQ(gefiltert.Kurse().GetItems(0)->BelegungCount().BelegungCount(), 42);
    EXPECT_EQ(gefiltert.Gruppen().Captions(), QStringLiteral("11a*")) << "the filter's group rows map by position";
    // The order follows the calls above: the division's read asks for its courses, then the course
    // asks for its count, and last the groups ask for theirs.
    EXPECT_EQ(filter.bereiche, (QList<TFilterBereich>{fbKursBelegungCount2, fbKursBelegungCount, fbGruppe}));
    EXPECT_FALSE(ApplicationData().FilterAktiv());
}

} // namespace

} // namespace orvik::test
