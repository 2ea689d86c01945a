// Groups of a division: validation, the null group, reading by their own
// list, the kind from the division, copied presets and the stopped walk.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/gruppeauswahlliste.h"
#include "datamodel/gruppenliste.h"
#include "datamodel/gruppevonschueler.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schulelternschaftenliste.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/verantwortlicher.h"

namespace orvik::test {

namespace {

// Covers groups both as plain objects in memory and as rows below a division. The validation test
// fills groups by hand and reads their messages through IsValid. The other tests share the
// GruppeTest fixture, which stores division 100 with groups 200 and 201 and reads it into sg. They
// work through sg, through separate lists or through the picker classes, and check saved results
// with SQL. Reading the division does not read its groups; these follow through their own list.
QStringList meldungen(const TGruppe& g)
{
    TtiObjectErrors errors;
    g.IsValid(errors);
    QStringList m;
    for (const TtiObjectError& e : errors)
        m << e.ErrorMessage;
    return m;
}

// Puts a group with a given identifier and name into the list without touching the database. The
// group stays in posLoading, so a test that wants it read has to set posEmpty itself. The returned
// pointer is for access only and is not deleted by the callers.
TGruppe* gruppe(TGruppenListe& liste, int id, const char* name)
{
    auto* g = new TGruppe;
    g->SetObjectState(posLoading);
    g->OID() = TtiOID(id);
    g->SetBezeichnung(QString::fromUtf8(name));
    liste.Add(g);
    return g;
}

TEST(Gruppe, ValidationAndTheNullGroup)
{
    const QString ohneName = QStringLiteral("Gruppe: Es wurde keine Bezeichnung angegeben.");
    const QString stufe = QStringLiteral("Gruppe: Die Jahrgangsstufe muss zwischen 0 und 13 liegen.");
    // The cases sit on both sides of the limits: 0 and 13 are accepted, -1 and 14 are not. A name
    // of blanks counts as missing, and each faulty case breaks just one rule, so exactly one
    // message is expected.
    const struct {
        const char* name;
        int jahrgang;
        QStringList erwartet;
    } cases[] = {
        {"  ", 13, {ohneName}},
        {"5b", 14, {stufe}},
        {"5b", -1, {stufe}},
        {"5b", 0, {}},
    };
    for (const auto& c : cases) {
        TGruppe g;
        g.SetObjectState(posLoading);
        g.SetBezeichnung(QString::fromUtf8(c.name));
        g.SetJahrgangsstufe(c.jahrgang);
        EXPECT_EQ(meldungen(g), c.erwartet) << c.jahrgang;
    }
    // Two other groups share the name 7a, yet the message appears once and not per match. 7A
    // passes, so the comparison respects case.
    TGruppenListe liste;
    TGruppe* erste = gruppe(liste, 1, "7a");
    gruppe(liste, 2, "7a");
    gruppe(liste, 3, "7a");
    TGruppe* gross = gruppe(liste, 4, "7A");
    EXPECT_EQ(meldungen(*erste), QStringList{QStringLiteral("Gruppe: Eine Gruppe mit der Bezeichnung \"7a\" existiert bereits.")});
    EXPECT_TRUE(meldungen(*gross).isEmpty());

    // The null group is one shared object with identifier -1. Being clean, it has nothing to save,
    // and repeated calls return the same pointer.
    TGruppe* null = ApplicationData().NullGruppe();
    EXPECT_EQ(null->OID().AsInteger(), -1);
    EXPECT_EQ(null->ObjectState(), posClean);
    EXPECT_FALSE(null->Dirty());
    EXPECT_EQ(ApplicationData().NullGruppe(), null);
}

// Stores one school with a current school year and a single division, whose groups both start with
// Klassenverbandart 2, read as kvaSEK2. Only group 200 has subject presets, 300 and 301, so it
// serves as the source for copying.
class GruppeTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        exec(QStringLiteral("INSERT INTO schule (Id, Name) VALUES (1, 'Gymnasium Nord')"));
        exec(QStringLiteral("INSERT INTO fach (Id, Bezeichnung, Kennzahl) VALUES (11, 'Deutsch', 'DE'), (12, 'Mathematik', 'MA')"));
        exec(QStringLiteral("INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (10, '2024/25', 1)"));
        exec(QStringLiteral("INSERT INTO schulform (Id, Bezeichnung, Kennzahl, Kuerzel) VALUES (1, 'Gymnasium Oberstufe', 43, 'GYO')"));
        exec(QStringLiteral("INSERT INTO schulgliederung (Id, SchulformId, SchuljahrId) VALUES (100, 1, 10)"));
        exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung, Jahrgangsstufe, Raum, Klassenverbandart) VALUES "
                            "(200, 100, '11a', 11, 'R1', 2), (201, 100, '11b', 11, 'R2', 2)"));
        exec(QStringLiteral("INSERT INTO fachvorgabe (Id, FachId, Von, Bis, GruppeId) VALUES (300, 11, 1, 2, 200), (301, 12, 2, 2, 200)"));
        sg.OID() = TtiOID(100);
        sg.Read();
    }
    TSchulgliederung sg;
};

