// Parenthood records: their values, the lists of a division and a group,
// and the references of a guardian.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/gruppenelternschaftenliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/modelmeldungen.h"
#include "datamodel/schulgliederung.h"

namespace orvik::test {

namespace {

TEST(Elternschaft, FunctionPeriodAndCouncils)
{
    TGruppenelternschaft e;
    e.SetObjectState(posClean);
    e.SetFunktion(efTeilnehmer);
    // A new record already has this function, and setting an equal value does not mark it as
    // changed.
    EXPECT_EQ(e.ObjectState(), posClean) << "the current value";
    EXPECT_EQ(fehlerVon([&] { e.SetFunktion(5); }), QStringLiteral("Der Wert 5 liegt außerhalb des gültigen Bereichs für die Funktion in einer Elternschaft."));
    // Taken once, so the dates below share one base. Being active needs a start that has passed
    // and an end that has not; without an end, the start decides alone.
    const QDateTime jetzt = QDateTime::currentDateTime();
    e.SetVon(jetzt.addDays(3));
    EXPECT_FALSE(e.Aktiv());
    e.SetVon(jetzt.addDays(-3));
    EXPECT_TRUE(e.Aktiv());
    e.SetBis(jetzt.addDays(-1));
    EXPECT_FALSE(e.Aktiv());
    EXPECT_EQ(e.WeitereFunktionen(), QString());
    e.SetStadtelternrat(true);
    EXPECT_EQ(e.WeitereFunktionen(), QStringLiteral("im Stadtelternrat"));
    e.SetKreiselternrat(true);
    e.SetLandeselternrat(true);
    // The order of the text is fixed and does not follow the order of the setters: the city
    // council was set first but stands second.
    EXPECT_EQ(e.WeitereFunktionen(), QStringLiteral("im Kreiselternrat, im Stadtelternrat, im Landeselternrat"));
}

// A parenthood list of no known kind.
class TFremdeElternschaften : public TElternschaftenListe {
public:
    TElternschaft* AddVerantwortlichen(const TVerantwortlicher&, const TtiObject*) override { return nullptr; }
    TtiObject* GetItemClass() const override { return nullptr; }
};

class ElternschaftTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        // A guardian consists of a person row and a verantwortlicher row with the same identifier,
        // so both are needed.
        for (int id : {11, 12}) {
            exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geschlecht) VALUES (?, ?, 'Kamp', 'w')"),
                 {id, id == 11 ? QStringLiteral("Ute") : QStringLiteral("Eva")});
            exec(QStringLiteral("INSERT INTO verantwortlicher (Id, Art) VALUES (?, 0)"), {id});
        }
        exec(QStringLiteral("INSERT INTO gruppe (Id, SchulgliederungId, Bezeichnung) VALUES (3, 5, '7b')"));
        // Guardian 11 has two records in division 5 and group 3. Record 23 belongs to the division
        // without a group, record 24 to the group without a division.
        exec(QStringLiteral("INSERT INTO elternschaft (Id, VerantwortlicherId, SchulgliederungId, GruppeId, Funktion, Kreiselternrat) VALUES "
                            "(21, 11, 5, 3, 2, 1), (22, 11, 5, 3, 0, 0), (23, 12, 5, NULL, 1, 0), (24, 12, NULL, 3, 3, 0)"));
    }
};

TEST_F(ElternschaftTest, AGuardianTakesPartOnce)
{
    TSchulgliederung sg;
    TVerantwortlicher v;
    v.SetObjectState(posLoading);
    v.OID() = TtiOID(11);
    v.SetNachname(QStringLiteral("Kamp"));
    v.SetRufname(QStringLiteral("Ute"));
    // The group's name is handed in by the caller and kept with the new record.
    sg.Elternschaften().AddVerantwortlichen(v, TtiOID(3), QStringLiteral("7b"));
    EXPECT_EQ(sg.Elternschaften().GetItems(0)->GruppenBezeichnung(), QStringLiteral("7b"));
    EXPECT_TRUE(sg.Elternschaften().NimmtTeil(&v));
    // The guardian is refused by identity, before anything is added, so the count stays 1.
    EXPECT_EQ(fehlerVon([&] { sg.Elternschaften().AddVerantwortlichen(v, TtiOID(3), {}); }),
              QStringLiteral("Der Verantwortliche \"Kamp, Ute\" kann der Elternschaft nicht hinzugefügt werden, weil er bereits daran teilnimmt."));
    EXPECT_EQ(sg.Elternschaften().Count(), 1);

    QStringList boxen;
    // Collects the warnings in boxen. The handler refers to this local variable, so it has to be
    // reset before the test ends.
    ModelMeldungen().Warnung = [&](const QString& t) { boxen << t; };
    TGruppenelternschaftenListe gruppe;
    // A missing group leads to a warning and a null result, not to an exception as for the double
    // guardian.
    EXPECT_EQ(gruppe.AddVerantwortlichen(v, nullptr), nullptr);
    ModelMeldungen() = {};
    EXPECT_EQ(boxen, QStringList{QStringLiteral("Fehler: Gruppe wurde nicht  festgelegt.")});
    EXPECT_EQ(gruppe.Count(), 0);
}

