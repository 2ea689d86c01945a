// Subjects of the school, the group presets and the teachers' hours, and
// the conditions that hide pupils who are away.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/befristetevorgaenge.h"
#include "datamodel/fachvorgabenliste.h"
#include "datamodel/lehrer.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schule.h"

namespace orvik::test {

namespace {

// Flattens each error to "PropName|ErrorMessage" in the order of the list, so that a single
// comparison checks the number, the order and the property of the errors along with their text.
QStringList meldungen(const TtiObjectErrors& errors)
{
    QStringList m;
    for (const TtiObjectError& e : errors)
        m << e.PropName + QLatin1Char('|') + e.ErrorMessage;
    return m;
}

// Puts the subject into posLoading before any setter runs and adds it to the list only once its
// fields are filled. The returned pointer refers to the object inside the list, so a test can
// still change its state after adding it.
TFach* neuesFach(TFaecherListe& liste, int id, const char* kennzahl, const char* name, int fachfolge = 0)
{
    auto* f = new TFach;
    f->SetObjectState(posLoading);
    f->OID() = TtiOID(id);
    f->SetKennzahl(QString::fromUtf8(kennzahl));
    f->SetBezeichnung(QString::fromUtf8(name));
    f->SetFachfolge(fachfolge);
    liste.Add(f);
    return f;
}

TEST(Fach, CategoryRangeAndValidation)
{
    TFach f;
    f.SetObjectState(posLoading);
    EXPECT_TRUE(f.Ausgewaehlt());
    EXPECT_TRUE(f.IsEmpty());
    // 4 is the highest accepted category and 5 the first refused one. The refused call throws
    // before it stores anything: the category read afterwards is still the one set here.
    f.SetKategorie(4);
    EXPECT_EQ(fehlerVon([&] { f.SetKategorie(5); }),
              QStringLiteral("Der Wert 5 liegt außerhalb des gültigen Bereichs für eine Fachkategorie."));
    EXPECT_EQ(f.Kategorie(), fkIslam);

    TFaecherListe liste;
    // " de" and "DE" count as the same code, so the comparison ignores blanks and case. Each of
    // the two gets its own message, which quotes the code as it was entered, blank included.
    neuesFach(liste, 1, " de", "Deutsch");
    neuesFach(liste, 2, "DE", "Deutsch 2");
    // With both texts empty there is one joint message. Subject 4 has a code but no name and gets
    // a different message that names the code.
    neuesFach(liste, 3, "", "");
    TFach* ohneName = neuesFach(liste, 4, "MA", "", 7);
    TFach* geloescht = neuesFach(liste, 5, "DE", "alt", 9);
    // The state changes after the subject is already in the list. From then on its code "DE"
    // brings no third duplicate message, yet its Fachfolge 9 still beats the 7 of subject 4 in
    // MaxFachfolge.
    geloescht->SetObjectState(posDeleted);
    TtiObjectErrors errors;
    EXPECT_FALSE(liste.IsValid(errors));
    EXPECT_EQ(meldungen(errors),
              (QStringList{QStringLiteral("Kennzahl|FaecherListe: Ein Fach mit der Kennzahl \" de\" ist mehrfach vorhanden."),
                           QStringLiteral("Kennzahl|FaecherListe: Ein Fach mit der Kennzahl \"DE\" ist mehrfach vorhanden."),
                           QStringLiteral("Bezeichnung|Fach: Kennzahl und Bezeichnung wurden nicht angegeben."),
                           QStringLiteral("Bezeichnung|Fach \"MA\": Es wurde keine Bezeichnung angegeben.")}));
    EXPECT_EQ(liste.MaxFachfolge(), 9) << "deleted subjects count";
    Q_UNUSED(ohneName);
    // An empty list yields 0 as its maximum instead of failing.
    EXPECT_EQ(TFaecherListe().MaxFachfolge(), 0);
}

TEST(Fach, PresetHalfYearsAndFulfilment)
{
    // Setter inputs come first, in the order in which they are applied (end, then start), followed
    // by the expected start and end. Both values stay within 1 to 2: an end of 5 becomes 2, an end
    // of 0 becomes 1 and a start of 0 becomes 1.
    const struct {
        int setBis, setVon, wantVon, wantBis;
    } clamp[] = {
        {1, 2, 1, 1}, // a start after the end is lowered to it
        {0, 1, 1, 1},
        {5, 1, 1, 2},
        {2, 0, 1, 2},
    };
    for (const auto& c : clamp) {
        TFachVorgabe v;
        v.SetObjectState(posLoading);
        // The end has to be set before the start, because the start is cut against the end held at
        // that moment. In the first row the end is already 1 when the start 2 arrives, which gives
        // 1/1.
        v.SetBis(c.setBis);
        v.SetVon(c.setVon);
        EXPECT_EQ(v.Von(), c.wantVon) << c.setBis << "/" << c.setVon;
        EXPECT_EQ(v.Bis(), c.wantBis) << c.setBis << "/" << c.setVon;
    }
    TFachVorgabe ganz, zweites;
    ganz.SetObjectState(posLoading);
    zweites.SetObjectState(posLoading);
    // Both presets name subject 3, so that only the half-years can decide. The one left at its
    // default span fulfils the one that begins in half-year 2, but not the other way round.
    ganz.SetFachId(TtiOID(3));
    zweites.SetFachId(TtiOID(3));
    zweites.SetVon(2);
    EXPECT_TRUE(ganz.Erfuellt(zweites));
    EXPECT_FALSE(zweites.Erfuellt(ganz));
    TFachVorgabenListe liste;
    // This deleted preset is the sole entry of the list, so a positive answer can come from
    // nowhere else.
    auto* alt = new TFachVorgabe;
    alt->SetFachId(TtiOID(3));
    alt->SetObjectState(posDeleted);
    liste.Add(alt);
    EXPECT_TRUE(liste.BeinhaltenFachVorgabe(zweites)) << "deleted presets count";
    EXPECT_EQ(fehlerVon([&] { ganz.SetFremdsprachenTyp(6); }),
              QStringLiteral("Der Wert 6 liegt außerhalb des gültigen Bereichs für den Typen einer Fremdsprache."));
}

// Logs in as a user and fills the tables with one school, one preset and four subjects, which the
// tests then reach through schule().
class FachTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        // A failed login ends SetUp here, and GoogleTest then skips the test body, so the tests
        // can rely on a connected user.
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        exec(QStringLiteral("INSERT INTO schule (Id, Name) VALUES (1, 'Gymnasium Nord')"));
        exec(QStringLiteral("INSERT INTO schulformvorgaben (Id, Schulform) VALUES (50, NULL)"));
        // The rows differ on purpose: 12 is a selected foreign language, 13 has the same category
        // but is not selected, and 14 is deleted while holding the highest Fachfolge, 8.
        exec(QStringLiteral("INSERT INTO fach (Id, Bezeichnung, Kennzahl, Kategorie, Ausgewaehlt, Deleted, Fachfolge) VALUES "
                            "(11, 'Deutsch', 'DE', 0, 1, 0, 1), (12, 'Englisch', 'EN', 1, 1, 0, 2), "
                            "(13, 'Latein', 'LA', 1, 0, 0, 3), (14, 'Werken', 'WE', 0, 1, 1, 8)"));
    }
    TSchule& schule() { return *ApplicationData().Schule(); }
};

