// The guardian finders, the person picker and the finders of pupils,
// teachers and guardians, run on fixture data.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/lehrerliste.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/lehrerreferenzliste.h"
#include "datamodel/schuelerliste.h"
#include "datamodel/schuelerreferenzliste.h"
#include "datamodel/verantwortlicherreferenzliste.h"
#include "datamodel/verantwortlichefindenliste.h"
#include "datamodel/vorhandenenverantwortlichenfindenliste.h"

namespace orvik::test {

namespace {

// Runs the person searches on one small family and two teachers and checks who is found and who is
// left out. Static finders return their result directly, while run hands a task name and a list to
// the persistence manager. The class of the list decides what is read, as one task name serves
// pupils, teachers and mixed persons. The option for hiding leavers is switched in the middle of
// tests and affects the reads after it, so the order of steps counts.
class FindenTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        exec(QStringLiteral("INSERT INTO ort (Id, Name, PLZ) VALUES (500, 'Hameln', '31785')"));
        // Pupils 1 Lia, 2 Tom (in group 3 of division 5), 3 Max (left); guardians 11 Jens, 12 Ute; teachers 21, 22.
        const struct {
            int id;
            const char* ruf;
            const char* nach;
            const char* g;
        } personen[] = {{1, "Lia", "Kamp", "w"}, {2, "Tom", "Kamp", "m"}, {3, "Max", "Kamp", "m"}, {11, "Jens", "Kamp", "m"},
                        {12, "Ute", "Kamp", "w"},  {13, "Ute", "Kamp", "w"}, {21, "Eva", "Roth", "w"}, {22, "Ole", "Bahr", "m"}};
        for (const auto& p : personen)
            exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht) VALUES (?, ?, ?, ?)"),
                 {p.id, QString::fromLatin1(p.ruf), QString::fromLatin1(p.nach), QString::fromLatin1(p.g)});
        exec(QStringLiteral("INSERT INTO schueler (id, Abgangsdatum) VALUES (1, NULL), (2, NULL), (3, '2024-07-31')"));
        exec(QStringLiteral("INSERT INTO verantwortlicher (Id, Art) VALUES (11, 1), (12, 0), (13, 0)"));
        // Guardian 12 belongs to both pupils and 11 only to pupil 2, so 11 is the one left to
        // suggest for pupil 1. Guardian 13 is linked to nobody.
        exec(QStringLiteral("INSERT INTO schuelerverantwortlicher (Id, SchuelerId, VerantwortlicherId) VALUES (101, 1, 12), (102, 2, 11), (103, 2, 12)"));
        // The three guardians and pupil 1 share one address. Pupil 2 has none, so a search can't
        // reach his guardians through an address of his own.
        exec(QStringLiteral("INSERT INTO adresse (id, personId, Strasse, ortid) VALUES (201, 11, 'Am Bach 1', 500), (202, 12, 'Am Bach 1', 500), "
                            "(203, 13, 'Am Bach 1', 500), (204, 1, 'Am Bach 1', 500)"));
        exec(QStringLiteral("INSERT INTO lehrer (Id, Kuerzel, Abgang, AbgeordnetAn) VALUES (21, 'RO', NULL, ''), (22, 'BA', '2001-07-31', NULL)"));
        exec(QStringLiteral("INSERT INTO schulform (Id, Bezeichnung, Kuerzel) VALUES (7, 'Gymnasium', 'GY')"));
        exec(QStringLiteral("INSERT INTO schuljahr (Id, Bezeichnung, Aktuell) VALUES (4, '2024/25', 1)"));
        // Division 6 gets no group, to show what a list returns where there are no pupils.
        exec(QStringLiteral("INSERT INTO schulgliederung (Id, SchulformId, SchuljahrId) VALUES (5, 7, 4), (6, 7, 4)"));
        exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung, LehrerId1, LehrerId2, Jahrgangsstufe) VALUES (3, 5, '7b', 21, 22, 7)"));
        exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status) VALUES (301, 2, 3, 0)"));
    }
    template <class L>
    void run(const char* task, L& liste)
    {
        TPersistenceManager::Instance().Execute(QString::fromLatin1(task), liste);
    }
};

TEST_F(FindenTest, GuardiansOfProbableSiblingsLeaveOutTheOwnOnes)
{
    // A pupil without id or address still gets a list, only an empty one.
    TSchueler ohne;
    ohne.SetObjectState(posClean);
    EXPECT_EQ(TVerantwortlicheFindenListe::ErzeugenFuer(ohne)->Count(), 0);

    TSchueler lia;
    lia.OID() = TtiOID(1);
    // The pupil is read in full first, and the check on her address makes sure the search has
    // something to go by.
    lia.Read();
    ASSERT_EQ(lia.Adressen().Count(), 1);
    const auto liste = TVerantwortlicheFindenListe::ErzeugenFuer(lia);
    // Three guardians share her surname and address: 12 is her own and 13 has no pupil, which
    // leaves 11.
    ASSERT_EQ(liste->Count(), 1) << "Ute is Lia's own";
    EXPECT_EQ(liste->GetItems(0)->OID(), TtiOID(11));
    EXPECT_EQ(liste->GetItems(0)->Rufname(), QStringLiteral("Jens"));
    EXPECT_EQ(liste->GetItems(0)->Art(), vaVater);
}