TEST_F(GruppeTest, GroupsAreReadByTheirListAndSavedWithTheirDivision)
{
    EXPECT_EQ(sg.Gruppen().ObjectState(), posEmpty) << "a division read leaves its groups unread";
    sg.Gruppen().Read();
    ASSERT_EQ(sg.Gruppen().Count(), 2);
    TGruppe* a = sg.Gruppen().Find(TtiOID(200));
    EXPECT_EQ(a->Raum(), QStringLiteral("R1"));
    EXPECT_EQ(a->Klassenverbandart(), kvaSEK2);
    EXPECT_EQ(a->Schulgliederung(), &sg);
    // The predicate reports a match through its second parameter rather than a return value.
    EXPECT_EQ(sg.Gruppen().Find([](const TGruppe* g, bool& gefunden) { gefunden = g->Raum() == QLatin1String("R2"); })->OID().AsInteger(), 201);

    auto* neu = TBaseObject::CreateNew<TGruppe>(&sg.Gruppen());
    sg.Gruppen().Add(neu);
    // The kind comes from the division, so the group needs its place in the division's list first.
    // It ends as kvaSEK2, which the query below finds as the 2 in 100/2.
    neu->InitialisiereKlassenverbandart();
    EXPECT_EQ(neu->Klassenverbandart(), kvaSEK2);
    neu->SetBezeichnung(QStringLiteral("11c"));
    // The first call copies both presets. The second finds them covered and adds nothing, so the
    // count stays 2 instead of 4.
    neu->FachvorgabenUebernehmen(*a);
    neu->FachvorgabenUebernehmen(*a);
    ASSERT_EQ(neu->FachVorgaben().Count(), 2) << "covered presets are not copied twice";
    // Copies need identifiers of their own, as they are stored as additional rows beside the
    // presets of group 200.
    EXPECT_NE(neu->FachVorgaben().GetItems(0)->OID(), a->FachVorgaben().GetItems(0)->OID());
    // One save of the division writes the new group and its presets as well.
    sg.Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(SchulgliederungId, '/', Klassenverbandart) FROM gruppe WHERE Id = ?"),
                     {neu->OID().AsVariant()})
                  .toString(),
              QStringLiteral("100/2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM fachvorgabe WHERE GruppeId = ?"), {neu->OID().AsVariant()}).toInt(), 2);

    TGruppe* b = sg.Gruppen().Find(TtiOID(201));
    b->SetRaum(QStringLiteral("R9"));
    // Group 201 was loaded before this statement, so its remembered counter no longer fits the
    // row. The error passes through the save of the whole division, and the room in the table
    // remains R2.
    exec(QStringLiteral("UPDATE gruppe SET UpdateCount = 3 WHERE Id = 201"));
    EXPECT_THROW(sg.Save(), EConcurrentDataModification);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Raum FROM gruppe WHERE Id = 201")).toString(), QStringLiteral("R2"));
}