TEST_F(FachTest, SchoolSubjectsResolveAndDeleteSoftly)
{
    TFaecherListe& faecher = schule().Faecher();
    // The deleted subject 14 is loaded too. Teachers may still refer to it, and MaxFachfolge takes
    // its 8 into account.
    ASSERT_EQ(faecher.Count(), 4);
    EXPECT_EQ(faecher.Find(TtiOID(14))->ObjectState(), posDeleted);
    EXPECT_EQ(faecher.MaxFachfolge(), 8);
    // Latein is missing although it shares category 1 with Englisch, because its Ausgewaehlt is 0.
    EXPECT_EQ(schule().FremdsprachenFaecher().Captions(), QStringLiteral("Englisch"));

    exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht) VALUES (70, 'Eva', 'Meier', 'w')"));
    // The three references cover a normal subject (11), a deleted one (14) and an id without a row
    // (99). The last one reads back as a null pointer, not as an error.
    exec(QStringLiteral("INSERT INTO lehrer (Id, Kuerzel, FachId1, FachId2, FachId3) VALUES (70, 'MEI', 11, 14, 99)"));
    // Preset 50 exists and 51 does not. Entry 81 is still loaded, but its dangling 51 is dropped,
    // so both the pointer and the id are empty.
    exec(QStringLiteral("INSERT INTO fachstunden (Id, FachId, Stunden, LehrerId, SchulFormVorgabeID) VALUES "
                        "(80, 11, 4.5, 70, 50), (81, 12, 2, 70, 51)"));
    TLehrer l;
    l.OID() = TtiOID(70);
    l.Read();
    EXPECT_EQ(l.Fach1()->Bezeichnung(), QStringLiteral("Deutsch"));
    EXPECT_EQ(l.Fach2()->Bezeichnung(), QStringLiteral("Werken")) << "deleted subjects still resolve";
    EXPECT_EQ(l.Fach3(), nullptr);
    ASSERT_EQ(l.FachStunden().Count(), 2);
    const TFachStunden* ohneVorgabe = l.FachStunden().Find(TtiOID(81));
    EXPECT_EQ(ohneVorgabe->SchulformVorgabe(), nullptr) << "a removed preset reads back empty";
    EXPECT_TRUE(ohneVorgabe->SchulformVorgabeID().IsNull());
    // The lookup takes the subject and the preset as objects from the school's own lists, and both
    // must match: 11 with 50 leads to entry 80.
    EXPECT_EQ(l.FachStunden().FindFachstunde(faecher.Find(TtiOID(11)), schule().SchulformVorgaben().Find(TtiOID(50))),
              l.FachStunden().Find(TtiOID(80)));

    TFach* deutsch = faecher.Find(TtiOID(11));
    // Saving a deleted subject sets the flag in its row instead of removing the row, and the same
    // object stays in the list in state posDeleted.
    deutsch->SetDeleted(true);
    deutsch->Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Deleted FROM fach WHERE Id = 11")).toInt(), 1);
    EXPECT_EQ(deutsch->ObjectState(), posDeleted);
    EXPECT_EQ(faecher.Find(TtiOID(11)), deutsch);

    TFach* englisch = faecher.Find(TtiOID(12));
    englisch->SetBezeichnung(QStringLiteral("Englisch neu"));
    // Raises the counter behind the back of the loaded object, as a second user would. Save must
    // notice that the row has moved on and throw rather than overwrite it.
    exec(QStringLiteral("UPDATE fach SET UpdateCount = UpdateCount + 1 WHERE Id = 12"));
    EXPECT_THROW(englisch->Save(), EConcurrentDataModification);
}

