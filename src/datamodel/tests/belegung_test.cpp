// Enrolments of a year record with their two assessments: kinds and
// ranges, course and subject, validation, and the writing and reading
// rules on the test server.
#include "kolvisfixture.h"

#include "datamodel/aktivebelegung.h"
#include "datamodel/applicationdata.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/belegungsinhaber.h"
#include "datamodel/faecherliste.h"
#include "datamodel/gespeichertebelegung.h"
#include "datamodel/kurseliste.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schule.h"
#include "datamodel/schulgliederung.h"

namespace orvik::test {

namespace {

// Stands in for a pupil's year record: owns the enrolments and knows the
// courses of its group's division.
class TTestJahrgang : public TBaseObject, public TBelegungsInhaber {
public:
    // The record gets its identifier by hand and counts as stored, so nothing has to be read or
    // written for it. The list saves this identifier as JahrgangsdatenId, 21 in the tests below.
    explicit TTestJahrgang(int id, bool historisch = false) : historisch(historisch)
    {
        OID() = TtiOID(id);
        SetObjectState(posClean);
    }
    TKurseListe* KurseDerGliederung() const override { return kurse; }
    // Decides the class of the enrolments a list read creates: TAktiveBelegung for false,
    // TGespeicherteBelegung for true. The casts further down depend on this choice.
    bool HaeltGespeicherteBelegungen() const override { return historisch; }
    QString SchuelerCaption() const override { return QStringLiteral("Da, Anna"); }
    // The visited children are passed as non-const pointers although this method is const, hence
    // the cast.
    void Children(std::vector<TtiObject*>& out) const override { out.push_back(const_cast<TBelegungenListe*>(&belegungen)); }

