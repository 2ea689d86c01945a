// Persons and pupils with their addresses and contacts on the KolViS schema.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/bildhelper.h"
#include "platform/image/jpegcodec.h"
#include "platform/image/rgbimage.h"
#include "datamodel/identfactory.h"
#include "datamodel/oidgenerator.h"
#include "datamodel/ort.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schuelerliste.h"

#include <memory>

namespace orvik::test {

namespace {

TEST(Schueler, RangesYearsAndAge)
{
    TSchueler s;
    s.SetObjectState(posLoading);
    EXPECT_EQ(fehlerVon([&] { s.SetEmpfehlung(5); }), QStringLiteral("Der Wert 5 liegt außerhalb des gültigen Bereichs für eine Empfehlung."));
    // The refused value 5 must not stick: the field still holds its initial value after the error.
    EXPECT_EQ(s.Empfehlung(), empfKeine);
    EXPECT_EQ(fehlerVon([&] { s.SetTrendEmpfehlung(7); }), QStringLiteral("Der Wert 7 liegt außerhalb des gültigen Bereichs für eine Empfehlung."));
    EXPECT_EQ(fehlerVon([&] { s.SetGeschlecht(4); }), QStringLiteral("Der Wert 4 liegt außerhalb des gültigen Bereichs für ein Geschlecht."));
    // Two-digit years are completed to a century, 12 to 2012 and 85 to 1985. Four digits pass
    // unchanged, and the three-digit 123 becomes 0, the value for no year.
    for (const auto& [ein, aus] : std::initializer_list<std::pair<int, int>>{{12, 2012}, {85, 1985}, {123, 0}, {0, 0}, {2014, 2014}}) {
        s.SetErstEinschulJahr(ein);
        EXPECT_EQ(s.ErstEinschulJahr(), aus) << ein;
    }
    // The year of first enrolment counts as year one, so 2020 with 2014 gives 2020 - 2014 + 1 = 7,
    // and 2020 with 2020 gives 1. An unknown year (0) or one in the future (2025) gives 0.
    for (const auto& [erst, jahr] : std::initializer_list<std::pair<int, int>>{{2014, 7}, {0, 0}, {2025, 0}, {2020, 1}})
        EXPECT_EQ(TSchueler::GetSBesuchsjahr(2020, erst), jahr) << erst;
    EXPECT_EQ(TSchueler::GetSBesuchsjahr(0, 2014), 0);
    // The same calculation through the object: 14 is first completed to 2014, then counted against
    // the current school year 2020, which gives 7.
    s.SetAktuellesSchuljahr(2020);
    s.SetErstEinschulJahr(14);
    EXPECT_EQ(s.Schulbesuchsjahr(), 7);

    // A fixed day keeps the ages stable. The birthday itself already counts: born 15 June 2010 is
    // 14 on 15 June 2024, born one day later is still 13. A missing birthday, the day of birth and
    // a birthday in the future give 0.
    const QDate heute(2024, 6, 15);
    const struct {
        QDate geb;
        int alter;
    } alter[] = {{QDate(), 0}, {heute, 0}, {QDate(2010, 6, 15), 14}, {QDate(2010, 6, 16), 13}, {QDate(2008, 2, 29), 16}, {QDate(2025, 1, 1), 0}};
    for (const auto& c : alter) {
        s.SetGeburtsdatum(c.geb.isValid() ? c.geb.startOfDay() : QDateTime());
        EXPECT_EQ(s.AlterAm(heute), c.alter) << c.geb.toString().toStdString();
    }
    // Alter() depends on the system date, so the one birthday with a predictable result is today,
    // which gives 0.
    s.SetGeburtsdatum(QDate::currentDate().startOfDay());
    EXPECT_EQ(s.Alter(), 0);
    // The school number 123 is filled up with zeros in front and followed by seven x, 16
    // characters in total. The x part stays open until a real number is assigned on saving.
    EXPECT_EQ(TSchueler::IdentPlatzhalter(QStringLiteral("123")), QStringLiteral("100000123xxxxxxx"));
}

TEST(Schueler, ValidationWithPrefixedContactAndAddressErrors)
{
    TSchueler s;
    s.SetObjectState(posLoading);
    // The contact has no text and the address below no town, so each contributes one error to the
    // validation of the pupil.
    auto* k = new TEMailKontakt;
    s.Kontakte().Add(k);
    auto* a = new TAdresse;
    a->SetObjectState(posLoading);
    a->SetStrasse(QStringLiteral("Hauptstr. 1"));
    s.Adressen().Add(a);
    TtiObjectErrors errors;
    EXPECT_FALSE(s.IsValid(errors));
    QStringList got;
    for (const auto& e : errors)
        got << e.PropName + QStringLiteral(": ") + e.ErrorMessage;
    // The order is part of the expectation: person errors first, then those of contacts and
    // addresses, the pupil's own last. Errors from a list carry its name in front of the property,
    // as in "Kontakte, Adresse", so a caller can tell where they come from.
    EXPECT_EQ(got, (QStringList{QStringLiteral("Nachname: Person: Es wurde kein Nachname angegeben."),
                                QStringLiteral("Rufname: Person: Es wurde kein Rufname angegeben."),
                                QStringLiteral("Geschlecht: Person: Es wurde kein Geschlecht angegeben."),
                                QStringLiteral("Kontakte, Adresse: Kontakt: Es wurden keine Kontaktinformationen angegeben."),
                                QStringLiteral("Adressen, Ort: Adresse: Es wurde kein Ort angegeben."),
                                QStringLiteral("Geburtsdatum: Schüler: Es wurde kein Geburtsdatum angegeben.")}));
}

TEST(Kontakt, KindsLevelsAndMainContacts)
{
    TAdresse a;
    a.SetObjectState(posLoading);
    a.SetWohnsitzNr(2);
    // Taking away the main residence changes the number only if it is 1. Number 2 therefore stays
    // 2 here, while number 1 falls to 0 below.
    a.SetHauptwohnsitz(false);
    EXPECT_EQ(a.WohnsitzNr(), 2);
    a.SetWohnsitzNr(1);
    a.SetHauptwohnsitz(false);
    EXPECT_EQ(a.WohnsitzNr(), 0);
    a.SetZweitwohnsitz(true);
    EXPECT_TRUE(a.Zweitwohnsitz());

    TTelefonKontakt k;
    k.SetObjectState(posLoading);
    EXPECT_EQ(fehlerVon([&] { k.SetBerichtsstufe(10); }), QStringLiteral("Die Berichtsstufe muss zwischen 0 und 9 liegen."));
    EXPECT_EQ(fehlerVon([&] { k.SetBerichtsstufe(-1); }), QStringLiteral("Die Berichtsstufe muss zwischen 0 und 9 liegen."));
    // Both refused values, 10 above and -1 below the range 0 to 9, leave the level at its initial
    // 0.
    EXPECT_EQ(k.Berichtsstufe(), 0);
    // The call is expected to throw before there is anything to delete; the delete just disposes
    // of the result should it return after all.
    EXPECT_EQ(fehlerVon([] { delete TKontakt::CreateForArt(4, QStringLiteral("x@y")); }), QStringLiteral("Unbekannte Kontaktart 4 für Kontakt x@y"));

    TKontakteListe l;
    std::vector<TKontakt*> tel;
    for (int i = 0; i < 3; ++i) {
        tel.push_back(new TTelefonKontakt);
        tel.back()->SetObjectState(posLoading);
        tel.back()->SetHauptkontakt(true);
        l.Add(tel.back());
    }
    auto* mail = new TEMailKontakt;
    mail->SetObjectState(posLoading);
    mail->SetHauptkontakt(true);
    l.Add(mail);
    // The return value is the number of contacts that lost the flag. Of three main phone contacts
    // the other two lose it, which gives 2. The e-mail contact keeps its flag because the rule
    // applies within one kind.
    EXPECT_EQ(l.SetzeEinzigenHauptkontakt(tel[1]), 2);
    EXPECT_FALSE(tel[0]->Hauptkontakt());
    EXPECT_TRUE(tel[1]->Hauptkontakt());
    EXPECT_FALSE(tel[2]->Hauptkontakt());
    EXPECT_TRUE(mail->Hauptkontakt());
    // tel[0] lost its flag in the call before. A contact that is not a main contact itself
    // displaces no other, so the result is 0 although tel[1] is still marked.
    EXPECT_EQ(l.SetzeEinzigenHauptkontakt(tel[0]), 0);

    TKontakteListe kopie;
    // Assign must build new items of the same kind that belong to the copy. Items still owned by
    // the source list would break the ownership check at the end.
    kopie.Assign(l);
    ASSERT_EQ(kopie.Count(), 4);
    EXPECT_EQ(kopie.GetItems(3)->Art(), kaEMail);
    EXPECT_EQ(kopie.GetItems(3)->Owner(), &kopie);
}

// A bitmap of 1 x 1 pixel with a 40-byte information header.
QByteArray kleineBitmap()
{
    // The 58 bytes are 14 of file header, 40 of information header and 4 for one pixel row padded
    // to four bytes. The pixel data therefore starts at 14 + 40 = 54, the value at offset 10.
    // Width and height at 18 and 22 are little-endian, so setting the low byte is enough.
    QByteArray b(58, '\0');
    b[0] = 'B';
    b[1] = 'M';
    b[10] = 54;
    b[14] = 40;
    b[18] = 1;
    b[22] = 1;
    return b;
}

TEST(Bild, TypesAreRecognisedByTheirFirstBytes)
{
    // The full signature has eight bytes. The case with seven of them below is expected to be an
    // unknown type, so a partial match must not be reported as PNG.
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const struct {
        QByteArray bytes;
        const char* fehler;
        const char* personFehler;
    } cases[] = {
        {QByteArray("x"), "Unbekannter Bildtyp", "Unbekannter Bildtyp für Person mit der Id 42."},
        {QByteArray("BM"), "Die Bitmap ist unvollständig.", "Die Bitmap ist unvollständig."},
        {png, "Bildtyp PNG wird nicht unterstützt.", "Bildtyp PNG für Person mit der Id 42 wird nicht unterstützt."},
        {png.left(7), "Unbekannter Bildtyp", "Unbekannter Bildtyp für Person mit der Id 42."},
        {kleineBitmap(), nullptr, nullptr},
        {EncodeJpeg(RgbImage(4, 3), 80), nullptr, nullptr},
    };
    // Each sample is read twice, into a bare graphic and into a person. For a person the type
    // errors also name the id, while the message about an incomplete bitmap is the same in both. A
    // null message stands for success, which fehlerVon reports as an empty string.
    for (const auto& c : cases) {
        std::optional<TGrafik> g;
        EXPECT_EQ(fehlerVon([&] { TBildHelper::ReadFromStream(c.bytes, g); }), QString::fromUtf8(c.fehler ? c.fehler : ""));
        TPerson p;
        p.SetObjectState(posLoading);
        p.Bild().SetObjectState(posLoading);
        p.OID() = TtiOID(42);
        EXPECT_EQ(fehlerVon([&] { TBildHelper::ReadFromStream(c.bytes, p); }), QString::fromUtf8(c.personFehler ? c.personFehler : ""));
        if (!c.fehler) {
            EXPECT_EQ(p.Bild().Data()->Bytes(), c.bytes);
            EXPECT_EQ(p.Bild().Bildtyp, c.bytes.startsWith("BM") ? btBMP : btJPG);
        } else {
            // A failed read must leave the person without picture data, not with a half-read
            // picture.
            EXPECT_FALSE(p.Bild().Data().has_value());
        }
    }
}

class SchuelerTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        // The school number goes into the identification number of new pupils, so it is set before
        // any are created. The log-in comes before ConnectBenutzer, which must find exactly one
        // user. Town 500 is the one that the address of the new pupil refers to.
        options->SetSchulnummer(QStringLiteral("123"));
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        exec(QStringLiteral("INSERT INTO ort (Id, Name, PLZ) VALUES (500, 'Hameln', '31785')"));
    }

