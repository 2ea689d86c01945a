// Guardians, their links to pupils and the letter address of a pupil.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schueler.h"

namespace orvik::test {

namespace {

TEST(Verantwortlicher, NewGuardianAndKindRange)
{
    TVerantwortlicher v;
    EXPECT_EQ(v.ObjectState(), posEmpty);
    EXPECT_EQ(v.Geschlecht(), gWeiblich);
    EXPECT_EQ(v.Art(), vaMutter);
    EXPECT_TRUE(v.Erziehungsberechtigt());
    EXPECT_FALSE(v.Umgangsberechtigt());
    v.SetObjectState(posLoading);
    // The refused value must leave no trace: Art is still vaMutter afterwards.
    EXPECT_EQ(fehlerVon([&] { v.SetArt(17); }), QStringLiteral("Der Wert 17 liegt außerhalb des gültigen Bereichs für die Art von Verantwortlichen."));
    EXPECT_EQ(v.Art(), vaMutter);
}

// Neither object has a row yet, so both go straight to posDeleted. Stored ones would first become
// posDelete and wait for Save, as in the database test further down.
TEST(Verantwortlicher, DeletedNewLinkTakesItsNewGuardianWithoutAsking)
{
    TSchueler s;
    auto* link = new TSchuelerVerantwortlicher;
    link->SetObjectState(posCreate);
    auto* v = new TVerantwortlicher;
    v->SetObjectState(posCreate);
    link->SetVerantwortlicher(v);
    // The link is put into the pupil's list before it is deleted, so it has an owner when the
    // deletion looks at the guardian.
    s.Verantwortliche().Add(link);
    link->SetDeleted(true);
    EXPECT_EQ(link->ObjectState(), posDeleted);
    EXPECT_EQ(v->ObjectState(), posDeleted);
}

class VerantwortlicherTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        exec(QStringLiteral("INSERT INTO ort (Id, Name, PLZ) VALUES (500, 'Hameln', '31785'), (501, 'Emmerthal', '31860')"));
    }
    // Pupils and guardians share their id with a row here, so both helpers below insert the person
    // first.
    void person(int id, const char* ruf, const char* nach, const char* geschlecht)
    {
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht) VALUES (?, ?, ?, ?)"),
             {id, QString::fromUtf8(ruf), QString::fromUtf8(nach), QString::fromUtf8(geschlecht)});
    }
    // Each pupil is stored as female, whatever the first name; the letter test depends on that for
    // Tom. Without a leaving date the column is bound as NULL.
    void schueler(int id, const char* ruf, const char* nach, const char* abgang = nullptr)
    {
        person(id, ruf, nach, "w");
        exec(QStringLiteral("INSERT INTO schueler (id, Abgangsdatum) VALUES (?, ?)"), {id, abgang ? QVariant(QString::fromLatin1(abgang)) : QVariant()});
    }
    void verantwortlicher(int id, const char* ruf, const char* nach, const char* geschlecht, int art, bool sorge = true)
    {
        person(id, ruf, nach, geschlecht);
        exec(QStringLiteral("INSERT INTO verantwortlicher (Id, Erziehungsberechtigt, Art) VALUES (?, ?, ?)"), {id, sorge, art});
    }
    void link(int id, int schueler, int verantwortlicher)
    {
        exec(QStringLiteral("INSERT INTO schuelerverantwortlicher (Id, SchuelerId, VerantwortlicherId) VALUES (?, ?, ?)"),
             {id, schueler, verantwortlicher});
    }
    // The address is always entered as the main residence.
    void adresse(int id, int person, const char* strasse, QVariant ort)
    {
        exec(QStringLiteral("INSERT INTO adresse (id, personId, Strasse, Hauptwohnsitz, ortid) VALUES (?, ?, ?, 1, ?)"),
             {id, person, QString::fromUtf8(strasse), ort});
    }
    std::unique_ptr<TSchueler> lies(int id)
    {
        auto s = std::make_unique<TSchueler>();
        s->OID() = TtiOID(id);
        s->Read();
        return s;
    }
};

TEST_F(VerantwortlicherTest, LinksComeInTheOrderOfTheKindWithTheirGuardiansRead)
{
    schueler(1, "Lia", "Kamp");
    verantwortlicher(11, "Jens", "Kamp", "m", vaVater);
    verantwortlicher(12, "Ute", "Kamp", "w", vaMutter);
    verantwortlicher(13, "Erna", "Kamp", "w", vaGrossmutter, false);
    // Neither the order of insertion (Erna, Jens, Ute) nor that of the link Ids 111 to 113 (Jens,
    // Ute, Erna) gives the expected result. Only the kind puts Ute first.
    for (int v : {13, 11, 12})
        link(100 + v, 1, v);
    auto s = lies(1);
    QStringList got;
    for (int i = 0; i < s->Verantwortliche().Count(); ++i) {
        const TSchuelerVerantwortlicher* l = s->Verantwortliche().GetItems(i);
        EXPECT_EQ(l->ObjectState(), posClean);
        EXPECT_EQ(l->Verantwortlicher()->ObjectState(), posClean);
        got << l->Verantwortlicher()->Rufname();
    }
    EXPECT_EQ(got, (QStringList{QStringLiteral("Ute"), QStringLiteral("Jens"), QStringLiteral("Erna")}));
    EXPECT_FALSE(s->Verantwortliche().GetItems(2)->Verantwortlicher()->Erziehungsberechtigt());
}