    // Members are built in declaration order, so the list receives its owner before kurse and
    // historisch have their values. The list's constructor must not ask the owner for either.
    TBelegungenListe belegungen{this};
    // Stays null until a test assigns a course list. Active enrolments find their course object
    // through it; the historical record below is read without one.
    TKurseListe* kurse = nullptr;
    bool historisch;
};

TEST(Belegung, AssessmentsKindsAndLevels)
{
    TAktiveBelegung b;
    // Starting from clean lets the later posUpdate be traced to the assessment's setters.
    b.SetObjectState(posClean);
    TBewertung& erste = b.GetBewertung(0);
    erste.SetArt(baWert);
    erste.SetWert(12);
    EXPECT_EQ(b.ObjectState(), posUpdate) << "an assessment marks its enrolment";
    // Changing the kind to exempt drops the value 12 to 0, yet the assessment still counts as set,
    // because an exemption is a result of its own.
    erste.SetArt(baBefreit);
    EXPECT_EQ(erste.Wert(), 0);
    EXPECT_TRUE(erste.IsSet());
    EXPECT_EQ(fehlerVon([&] { erste.SetArt(4); }),
              QStringLiteral("Der Wert 4 liegt außerhalb des gültigen Bereichs für die Art einer Bewertung."));
    EXPECT_EQ(fehlerVon([&] { b.SetArt(6); }), QStringLiteral("Der Wert 6 liegt außerhalb des gültigen Bereichs für eine Art einer Belegung."));
    EXPECT_EQ(fehlerVon([&] { b.SetNiveau(6); }),
              QStringLiteral("Der Wert 6 liegt außerhalb des gültigen Bereichs für das Niveau eines Kurses."));

    // With true the conversion leads to the course levels and leaves an undetermined level alone;
    // with false it leads back to the two plain levels. The way back loses detail: knZKurs becomes
    // knErhoeht, and knUnbestimmt becomes knGrundlegend.
    const struct {
        TKursNiveau von;
        bool neu;
        TKursNiveau nach;
    } niveaus[] = {{knGrundlegend, true, knGKurs}, {knUnbestimmt, true, knUnbestimmt}, {knUnbestimmt, false, knGrundlegend},
                   {knZKurs, false, knErhoeht}};
    for (const auto& c : niveaus) {
        b.SetNiveau(c.von);
        b.ConvertNiveau(c.neu);
        EXPECT_EQ(b.Niveau(), c.nach) << int(c.von) << c.neu;
    }
    QStringList namen;
    // The result is the number of names, and the names stand at the position of their level:
    // E-Kurs is at 3, the value stored for course 301. Six names mean 5 is the highest level,
    // which fits the refusal of 6 above.
    EXPECT_EQ(TBelegung::GetNiveauBezeichner(namen), 6);
    EXPECT_EQ(namen.join(QLatin1Char(',')), QStringLiteral("gnd.,erh.,G-Kurs,E-Kurs,Z-Kurs,-"));

    TtiObjectErrors errors;
    TAktiveBelegung leer;
    EXPECT_TRUE(leer.IsEmpty());
    leer.IsValid(errors);
    const QString weder = QStringLiteral("Belegung: Es wurde weder ein Fach, noch ein Kurs angegeben.");
    ASSERT_EQ(errors.size(), 2);
    // An enrolment with neither subject nor course gives the same message twice, once for each
    // property. Joining the two names also fixes their order, Fach before Kurs.
    EXPECT_EQ(errors[0].PropName + errors[1].PropName, QStringLiteral("FachKurs"));
    EXPECT_EQ(errors[0].ErrorMessage + errors[1].ErrorMessage, weder + weder);
    // A list without an owner has the bare caption; with an owner the pupil's caption is put in
    // front, as checked after the read below.
    EXPECT_EQ(TBelegungenListe().Caption(), QStringLiteral("Belegungen"));
}

class BelegungTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        // The login data has to be set before ConnectBenutzer uses it. The tests save enrolments,
        // so they need a connected user with the right to write.
        anmelden(QStringLiteral("Verwaltung"), QStringLiteral("geheim"));
        ASSERT_EQ(ApplicationData().ConnectBenutzer(), 1);
        exec(QStringLiteral("INSERT INTO schule (Id, Name) VALUES (1, 'Gymnasium Nord')"));
        exec(QStringLiteral("INSERT INTO fach (Id, Bezeichnung, Kennzahl) VALUES (11, 'Deutsch', 'DE'), (12, 'Mathematik', 'MA')"));
        // D1 runs through half-years 1 and 2, M2 through half-year 2 alone. The tests on periods
        // depend on that difference.
        exec(QStringLiteral("INSERT INTO kurs (Id, SchulgliederungId, Bezeichnung, Von, Bis, FachId, Niveau, Art, Wochentag) VALUES "
                            "(300, 100, 'D1', 1, 2, 11, 1, 1, 3), (301, 100, 'M2', 2, 2, 12, 3, 2, 0)"));
        // Row 400 has a course but no subject of its own, and its second kind 7 is out of range on
        // purpose. Row 401 has no course, just a subject and the course name it was stored with.
        exec(QStringLiteral("INSERT INTO belegung (Id, JahrgangsdatenId, KursId, FachId, KursBezeichnung, Von, Bis, BewertungsArt1, "
                            "BewertungsWert1, BewertungsArt2, BewertungsWert2) VALUES "
                            "(400, 21, 300, NULL, NULL, 1, 2, 1, 11, 7, 5), (401, 21, NULL, 12, 'alt', 1, 1, 2, NULL, NULL, NULL)"));
        // The division itself is not read; its identifier is enough to read the courses stored
        // with SchulgliederungId 100.
        sg.OID() = TtiOID(100);
        sg.Kurse().Read();
        jahrgang.kurse = &sg.Kurse();
        faecher = &ApplicationData().Schule()->Faecher();
    }
    // Returns the stored row as one string. CONCAT_WS leaves out NULL arguments, so without IFNULL
    // the columns after a NULL would move up and a missing value could not be told from a shifted
    // one.
    QString zeile(const TtiOID& id)
    {
        return scalar(QStringLiteral("SELECT CONCAT_WS('|', Von, Bis, IFNULL(BewertungsArt1, '-'), IFNULL(BewertungsWert1, '-'), "
                                     "IFNULL(BewertungsArt2, '-'), IFNULL(BewertungsWert2, '-'), IFNULL(KursId, '-'), IFNULL(FachId, '-'), "
                                     "IFNULL(KursBezeichnung, '-'), JahrgangsdatenId) FROM belegung WHERE Id = ?"),
                      {id.AsVariant()})
            .toString();
    }
    TSchulgliederung sg;
    TTestJahrgang jahrgang{21};
    TFaecherListe* faecher = nullptr;
};