TEST_F(GruppeTest, WithoutNachGruppeWeiterTheGroupReaderStopsAfterItsGroup)
{
    // The expected numbers are whether the second group was read and how many presets the first
    // one got. Switching the flag off changes the former from 1 to 0 and leaves the latter at 2.
    const struct {
        bool weiter;
        int zweiteGelesen;
        int vorgabenGelesen;
    } cases[] = {{true, 1, 2}, {false, 0, 2}};
    for (const auto& c : cases) {
        ApplicationData().NachGruppeWeiter = c.weiter;
        TGruppenListe liste;
        // The list is marked as loaded while its two items are posEmpty, so Read fills the
        // existing items instead of fetching the list anew.
        liste.SetObjectState(posClean);
        TGruppe* a = gruppe(liste, 200, "");
        TGruppe* b = gruppe(liste, 201, "");
        a->SetObjectState(posEmpty);
        b->SetObjectState(posEmpty);
        liste.Read();
        EXPECT_EQ(a->Bezeichnung(), QStringLiteral("11a"));
        EXPECT_EQ(b->Bezeichnung() == QStringLiteral("11b") ? 1 : 0, c.zweiteGelesen) << c.weiter;
        EXPECT_EQ(a->FachVorgaben().Count(), c.vorgabenGelesen) << "the other visitors go on";
    }
    // The flag belongs to the context and not to the local list, so it has to be set back after
    // the last case.
    ApplicationData().NachGruppeWeiter = true;
}

} // namespace

} // namespace orvik::test

namespace orvik::test {

namespace {

// Three groups are on level 11 (200, 201 and 203) and one is on level 12 (202). The groups are not
// read explicitly here; the count of 3 shows that the division loads them when asked.
TEST_F(GruppeTest, DivisionOperationsOverItsGroups)
{
    exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung, Jahrgangsstufe, Klassenverbandart) VALUES "
                        "(202, 100, '12a', 12, 0), (203, 100, '11c', 11, 1)"));
    EXPECT_EQ(sg.GetGruppenCountOfJahrgangsstufe(11), 3);
    EXPECT_EQ(sg.GruppenJahrgangsstufeMin(), 11);
    // The result counts changed groups, not examined ones: of the three on the lowest level, 203
    // already has kind 1, which leaves 2.
    EXPECT_EQ(sg.Sek2KlassenverbandKleinsteJGStufeFestlegen(), 2) << "11c is already of that kind";
    EXPECT_EQ(sg.KlassenverbandartReset(), 3) << "12a becomes kvaSEK2 in an upper-level division";
    EXPECT_EQ(sg.Gruppen().Find(TtiOID(202))->Klassenverbandart(), kvaSEK2);
    TSchulgliederung leer;
    // Marking the list as loaded keeps the division from reading. Without any groups the lowest
    // level is reported as 0.
    leer.Gruppen().SetObjectState(posClean);
    EXPECT_EQ(leer.GruppenJahrgangsstufeMin(), 0);
}

} // namespace

} // namespace orvik::test