TEST_F(ElternschaftTest, DivisionListReadByItselfSkipsASecondRecordOfAGuardian)
{
    TSchulgliederung sg;
    sg.OID() = TtiOID(5);
    sg.SetObjectState(posClean);
    TSchulelternschaftenListe& l = sg.Elternschaften();
    l.Read();
    // Division 5 has the records 21, 22 and 23. Records 21 and 22 share guardian 11, so the second
    // is skipped and two remain.
    ASSERT_EQ(l.Count(), 2);
    // Function 2 shows that record 21 was kept, since 22 has function 0.
    EXPECT_EQ(l.GetItems(0)->Funktion(), efVorsitzender);
    EXPECT_EQ(l.GetItems(0)->GruppenBezeichnung(), QStringLiteral("7b"));
    EXPECT_EQ(l.GetItems(0)->Verantwortlicher()->Rufname(), QStringLiteral("Ute"));
    // The guardian is filled in by the same read and is clean, so it does not appear as changed.
    EXPECT_EQ(l.GetItems(0)->Verantwortlicher()->ObjectState(), posClean);
    EXPECT_EQ(l.GetItems(1)->Verantwortlicher()->Rufname(), QStringLiteral("Eva"));

    TGruppenelternschaftenListe gruppe;
    TSchulgliederung traeger; // stands in for the group with id 3
    traeger.OID() = TtiOID(3);
    gruppe.SetOwner(&traeger);
    gruppe.Read();
    // Records 21 and 22 name group 3 as well but belong to a division. Just record 24, with no
    // division and function 3, is the group's own.
    ASSERT_EQ(gruppe.Count(), 1);
    EXPECT_EQ(gruppe.GetItems(0)->Funktion(), efBeisitzer);

    TFremdeElternschaften fremd;
    // The kind of list decides what is read. An unknown kind is refused, and the message names the
    // base class.
    EXPECT_EQ(fehlerVon([&] { fremd.Read(); }), QStringLiteral("Unbekannte Elternschaftsart TElternschaftenListe."));
}

TEST_F(ElternschaftTest, ChangesAreWrittenAndADeletedReferenceDeletesItsRecord)
{
    TSchulgliederung sg;
    sg.OID() = TtiOID(5);
    sg.SetObjectState(posClean);
    sg.Elternschaften().Read();
    sg.Elternschaften().GetItems(1)->SetStadtelternrat(true);
    // The removed record stays marked for deletion until Save deletes its row. Item 1 was changed
    // beforehand, while both positions still held.
    sg.Elternschaften().RemoveVerantwortlichen(sg.Elternschaften().GetItems(0)->Verantwortlicher());
    sg.Elternschaften().Save();
    // The two digits are Stadtelternrat 1 followed by UpdateCount 1, raised by this save.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(Stadtelternrat, UpdateCount) FROM elternschaft WHERE Id = 23")).toString(), QStringLiteral("11"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM elternschaft WHERE Id = 21")).toInt(), 0);

    TVerantwortlicher v;
    // The identifier is enough to read the references; the guardian itself is not read.
    v.OID() = TtiOID(12);
    v.ElternschaftsReferenzen().Read();
    ASSERT_EQ(v.ElternschaftsReferenzen().Count(), 2);
    EXPECT_EQ(v.ElternschaftsReferenzen().GetItems(1)->GruppenBezeichnung, QStringLiteral("7b"));
    // Marks the reference to record 24. Saving the references deletes the record itself, which
    // leaves record 23 for this guardian.
    v.ElternschaftsReferenzen().GetItems(1)->SetDeleted(true);
    v.ElternschaftsReferenzen().Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM elternschaft WHERE VerantwortlicherId = 12")).toInt(), 1);
}

TEST_F(ElternschaftTest, NewRecordsCarryTheirDivisionOrGroup)
{
    TSchulgliederung sg;
    sg.OID() = TtiOID(6);
    sg.SetObjectState(posClean);
    TVerantwortlicher v;
    v.OID() = TtiOID(12);
    v.Read();
    // The call returns the new record, so the start date can be set on it directly. The time of
    // day is not stored.
    sg.Elternschaften().AddVerantwortlichen(v, TtiOID(3), QStringLiteral("7b"))->SetVon(QDate(2024, 8, 1).startOfDay());
    sg.Elternschaften().Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT_WS('|', VerantwortlicherId, SchulgliederungId, GruppeId, Von, IFNULL(Bis, '-')) FROM "
                                    "elternschaft WHERE SchulgliederungId = 6"))
                  .toString(),
              QStringLiteral("12|6|3|2024-08-01|-"));

    TSchulgliederung gruppe; // stands in for the group with id 9
    gruppe.OID() = TtiOID(9);
    TGruppenelternschaftenListe liste(&gruppe);
    // Marked clean, the new list counts as read and takes the added record without a read before
    // it.
    liste.SetObjectState(posClean);
    // The record gets group 9 and no division, the form by which a group's own records are told
    // apart when read.
    liste.AddVerantwortlichen(v, &gruppe);
    liste.Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT_WS('|', VerantwortlicherId, IFNULL(SchulgliederungId, '-'), GruppeId) FROM elternschaft "
                                    "WHERE GruppeId = 9"))
                  .toString(),
              QStringLiteral("12|-|9"));
}

} // namespace

} // namespace orvik::test