TEST_F(BelegungTest, CourseAndSubjectOfAnActiveEnrolment)
{
    TKurs* d1 = sg.Kurse().Find(TtiOID(300));
    TKurs* m2 = sg.Kurse().Find(TtiOID(301));
    TAktiveBelegung b;
    // Puts the end outside the course's period first, so the check shows that SetKurs replaces
    // both half-years: 1 becomes 2.
    b.SetBis(1);
    b.SetKurs(m2);
    EXPECT_EQ(QString("%1..%2").arg(b.Von()).arg(b.Bis()), QStringLiteral("2..2")) << "the course's half-years";
    // Kind and level come from the course as well: row 301 has Art 2 and Niveau 3.
    EXPECT_EQ(b.Art(), baWahlfrei);
    EXPECT_EQ(b.Niveau(), knEKurs);
    b.SetKurs(d1);
    EXPECT_EQ(b.KursCaption(), QStringLiteral("D1 [Mi]"));
    EXPECT_EQ(sg.Kurse().FindeKursFuerBelegung(b), d1);
    b.SetFach(faecher->Find(TtiOID(11)));
    EXPECT_EQ(b.Kurs(), d1) << "the course's own subject keeps the course";
    // D1 teaches subject 11, so choosing 12 contradicts the course and removes it. The caption
    // then falls back to the subject's name.
    b.SetFach(faecher->Find(TtiOID(12)));
    EXPECT_EQ(b.Kurs(), nullptr);
    EXPECT_EQ(b.Caption(), QStringLiteral("Mathematik"));
    EXPECT_EQ(sg.Kurse().FindeKursFuerBelegung(b), nullptr) << "without a course";

    const struct {
        int von, bis;
        QStringList erwartet;
    } angebote[] = {
        {2, 2, {}},
        {1, 2, {QStringLiteral("Belegung: Der Kurs \"M2\" wird nicht zum 1. Halbjahr angeboten.")}},
    };
    for (const auto& c : angebote) {
        TAktiveBelegung x;
        x.SetKurs(m2);
        // The half-years must be set after SetKurs, which resets them to 2..2. In the other order
        // the case 1..2 would turn into 2..2 and report nothing.
        x.SetVon(c.von);
        x.SetBis(c.bis);
        TtiObjectErrors errors;
        x.IsValid(errors);
        QStringList m;
        for (const auto& e : errors)
            m << e.ErrorMessage;
        EXPECT_EQ(m, c.erwartet) << c.von;
    }
}