TEST_F(FindenTest, ExistingGuardianIsFoundByTheValuesAsGiven)
{
    const auto ute = TVorhandenenVerantwortlichenFindenListe::Finden(QStringLiteral("Kamp"), QStringLiteral("Ute"), QStringLiteral("Am Bach 1"),
                                                                      QStringLiteral("31785"));
    ASSERT_TRUE(ute);
    EXPECT_EQ(ute->OID(), TtiOID(12)) << "the first of two";
    EXPECT_EQ(ute->Adressen().Count(), 1);
    // One differing value, here the house number, is enough for an empty result.
    EXPECT_FALSE(TVorhandenenVerantwortlichenFindenListe::Finden(QStringLiteral("Kamp"), QStringLiteral("Ute"), QStringLiteral("Am Bach 2"),
                                                                 QStringLiteral("31785")));
    // The quotes are part of the surname looked for, and nobody has that name.
    EXPECT_FALSE(TVorhandenenVerantwortlichenFindenListe::Finden(QStringLiteral("Kamp' OR '1'='1"), QStringLiteral("Ute"),
                                                                 QStringLiteral("Am Bach 1"), QStringLiteral("31785")));
}

TEST_F(FindenTest, PickerByListClass)
{
    TSchuelerListe schueler;
    run("SelectTask_ReadPK", schueler);
    ASSERT_EQ(schueler.Count(), 1) << "Tom is in an active group, Max has left";
    EXPECT_EQ(schueler.GetItems(0)->Rufname(), QStringLiteral("Lia"));
    EXPECT_EQ(schueler.GetItems(0)->ObjectState(), posPK);

    // Teacher 22 left in 2001 and is missing only while this option is on. It must be off again
    // before the division lists below, which expect him.
    options->SetAbgaengerAusblenden(true);
    TLehrerListe lehrer;
    run("SelectTask_ReadPK", lehrer);
    ASSERT_EQ(lehrer.Count(), 1);
    EXPECT_EQ(lehrer.GetItems(0)->Rufname(), QStringLiteral("Eva"));
    options->SetAbgaengerAusblenden(false);
    TLehrerListe alle;
    run("SelectTask_ReadPK", alle);
    EXPECT_EQ(alle.Count(), 2);

    TPersonenListe sg5;
    // Division 5 leads to pupil 2 and through him to guardians 11 and 12. Pupil 1 has no record
    // there, and the teachers come whatever the division.
    sg5.SchulgliederungID = 5;
    run("SelectTask_ReadPK", sg5);
    QStringList got;
    // The list mixes classes, so the class name goes into the text. The cast needs each entry to
    // derive from TPerson.
    for (int i = 0; i < sg5.Count(); ++i)
        got << sg5.GetItem(i)->ClassName() + QLatin1Char(' ') + static_cast<TPerson*>(sg5.GetItem(i))->Rufname();
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral("TLehrer Eva"), QStringLiteral("TLehrer Ole"), QStringLiteral("TSchueler Tom"),
                                QStringLiteral("TVerantwortlicher Jens"), QStringLiteral("TVerantwortlicher Ute")}));
    TPersonenListe sg6;
    sg6.SchulgliederungID = 6;
    run("SelectTask_ReadPK", sg6);
    EXPECT_EQ(sg6.Count(), 2) << "only the teachers";
}

TEST_F(FindenTest, PupilTeacherAndGuardianFinders)
{
    TSchuelerReferenzListe schueler;
    run("FindenSchuelerTask_Read", schueler);
    ASSERT_EQ(schueler.Count(), 3);
    const TSchuelerReferenz* tom = static_cast<TSchuelerReferenz*>(schueler.Find(TtiOID(2)));
    ASSERT_TRUE(tom);
    // Each part keeps its blank before the comma.
    EXPECT_EQ(tom->KlassenLehrer, QStringLiteral("Roth , Bahr"));
    EXPECT_EQ(tom->GruppeBezeichnung, QStringLiteral("7b"));
    EXPECT_EQ(tom->SchulformKuerzel, QStringLiteral("GY"));
    EXPECT_EQ(tom->Jahrgangsstufe, 7);

    // The absence reaches one day to either side of the server's date, so the test holds on
    // whatever day it runs.
    exec(QStringLiteral("INSERT INTO befristetervorgang (Id, Vorgang, Von, Bis, SchuelerId) VALUES (1, 'Auslandsaufenthalt', "
                        "CURDATE() - INTERVAL 1 DAY, CURDATE() + INTERVAL 1 DAY, 2)"));
    options->SetAbgaengerAusblenden(true);
    TSchuelerReferenzListe ohneAbwesende;
    run("FindenSchuelerTask_Read", ohneAbwesende);
    // Only the absent pupil 2 goes; pupil 3 stays in spite of his leaving date.
    EXPECT_EQ(ohneAbwesende.Count(), 2);
    EXPECT_FALSE(ohneAbwesende.Find(TtiOID(2)));

    TLehrerReferenzListe lehrer;
    run("FindenLehrerTask_Read", lehrer);
    // Hiding is still on, yet teacher 22 is listed and marked as gone, unlike in the picker.
    ASSERT_EQ(lehrer.Count(), 2);
    EXPECT_TRUE(static_cast<TLehrerReferenz*>(lehrer.Find(TtiOID(22)))->IstAbgegangen());

    TVerantwortlicherReferenzListe verantwortliche;
    run("FindenVerantwortlicheTask_Read", verantwortliche);
    // Pupil 1 has no yearly record, so her link is not listed, while the absence of pupil 2
    // doesn't hide his.
    ASSERT_EQ(verantwortliche.Count(), 2) << "Tom's two links";
    EXPECT_EQ(verantwortliche.GetItems(0)->Rufname, QStringLiteral("Jens"));
    EXPECT_EQ(verantwortliche.GetItems(0)->SchuelerRufname, QStringLiteral("Tom"));
    EXPECT_EQ(verantwortliche.GetItems(0)->Gruppe, QStringLiteral("7b"));
}

} // namespace

} // namespace orvik::test