    // A new pupil with one address and two contacts.
    std::unique_ptr<TSchueler> neuerSchueler()
    {
        std::unique_ptr<TSchueler> s(TBaseObject::CreateNew<TSchueler>());
        // The blanks around the name and the place of birth are deliberate: the stored values are
        // later expected without them.
        s->SetNachname(QStringLiteral(" Meier "));
        s->SetRufname(QStringLiteral("Anna"));
        s->SetGeschlecht(gWeiblich);
        s->SetGeburtsdatum(QDate(2010, 3, 4).startOfDay());
        s->SetGeburtsort(QStringLiteral(" Hameln "));
        s->SetEmpfehlung(empfGymnasium);
        s->SetWiederholer(QStringLiteral("5,7"));
        auto* a = TBaseObject::CreateNew<TAdresse>(&s->Adressen());
        a->SetStrasse(QStringLiteral("Bahnhofstr. 2"));
        a->SetOrtId(TtiOID(500));
        s->Adressen().Add(a);
        for (int art : {kaTelefon, kaEMail}) {
            TKontakt* k = TKontakt::CreateForArt(art, {});
            // CreateForArt is given just the kind and the text, so the owner, a fresh id and the
            // state posCreate are set by hand before the contact joins the list. Without posCreate
            // the save would have no sign that a row must be inserted.
            k->SetOwner(&s->Kontakte());
            k->OID() = TOIDGenerator::Instance().NextOID();
            k->SetObjectState(posCreate);
            k->SetAdresse(art == kaTelefon ? QStringLiteral("05151 1234") : QStringLiteral("anna@example.org"));
            k->SetBerichtsstufe(art + 1);
            s->Kontakte().Add(k);
        }
        return s;
    }
};