TEST_F(BelegungTest, WritingAndReadingFollowTheHalfYears)
{
    TBelegungenListe& liste = jahrgang.belegungen;
    auto* befreit = TBaseObject::CreateNew<TAktiveBelegung>(&liste);
    liste.Add(befreit);
    befreit->SetFach(faecher->Find(TtiOID(11)));
    // Exempt is set without a value, so the row gets kind 2 with a NULL value.
    befreit->GetBewertung(0).SetArt(baBefreit);
    befreit->GetBewertung(1).SetArt(baWert);
    befreit->GetBewertung(1).SetWert(9);
    auto* zweites = TBaseObject::CreateNew<TAktiveBelegung>(&liste);
    liste.Add(zweites);
    // M2 narrows the enrolment to half-year 2. The value 14 entered below belongs to half-year 1
    // and is therefore not written.
    zweites->SetKurs(sg.Kurse().Find(TtiOID(301)));
    zweites->GetBewertung(0).SetArt(baWert);
    zweites->GetBewertung(0).SetWert(14);
    liste.Save();
    EXPECT_EQ(zeile(befreit->OID()), QStringLiteral("1|2|2|-|1|9|-|11|-|21"));
    // The subject stays NULL because it follows from the course, while the course's name M2 is
    // stored beside its identifier. The untouched second assessment is written as kind 0 without a
    // value.
    EXPECT_EQ(zeile(zweites->OID()), QStringLiteral("2|2|-|-|0|-|301|-|M2|21")) << "half-year 2 only: assessment 1 is NULL";

    // A second record reads the rows afresh, so the checks see what the database holds and not the
    // objects just saved.
    TTestJahrgang gelesen(21);
    gelesen.kurse = &sg.Kurse();
    gelesen.belegungen.Read();
    // Two rows from SetUp and the two saved above.
    ASSERT_EQ(gelesen.belegungen.Count(), 4);
    EXPECT_EQ(gelesen.belegungen.Caption(), QStringLiteral("Da, Anna - Belegungen"));
    const TBelegung* zurueck = gelesen.belegungen.Find(befreit->OID());
    EXPECT_EQ(zurueck->GetBewertung(0).Art(), baBefreit);
    EXPECT_EQ(zurueck->GetBewertung(0).Wert(), 0);
    const auto* mitKurs = static_cast<const TAktiveBelegung*>(gelesen.belegungen.Find(TtiOID(400)));
    // The pointers are equal because reading looks the course up in the division's list instead of
    // creating another object.
    EXPECT_EQ(mitKurs->Kurs(), sg.Kurse().Find(TtiOID(300)));
    EXPECT_EQ(mitKurs->GetBewertung(0).Wert(), 11);
    EXPECT_EQ(mitKurs->GetBewertung(1).Art(), baKeine) << "a stored kind 7 counts as none in the list read";

    TAktiveBelegung einzeln;
    einzeln.OID() = TtiOID(400);
    // The same row 400 that the list read tolerates is refused here, since reading a single
    // enrolment applies the range check to kind 7.
    EXPECT_EQ(fehlerVon([&] { einzeln.Read(); }),
              QStringLiteral("Der Wert 7 liegt außerhalb des gültigen Bereichs für die Art einer Bewertung."));
    // The base class itself is no known kind of enrolment, so both reading and saving refuse it by
    // its class name.
    TBelegung basis;
    basis.OID() = TtiOID(401);
    EXPECT_EQ(fehlerVon([&] { basis.Read(); }), QStringLiteral("Fehler beim Lesen einer belegung. Unbekannte Art der belegung \"TBelegung\""));
    auto* fremd = TBaseObject::CreateNew<TBelegung>(&liste);
    liste.Add(fremd);
    EXPECT_EQ(fehlerVon([&] { liste.Save(); }),
              QStringLiteral("Fehler beim Speichern einer belegung. Unbekannte Art der belegung \"TBelegung\""));
    // Has to leave the list before the next save, which would otherwise stop at this object and
    // not reach the concurrency check.
    liste.Remove(fremd);

    zweites->SetArt(baPflicht);
    // Raises the stored counter behind the object's back. The counter held in memory no longer
    // matches, so the save throws instead of overwriting the other change.
    exec(QStringLiteral("UPDATE belegung SET UpdateCount = UpdateCount + 1 WHERE Id = ?"), {zweites->OID().AsVariant()});
    EXPECT_THROW(liste.Save(), EConcurrentDataModification);

    TTestJahrgang historisch(21, true);
    historisch.belegungen.Read();
    const auto* alt = dynamic_cast<const TGespeicherteBelegung*>(historisch.belegungen.Find(TtiOID(400)));
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->Kursbezeichnung() + QLatin1Char('|') + alt->Fachbezeichnung(), QStringLiteral("D1|Deutsch")) << "named after the joined course";
    auto* gespeichert = static_cast<TGespeicherteBelegung*>(historisch.belegungen.Find(TtiOID(401)));
    EXPECT_EQ(gespeichert->KursCaption(), QStringLiteral("alt"));
    gespeichert->SetKursBezeichnung(QStringLiteral("neu"));
    gespeichert->GetBewertung(0).SetArt(baWert);
    gespeichert->GetBewertung(0).SetWert(3);
    historisch.belegungen.Save();
    // Von and Bis are both 1, so the second assessment is written as NULL while the first holds
    // kind 1 and value 3. Subject 12 is kept beside the new course name.
    EXPECT_EQ(zeile(TtiOID(401)), QStringLiteral("1|1|1|3|-|-|-|12|neu|21"));

    TKurs& d1 = *sg.Kurse().Find(TtiOID(300));
    // Marked clean, the list counts as loaded and holds just the reference added below.
    d1.BelegungsReferenzen().SetObjectState(posClean);
    auto* ref = new TKursBelegungRef;
    ref->OID() = TtiOID(400);
    // Identifier and state are enough for the deletion; no pupil data is needed. The course itself
    // is unchanged, yet its Save still passes on to the references.
    ref->SetObjectState(posDelete);
    d1.BelegungsReferenzen().Add(ref);
    d1.Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM belegung WHERE Id = 400")).toInt(), 0) << "a pupil reference deletes its enrolment";
}

} // namespace

} // namespace orvik::test