namespace orvik::test {

namespace {

TEST_F(GruppeTest, PickersFindTheGroupsOfAPupilOrGuardian)
{
    exec(QStringLiteral("INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (9, '2023/24', 0)"));
    exec(QStringLiteral("INSERT INTO schulgliederung (Id, SchulformId, SchuljahrId) VALUES (102, 1, 9)"));
    exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung) VALUES (210, 102, '10a')"));
    exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname) VALUES (1, 'Anna', 'Da'), (2, 'Ben', 'Da'), (50, 'Ute', 'Da')"));
    exec(QStringLiteral("INSERT INTO schueler (id) VALUES (1), (2)"));
    exec(QStringLiteral("INSERT INTO verantwortlicher (Id) VALUES (50)"));
    exec(QStringLiteral("INSERT INTO schuelerverantwortlicher (Id, SchuelerId, VerantwortlicherId) VALUES (60, 1, 50)"));
    // Pupil 1 has an active record in the current year (21), one in last year's division (22) and
    // one with status 1 (23). Record 24 belongs to pupil 2 and must not show up for pupil 1.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status) VALUES "
                        "(21, 1, 200, 0), (22, 1, 210, 0), (23, 1, 201, 1), (24, 2, 201, 0)"));
    // A value of -1 leaves that criterion out. Without a division, record 22 drops out because of
    // its year and 23 because of its status. Naming division 100 brings 23 back, and naming 102
    // finds 10a although its year is not current. Guardian 50 leads through link 60 to pupil 1 and
    // so to the same group as the first case.
    const struct {
        int verantwortlicher, schueler, gliederung;
        const char* gruppen;
    } cases[] = {
        {-1, 1, -1, "11a"},       // current school year, active records only
        {-1, 1, 100, "11a,11b"}, // the division's groups, every status
        {-1, 1, 102, "10a"},
        {50, -1, -1, "11a"},     // through the guardian's pupils
    };
    for (const auto& c : cases) {
        tGruppeAuswahlListe l;
        l.Verantwortlicher = c.verantwortlicher;
        l.Schueler = c.schueler;
        l.Schulgliederung = c.gliederung;
        l.Read();
        QStringList namen;
        for (int i = 0; i < l.Count(); ++i)
            namen << l.GetItems(i)->Bezeichnung();
        // Sorting keeps the comparison independent of the order in which the list delivers the
        // groups.
        namen.sort();
        EXPECT_EQ(namen.join(QLatin1Char(',')), QString::fromLatin1(c.gruppen)) << c.verantwortlicher << "/" << c.gliederung;
    }
    // This class delivers a single group identifier instead of a list; for pupil 2 it comes from
    // record 24.
    tGruppeVonSchueler von;
    von.SchuelerID = 2;
    von.Read();
    EXPECT_EQ(von.GruppeID, 201);
    EXPECT_EQ(von.ObjectState(), posClean);
}

TEST_F(GruppeTest, GroupRepresentativesJoinTheDivisionsParentsCouncil)
{
    exec(QStringLiteral("INSERT INTO schulformvorgaben (Id, Schulform, StellVInSchulElternRat) VALUES (50, 1, 1)"));
    exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname) VALUES (51, 'Ute', 'Kamp'), (52, 'Eva', 'Lenz'), (53, 'Ida', 'Berg')"));
    exec(QStringLiteral("INSERT INTO verantwortlicher (Id) VALUES (51), (52), (53)"));
    // Records 70 to 72 belong to group 200 only, while 73 already ties guardian 52 to the division
    // and so forms the council before the call.
    exec(QStringLiteral("INSERT INTO elternschaft (Id, VerantwortlicherId, SchulgliederungId, GruppeId, Funktion) VALUES "
                        "(70, 51, NULL, 200, 2), (71, 52, NULL, 200, 0), (72, 53, NULL, 200, 3), (73, 52, 100, 201, 0)"));
    // The set names the functions to take over. Record 70 has function 2 and is added. Record 71
    // has function 0, but its guardian 52 is already a member. Record 72 has function 3, which is
    // not in the set.
    sg.GruppenElternschaftenAutoInElternratSetzen({0, 2});
    TSchulelternschaftenListe& rat = sg.Elternschaften();
    ASSERT_EQ(rat.Count(), 2) << "the guardian already in the council is not added again";
    const TSchulelternschaft* neu = rat.GetItems(1);
    EXPECT_EQ(neu->Verantwortlicher()->Nachname(), QStringLiteral("Kamp"));
    ASSERT_NE(neu->GruppeID(), nullptr);
    EXPECT_EQ(neu->GruppeID()->Bezeichnung(), QStringLiteral("11a"));
    // Because the group is a separate object, records have to be matched by identifier and not by
    // pointer.
    EXPECT_NE(neu->GruppeID(), sg.Gruppen().Find(TtiOID(200))) << "the record keeps its own copy";
    EXPECT_EQ(rat.GetItems(0)->GruppeID()->OID().AsInteger(), 201);
    sg.Save();
    // The source record had function 2, so the 0 at the end shows that the new record starts with
    // its own value. CONCAT_WS skips NULL, so a missing identifier would shorten the text and fail
    // the comparison.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT_WS('|', SchulgliederungId, GruppeId, Funktion) FROM elternschaft WHERE Id = ?"),
                     {neu->OID().AsVariant()})
                  .toString(),
              QStringLiteral("100|200|0")) << "guardian and group are taken over, the function is not";
}

} // namespace

} // namespace orvik::test