TEST_F(SchuelerTest, NewPupilIsSavedWithIdentGuidAddressesAndContactsAndReadsBack)
{
    auto s = neuerSchueler();
    // Before saving, the pupil carries the placeholder for school number 123. Save replaces it
    // with a valid number, checked right after.
    EXPECT_EQ(s->IdentNummer(), QStringLiteral("100000123xxxxxxx"));
    s->Save();
    EXPECT_TRUE(TIdentFactory::IsValidIdentNummer(s->IdentNummer())) << s->IdentNummer().toStdString();
    const QVariant id = s->OID().AsVariant();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nachname FROM person WHERE Id = ?"), {id}).toString(), QStringLiteral("Meier"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Geburtsort FROM person WHERE Id = ?"), {id}).toString(), QStringLiteral("Hameln"));
    // A GUID written with hyphens and without braces has 36 characters.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LENGTH(guid) FROM person WHERE Id = ?"), {id}).toInt(), 36);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Empfehlung FROM schueler WHERE Id = ?"), {id}).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM adresse WHERE PersonId = ?"), {id}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM kontakt WHERE PersonId = ?"), {id}).toInt(), 2);
    EXPECT_EQ(s->ObjectState(), posClean);

    // A second object with just the id set is read, so the values compared below come from the
    // database and not from the memory of the object that was saved.
    TSchueler r;
    r.OID() = s->OID();
    r.Read();
    EXPECT_EQ(r.ObjectState(), posClean);
    EXPECT_EQ(r.Nachname(), QStringLiteral("Meier"));
    EXPECT_EQ(r.Geschlecht(), gWeiblich);
    EXPECT_EQ(r.Geburtsdatum().date(), QDate(2010, 3, 4));
    EXPECT_EQ(r.Empfehlung(), empfGymnasium);
    EXPECT_EQ(r.Wiederholer(), QStringLiteral("5,7"));
    EXPECT_EQ(r.IdentNummer(), s->IdentNummer());
    ASSERT_EQ(r.Adressen().Count(), 1);
    EXPECT_EQ(r.Adressen().GetItems(0)->OrtId(), TtiOID(500));
    // The address stores just the id of the town; Ort() resolves 500 to the row inserted in the
    // set-up.
    EXPECT_EQ(r.Adressen().GetItems(0)->Ort()->Name(), QStringLiteral("Hameln"));
    ASSERT_EQ(r.Kontakte().Count(), 2);
    EXPECT_EQ(r.Kontakte().GetItems(0)->Art(), kaTelefon);
    EXPECT_EQ(r.Kontakte().GetItems(1)->Art(), kaEMail);
    EXPECT_EQ(r.Kontakte().GetItems(1)->ObjectState(), posClean);

    EXPECT_EQ(r.Bild().ObjectState(), posEmpty) << "no picture row";
    const QByteArray jpeg = EncodeJpeg(RgbImage(8, 8), 75);
    // The pupil had no picture row so far, so this save has to insert one, although nothing else
    // of the pupil has changed.
    TBildHelper::ReadFromStream(jpeg, r);
    r.Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Data FROM bild WHERE Id = ?"), {id}).toByteArray(), jpeg);
    TSchueler mitBild;
    mitBild.OID() = s->OID();
    mitBild.Read();
    EXPECT_EQ(mitBild.Bild().ObjectState(), posClean);
    EXPECT_EQ(mitBild.Bild().Bildtyp, btJPG);
    EXPECT_EQ(mitBild.Bild().Data()->Bytes(), jpeg);
    TBildHelper::ReadFromStream(kleineBitmap(), mitBild);
    mitBild.Save();
    // Replacing the picture updates the existing row: its counter goes from 0 to 1, and its length
    // becomes the 58 bytes of the small bitmap.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(UpdateCount, ':', LENGTH(Data)) FROM bild WHERE Id = ?"), {id}).toString(), QStringLiteral("1:58"));
    // The picture row was changed through the other object, so r must be read again before it is
    // saved and deleted below; otherwise it would work with the old picture and counter.
    r.Read();

    // Privacy clean-up on update: the names stay.
    r.SetDatenschutz(true);
    r.SetVornamen(QStringLiteral("Anna Lena"));
    r.Save();
    // CONCAT_WS leaves out NULL values, so IFNULL turns them into 'N' to make each cleared column
    // visible in its place.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT_WS('|', Nachname, Vornamen, IFNULL(Geburtsdatum, 'N'), IFNULL(IdentNummer, 'N'), "
                                    "IFNULL(Geburtsort, 'N'), IFNULL(StaatsangehoerigkeitId, 'N')) FROM person WHERE Id = ?"),
                     {id})
                  .toString(),
              QStringLiteral("Meier|Anna Lena|N|N|N|N"));
    // The counter is 1, not 3: the two picture saves before did not touch the person row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT UpdateCount FROM person WHERE Id = ?"), {id}).toInt(), 1);

    // Physical delete of the whole pupil in one save.
    r.SetDeleted(true);
    r.Save();
    // Each string carries a table and its key column, since addresses and contacts refer to the
    // pupil by PersonId and the other tables share its id.
    for (const char* t : {"person WHERE Id", "schueler WHERE Id", "bild WHERE Id", "adresse WHERE PersonId", "kontakt WHERE PersonId"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 = ?").arg(QLatin1String(t)), {id}).toInt(), 0) << t;
}

TEST_F(SchuelerTest, ReadRefusesBadRowsAndSkipsDeletedPersonsAndSwitchedOffLists)
{
    // Each row has its own flaw or special case: pupil 1 gets a contact of unknown kind, 2 has an
    // unknown sex, 3 is marked deleted, and 4 has no sex, which is allowed, but a recommendation
    // out of range.
    exec(QStringLiteral("INSERT INTO person (Id, Nachname, Rufname, Geschlecht, Deleted) VALUES (1, 'A', 'a', 'w', 0), (2, 'B', 'b', 'x', 0), "
                        "(3, 'C', 'c', 'm', 1), (4, 'D', 'd', NULL, 0)"));
    exec(QStringLiteral("INSERT INTO schueler (Id, Empfehlung) VALUES (1, 0), (2, 0), (3, 9), (4, 5)"));
    exec(QStringLiteral("INSERT INTO adresse (PersonId, Strasse) VALUES (1, 'Weg 1')"));
    exec(QStringLiteral("INSERT INTO kontakt (PersonId, Art, Adresse) VALUES (1, 7, 'seltsam')"));

    // Returns the pupil together with the error text, so that its state can still be examined
    // after the read, whether or not it failed.
    const auto lies = [](int id) {
        auto s = std::make_unique<TSchueler>();
        s->OID() = TtiOID(id);
        const QString f = fehlerVon([&] { s->Read(); });
        return std::make_pair(std::move(s), f);
    };
    EXPECT_EQ(lies(1).second, QStringLiteral("Unbekannte Kontaktart 7 für Kontakt seltsam"));
    EXPECT_FALSE(lies(2).second.isEmpty()) << "Geschlecht 'x'";
    // Recommendation 9 would raise an error if the pupil row were read. The empty error text
    // therefore proves that reading stops at the deleted person.
    auto [geloescht, f3] = lies(3);
    EXPECT_TRUE(f3.isEmpty()) << f3.toStdString() << ": the pupil row (Empfehlung 9) is not read";
    EXPECT_EQ(geloescht->ObjectState(), posDeleted);
    EXPECT_EQ(lies(4).second, QStringLiteral("Der Wert 5 liegt außerhalb des gültigen Bereichs für eine Empfehlung."));

    // The contact of unknown kind has to go first, or the last read of pupil 1, with the lists
    // switched on again, would fail on it as before.
    exec(QStringLiteral("DELETE FROM kontakt"));
    // The switch is global, so it is set back straight after the read. The state tells the cases
    // apart: posEmpty means the addresses were not read, posClean that they were.
    ApplicationData().AdressenKontakte = false;
    auto [ohne, f1] = lies(1);
    ApplicationData().AdressenKontakte = true;
    EXPECT_TRUE(f1.isEmpty()) << f1.toStdString();
    EXPECT_EQ(ohne->Adressen().ObjectState(), posEmpty);
    EXPECT_EQ(ohne->Adressen().Count(), 0);
    EXPECT_EQ(ohne->Geschlecht(), gWeiblich);
    auto [mit, f1b] = lies(1);
    EXPECT_EQ(mit->Adressen().Count(), 1);
    EXPECT_EQ(mit->Adressen().ObjectState(), posClean);
}

TEST_F(SchuelerTest, ListsReadPupilsInStatePKAndBindTheirValueLists)
{
    exec(QStringLiteral("INSERT INTO person (Id, Nachname, Rufname, Geschlecht, Geburtsdatum, IdentNummer) VALUES "
                        "(1, 'A', 'a', 'w', '2010-01-02', '1'), (2, 'B', 'b', 'm', NULL, '2'), (3, 'C', 'c', 'd', NULL, '3')"));
    exec(QStringLiteral("INSERT INTO schueler (Id) VALUES (1), (2), (3)"));
    // Pupil 2 gets two rows without a group, pupils 1 and 3 get none. The special lists below are
    // told apart by this.
    exec(QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, GruppeId, Status) VALUES (10, 2, -1, 0), (11, 2, -1, 1)"));
    TAlleSchuelerListe alle;
    alle.ReadPK();
    ASSERT_EQ(alle.Count(), 3);
    EXPECT_EQ(alle.Find(TtiOID(1))->ObjectState(), posPK);
    EXPECT_EQ(alle.Find(TtiOID(1))->Geburtsdatum().date(), QDate(2010, 1, 2));
    EXPECT_EQ(alle.Find(TtiOID(3))->Geschlecht(), gDivers);
    // This list does not count the year rows, and -1 marks that; 0 would claim that there are
    // none.
    EXPECT_EQ(alle.Find(TtiOID(2))->_jgdCount, -1);

    TSchuelerLeichenListe leichen;
    leichen.ReadPK();
    // The two hits match pupils 1 and 3, which have no year row at all.
    EXPECT_EQ(leichen.Count(), 2);
    TSchuelerOhneZuordnungListe ohne;
    ohne.ReadPK();
    // Pupil 2 appears once in spite of its two rows; their number is kept in the counter instead.
    ASSERT_EQ(ohne.Count(), 1);
    EXPECT_EQ(ohne.GetItems(0)->_jgdCount, 2);

    TSchuelerNachKennzahlExportSchuelerListe export_;
    // The text must be a plain bracketed list of numbers. Anything else raises an error before a
    // result arrives, and the list stays empty.
    export_.KennzahlAsSQLList = QStringLiteral("(10) OR 1=1 --");
    export_.JahrgangsstufeAsSQLList = QStringLiteral("(9,10)");
    EXPECT_FALSE(fehlerVon([&] { export_.ReadPK(); }).isEmpty());
    EXPECT_EQ(export_.Count(), 0);
    // The same object is used again after the error, now with a valid list; the blank after the
    // comma is accepted. No matching data exists, so just the absence of an error is checked.
    export_.KennzahlAsSQLList = QStringLiteral("(10, 15)");
    EXPECT_TRUE(fehlerVon([&] { export_.ReadPK(); }).isEmpty());
}

} // namespace

} // namespace orvik::test