TEST_F(VerantwortlicherTest, CaptionListsThePupilsWhoStay)
{
    verantwortlicher(11, "Jens", "Kamp", "m", vaVater);
    schueler(1, "Lia", "Kamp");
    schueler(2, "Tom", "Berg");
    // Max has a leaving date and therefore must be missing from the caption.
    schueler(3, "Max", "Kamp", "2020-07-31");
    for (int s : {1, 2, 3})
        link(100 + s, s, 11);
    TVerantwortlicher v;
    v.OID() = TtiOID(11);
    v.Read();
    // A pupil with the guardian's surname appears with the first name only, so Lia stands alone,
    // while Tom is written as "Berg, Tom".
    EXPECT_EQ(v.CaptionMitSchueler(), QStringLiteral("Kamp, Jens (Lia/Berg, Tom)"));
}

TEST_F(VerantwortlicherTest, DeletedLinkTakesItsGuardianOnlyWithoutOtherPupils)
{
    schueler(1, "Lia", "Kamp");
    schueler(2, "Tom", "Kamp");
    verantwortlicher(11, "Jens", "Kamp", "m", vaVater);
    verantwortlicher(12, "Ute", "Kamp", "w", vaMutter);
    link(101, 1, 11);
    link(102, 1, 12);
    // Ute is also linked to Tom, who is not touched here. Jens has no link besides the one to Lia.
    link(103, 2, 12);
    adresse(201, 11, "Am Bach 1", 500);
    exec(QStringLiteral("INSERT INTO kontakt (id, personId, Art, Adresse) VALUES (301, 11, 0, '05151 1')"));
    auto s = lies(1);
    ASSERT_EQ(s->Verantwortliche().Count(), 2);
    for (int i = 0; i < 2; ++i)
        s->Verantwortliche().GetItems(i)->SetDeleted(true);
    // The kind sets the order again: Ute, the mother, is at index 0 although her link has the
    // higher Id.
    const TVerantwortlicher* ute = s->Verantwortliche().GetItems(0)->Verantwortlicher();
    const TVerantwortlicher* jens = s->Verantwortliche().GetItems(1)->Verantwortlicher();
    EXPECT_EQ(ute->ObjectState(), posClean) << "Tom keeps her";
    EXPECT_EQ(jens->ObjectState(), posDelete);
    // The mark passes on from the guardian to the address, so one Save of the pupil can remove the
    // whole branch.
    EXPECT_EQ(jens->Adressen().GetItems(0)->ObjectState(), posDelete);
    s->Save();
    // What remains is Tom's link 103 and Ute with her person row. The address and the contact of
    // Jens are gone.
    const struct {
        const char* sql;
        int anzahl;
    } rest[] = {{"SELECT COUNT(*) FROM schuelerverantwortlicher", 1}, {"SELECT COUNT(*) FROM verantwortlicher", 1},
                {"SELECT COUNT(*) FROM person WHERE id IN (11, 12)", 1}, {"SELECT COUNT(*) FROM adresse", 0},
                {"SELECT COUNT(*) FROM kontakt", 0}};
    for (const auto& r : rest)
        EXPECT_EQ(scalar(QString::fromLatin1(r.sql)).toInt(), r.anzahl) << r.sql;
}

TEST_F(VerantwortlicherTest, LetterAddress)
{
    schueler(1, "Lia", "Kamp");
    verantwortlicher(11, "Jens", "Kamp", "m", vaVater);
    verantwortlicher(12, "Ute", "Kamp", "w", vaMutter);
    link(101, 1, 11);
    link(102, 1, 12);
    // Gives both guardians the same kind, so the kind cannot decide the order. The next statement
    // moves the link of Jens to Id 90, ahead of Ute's 102, and the letter still names Ute first.
    exec(QStringLiteral("UPDATE verantwortlicher SET Art = 0"));
    exec(QStringLiteral("UPDATE schuelerverantwortlicher SET Id = 90 WHERE Id = 101"));
    adresse(201, 11, "Am Bach 1", 500);
    // The same street and place as for Jens, which leads to one joint address with both first
    // names before the shared surname.
    adresse(202, 12, "Am Bach 1", 500);
    QStringList z;
    lies(1)->ErzeugeAnschrift(z, QStringLiteral("7b"));
    EXPECT_EQ(z, (QStringList{QStringLiteral("Frau und Herrn"), QStringLiteral("Ute und Jens Kamp"), QStringLiteral("Am Bach 1"),
                              QStringLiteral("31785 Hameln"), QString(), QString(), QStringLiteral("Lia Kamp, 7b"), QString(),
                              QStringLiteral("Sehr geehrte Frau Kamp,"), QStringLiteral("sehr geehrter Herr Kamp,")}));

    schueler(2, "Tom", "Berg");
    // Erna has no custody, so the letter goes to Tom himself. The form of address is "Frau"
    // because the helper stores each pupil as female.
    verantwortlicher(13, "Erna", "Berg", "w", vaGrossmutter, false);
    link(103, 2, 13);
    // Reuses the filled list; the comparison below covers all lines, so nothing of the first
    // letter may remain. With an empty group name the pupil's line has no comma and suffix.
    lies(2)->ErzeugeAnschrift(z, {});
    EXPECT_EQ(z, (QStringList{QStringLiteral("Frau"), QStringLiteral("Tom Berg"), QStringLiteral("[Straße unbekannt]"),
                              QStringLiteral("[PLZ,Ort unbekannt]"), QString(), QString(), QStringLiteral("Tom Berg"), QString(),
                              QStringLiteral("Sehr geehrte Frau Berg,")}));
}

} // namespace

} // namespace orvik::test