TEST_F(FachTest, PresetWithoutResolvableSubjectIsNeverWritten)
{
    // The result is dropped; the subjects are requested here because the preset below has to
    // resolve its FachId against them.
    schule().Faecher();
    TFachVorgabenListe liste;
    auto* v = TBaseObject::CreateNew<TFachVorgabe>(&liste);
    liste.Add(v);
    v->SetFachId(TtiOID(99));
    TtiObjectErrors errors;
    EXPECT_FALSE(v->IsValid(errors));
    EXPECT_EQ(meldungen(errors), QStringList{QStringLiteral("Fach|Fachvorgabe: Das Fach mit der Id 99 ist nicht vorhanden.")});
    // Save refuses with the same text that IsValid reported, and it does so before writing: the
    // table still has no rows.
    EXPECT_EQ(fehlerVon([&] { v->Save(); }), QStringLiteral("Fachvorgabe: Das Fach mit der Id 99 ist nicht vorhanden."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM fachvorgabe")).toInt(), 0);
    // The refused object stays usable. With the existing subject 12 and the start moved to 2 it is
    // written as 12/2/2, since the end was already 2.
    v->SetFachId(TtiOID(12));
    v->SetVon(2);
    v->Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(FachId, '/', Von, '/', Bis) FROM fachvorgabe")).toString(), QStringLiteral("12/2/2"));
}

TEST_F(FachTest, AbsenceConditionsHidePupilsAwayToday)
{
    exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname) VALUES (1, 'A', 'Da'), (2, 'B', 'Weg'), (3, 'C', 'Frueher')"));
    exec(QStringLiteral("INSERT INTO schueler (id) VALUES (1), (2), (3)"));
    exec(QStringLiteral("INSERT INTO schulgliederung (Id, SchuljahrId) VALUES (6, NULL)"));
    exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung) VALUES (5, 6, '7a')"));
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status) VALUES (21, 1, 5, 0), (22, 2, 5, 0), (23, 3, 5, 0)"));
    // The absence of pupil 2 is set relative to CURDATE(), so it covers today whenever the test
    // runs. That of pupil 3 ended in 2001 and must hide nobody.
    exec(QStringLiteral("INSERT INTO befristetervorgang (Id, Vorgang, Von, Bis, SchuelerId) VALUES "
                        "(1, 'Schüleraustausch USA', CURDATE() - INTERVAL 1 DAY, CURDATE() + INTERVAL 1 DAY, 2), "
                        "(2, 'Beurlaubung', '2001-01-01', '2001-02-01', 3)"));
    // Each builder's text is appended directly after "1 = 1", so it has to bring its own
    // connective. It also relies on the alias of the outer query, j here and p below. The ORDER BY
    // inside GROUP_CONCAT keeps the result text stable.
    const QString jahrgaenge = QStringLiteral("SELECT GROUP_CONCAT(j.Id ORDER BY j.Id) FROM jahrgangsdaten j WHERE 1 = 1");
    EXPECT_EQ(scalar(jahrgaenge + BuildFilterBefristeteVorgaenge_Kurs()).toString(), QStringLiteral("21,23"));
    EXPECT_EQ(scalar(jahrgaenge + BuildFilterBefristeteVorgaenge_Kurs2()).toString(), QStringLiteral("21,23"));
    const QString personen = QStringLiteral("SELECT GROUP_CONCAT(p.id ORDER BY p.id) FROM person p WHERE 1 = 1");
    // This condition has one placeholder, filled with group 5; the next one takes the
    // Schulgliederung 6. Person 2 is missing in both results.
    EXPECT_EQ(scalar(personen + BuildFilterBefristeteVorgaenge_Gruppe(), {5}).toString(), QStringLiteral("1,3"));
    EXPECT_EQ(scalar(personen + BuildFilterBefristeteVorgaenge_SchulGliederung(), {6}).toString(), QStringLiteral("1,3"));
    const QString gruppen = QStringLiteral("SELECT GROUP_CONCAT(id) FROM gruppe WHERE 1 = 1");
    // Here the rows are groups, not pupils: group 5 stays although one of its pupils is away.
    EXPECT_EQ(scalar(gruppen + BuildFilterBefristeteVorgaenge_SchulGliederung_Gruppe(), {6}).toString(), QStringLiteral("5"));
}

} // namespace

} // namespace orvik::test
