// Filling pupils from exchange elements built in memory: the single cases
// of person data, year data, enrolments, contacts and pictures.

#include "kolvisreadfixture.h"

#include "datamodel/belegungenliste.h"
#include "datamodel/bild.h"
#include "datamodel/fach.h"
#include "datamodel/jahrgangsdaten.h"
#include "datamodel/schuelerliste.h"
#include "exchange/kolvisexport/bildtext.h"
#include "exchange/kolvisread/bilddekoder.h"

namespace orvik::testing {

// Imports two new pupils in one run, with opposite cases in their elements, and reads them back
// from the database to see which values were taken, replaced or left out.
TEST_F(KolvisReadTest, PersonValuesAsTheFileNamesThem)
{
    seedDreiSchueler();
    const TXMLSchueler annie = neuesElement(QStringLiteral("Eins"));
    annie.Person().SetVorname(QStringLiteral("Anna"));
    annie.Person().SetRufname(QStringLiteral("Annie"));
    annie.Person().SetTitel(QStringLiteral("Freiin"));
    // With the code "000" the pupil ends up without a language, even though a text is given; "77"
    // on the second pupil does lead to one.
    annie.Verkehrssprache().SetKennzahl(QStringLiteral("000"));
    annie.Verkehrssprache().SetText(QStringLiteral("Deutsch"));
    annie.SetVorschuleempf(empfRealschule);
    const TXMLAdresse ohneName = annie.Person().Adressen().Add();
    ohneName.Ort().SetPlz(QStringLiteral("31785"));
    ohneName.Ort().SetName(QString());
    ohneName.SetStrasse(QStringLiteral("Irgendwo 1"));
    const TXMLAdresse mitName = annie.Person().Adressen().Add();
    mitName.Ort().SetPlz(QStringLiteral("31832"));
    // Written in lower case, and still expected to lead to the stored place 501.
    mitName.Ort().SetName(QStringLiteral("springe"));
    mitName.SetStrasse(QStringLiteral("Markt 2"));
    const TXMLSchueler anna = neuesElement(QStringLiteral("Zwei"));
    anna.Person().SetVorname(QStringLiteral("Anna"));
    // Without a Rufname the Vorname steps in, so "Anna" is expected in both fields.
    anna.Person().SetRufname(QString());
    anna.Verkehrssprache().SetKennzahl(QStringLiteral("77"));
    anna.Verkehrssprache().SetText(QStringLiteral("Türkisch"));
    einlesen();
    EXPECT_EQ(fragen.boxen.last(),
              QStringLiteral("I:Import abgeschlossen. Es wurden insgesamt 2 (von 2) Schüler(innen) importiert."));
    const auto eins = neuNamens(QStringLiteral("Eins"));
    EXPECT_EQ(eins->Rufname(), QStringLiteral("Annie"));
    EXPECT_EQ(eins->AdelsTitel(), QStringLiteral("Freiin"));
    EXPECT_TRUE(eins->VerkehrsspracheId().IsNull());
    EXPECT_EQ(eins->Empfehlung(), empfRealschule);
    // the place without name asks (No), the other is found ignoring case
    eins->Adressen().Read();
    // One of the two addresses is left: the one with the unnamed place is dropped alone and stops
    // neither the other address nor the pupil.
    ASSERT_EQ(eins->Adressen().Count(), 1);
    EXPECT_EQ(eins->Adressen().GetItems(0)->Strasse(), QStringLiteral("Markt 2"));
    EXPECT_EQ(eins->Adressen().GetItems(0)->OrtId(), TtiOID(501));
    const auto zwei = neuNamens(QStringLiteral("Zwei"));
    EXPECT_EQ(zwei->Rufname(), QStringLiteral("Anna"));
    // Exactly one row for the code after the import, so no duplicate language is made.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM sprache WHERE Kennzahl='77'")), 1);
    EXPECT_FALSE(zwei->VerkehrsspracheId().IsNull());
    EXPECT_NE(zwei->IdentNummer(), eins->IdentNummer());
}

TEST_F(KolvisReadTest, YearDataWithoutEndDateAndEnrolmentsBySubject)
{
    seedDreiSchueler();
    const TXMLSchueler x = neuesElement(QStringLiteral("Jahr"));
    // Neither an end date nor a status is set on this element; the checks below show the values
    // the import puts in their place.
    const TXMLJahrgangsdaten j = x.Jahrgangsdatenliste().Add();
    j.SetSchulname(QStringLiteral("IGS"));
    j.SetGruppenbezeichnung(QStringLiteral("7b"));
    j.SetKlassensprecher(true);
    const struct {
        const char* kennzahl;
        const char* text;
    } belegungen[] = {{"EN", "egal"}, {"XX", "Mathematik"}, {"YY", "englisch"}, {nullptr, "Englisch"}};
    for (const auto& b : belegungen) {
        const TXMLBelegung xb = j.Belegungen().Add();
        // For nullptr the code is not set at all, which is a different case from an unknown code.
        if (b.kennzahl)
            xb.Fach().SetKennzahl(QString::fromLatin1(b.kennzahl));
        xb.Fach().SetText(QString::fromLatin1(b.text));
        xb.SetVon(1);
        xb.SetBis(2);
    }
    einlesen();
    const auto s = neuNamens(QStringLiteral("Jahr"));
    TSchuelerJahrgangsdatenListe& liste = s->Jahrgangsdaten();
    liste.Read();
    ASSERT_EQ(liste.Count(), 2);
    // The pupil has a second record beside the one from the file, and their order is left open, so
    // the record is picked by its school name.
    TSchuelerJahrgangsdaten* r = liste.GetItems(0)->Schulname() == QLatin1String("IGS") ? liste.GetItems(0)
                                                                                        : liste.GetItems(1);
    EXPECT_EQ(r->Status(), jgdsUebergang);
    EXPECT_EQ(r->EndDatum().date(), QDate(2025, 3, 14));
    EXPECT_EQ(r->Klassensprecher(), jgkKeineFunktion);
    r->Belegungen().Read();
    QStringList faecher;
    for (int i = 0; i < r->Belegungen().Count(); ++i)
        faecher << r->Belegungen().GetItem(i)->GetCaption();
    // Three of the four entries become enrolments; on failure the joined names show which ones
    // were found.
    ASSERT_EQ(r->Belegungen().Count(), 3) << faecher.join(u',').toStdString();
}

TEST_F(KolvisReadTest, AddingEnrolmentsKeepsTheRecord)
{
    seedDreiSchueler();
    schreibe({TtiOID(1)});
    fragen.schueler = {vbNurJahrgangsdaten};
    fragen.jahrgangsdaten = jdNurBelegungen;
    // Comes after the file was written, so file and database differ in the school name. If "Alt"
    // is still there after the import, the record was not overwritten; changed before the export,
    // the value would prove nothing.
    exec("UPDATE jahrgangsdaten SET Schulname='Alt' WHERE Id=300");
    TKolViSXMLMapper::Read(nullptr, datei());
    EXPECT_EQ(fragen.jgdFragen, 2);
    EXPECT_EQ(scalar("SELECT Schulname FROM jahrgangsdaten WHERE Id=300").toString(), QStringLiteral("Alt"));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM belegung WHERE JahrgangsdatenId=300")), 4);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE SchuelerId=1")), 3);
    // master data stay
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM adresse WHERE personId=1")), 2);
}

// Each case puts a good pupil before a spoiled one. The import must stop with the message of the
// case, keep the good pupil, store nothing of the bad one and still release what it had locked.
TEST_F(KolvisReadTest, ABadPupilStopsTheImportAndKeepsThoseBefore)
{
    seedDreiSchueler();
    const struct {
        const char* name;
        std::function<void(const TXMLSchueler&)> verderben;
        QString meldung;
    } faelle[] = {
        {"Kontakt",
         [](const TXMLSchueler& x) {
             // The attribute is set on the node itself, past the typed setters, to get a value
             // into the file that the type does not know.
             x.Person().Kontakte().Add().node().setAttribute("typ", QStringLiteral("kaBrief"));
         },
         QStringLiteral("Unbekannter Typ für Kontakt.")},
        {"Geschlecht",
         [](const TXMLSchueler& x) {
             // The unknown word reaches the check as -1, which is the number the message names.
             x.Person().node().firstChild("geschlecht").setText(QStringLiteral("gFalsch"));
         },
         QStringLiteral("Der Wert -1 liegt außerhalb des gültigen Bereichs für ein Geschlecht.")},
        {"Bild",
         [](const TXMLSchueler& x) { x.Person().Bild().SetText(TBildText::Encode(QByteArray("BM kein JPEG"))); },
         QStringLiteral("Das Bild der Person ist kein JPEG-Bild und kann nicht eingelesen werden.")},
        {"Riesig",
         [](const TXMLSchueler& x) {
             // Counts four characters for three bytes. The division drops at most 2 bytes, and the
             // 8 extra characters stand for 6, so the picture is over the limit whatever the
             // remainder.
             x.Person().Bild().SetText(QString(MaxBildBytes / 3 * 4 + 8, QLatin1Char('A')));
         },
         QStringLiteral("Das Bild der Person ist größer als 16 MB und wird nicht eingelesen.")},
        {"Kaputt",
         [](const TXMLSchueler& x) {
             // Starts with the bytes of a JPEG file, so it passes the check that stops "BM" above
             // and fails later, when the picture is decoded.
             x.Person().Bild().SetText(TBildText::Encode(QByteArray("\xFF\xD8\xFF\xE0 kaputt")));
         },
         QStringLiteral("Das JPEG-Bild kann nicht gelesen werden")},
    };
    for (const auto& fall : faelle) {
        // Document and root are replaced together, so the file of a case holds its own two pupils
        // and none from the case before.
        dok.clear();
        root = TXMLKolViS();
        const QString name = QString::fromLatin1(fall.name);
        neuesElement(name + QStringLiteral("Gut"));
        fall.verderben(neuesElement(name));
        oberflaeche.log.clear();
        const QString fehler = test::fehlerVon([&] { einlesen(); });
        // Compares the beginning, because the message may go on with details.
        EXPECT_TRUE(fehler.startsWith(fall.meldung)) << fehler.toStdString();
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM person WHERE Nachname='%1Gut'").arg(name)), 1) << fall.name;
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM person WHERE Nachname='%1'").arg(name)), 0) << fall.name;
        // The release must be the last thing that happens, in this order, on the way out through
        // an exception too.
        EXPECT_EQ(oberflaeche.log.mid(oberflaeche.log.size() - 2),
                  (QStringList{QStringLiteral("entsperren"), QStringLiteral("frei")}));
    }
}

TEST_F(KolvisReadTest, MissingWriteRightReachesTheCaller)
{
    seedDreiSchueler();
    neuesElement(QStringLiteral("Ohne"));
    // Switched after the seeding, which has to write to the database itself.
    useReadOnlyAccount();
    const QString fehler = test::fehlerVon([&] { einlesen(); });
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(oberflaeche.log.contains(QStringLiteral("entsperren")));
    // No box means that no completion message was shown for an import that failed.
    EXPECT_TRUE(fragen.boxen.isEmpty());
}

TEST_F(KolvisReadTest, AConcurrentChangeStopsThePupilWhole)
{
    seedDreiSchueler();
    schreibe({TtiOID(1)});
    fragen.schueler = {vbUeberschreiben};
    fragen.jahrgangsdaten = jdUeberschreiben;
    // Runs while the import waits for the answer about the year data. The raised UpdateCount no
    // longer fits the one read before, so saving the person must fail as if someone else had
    // changed the record.
    fragen.beiJgdFrage = [this] { exec("UPDATE person SET UpdateCount = UpdateCount + 7 WHERE Id=1"); };
    // Taken before the import, so that the comparison below holds whatever the seeding put there.
    const int vorgaenge = anzahl(QStringLiteral("SELECT COUNT(*) FROM befristetervorgang WHERE SchuelerId=1"));
    const QString fehler = test::fehlerVon([&] { TKolViSXMLMapper::Read(nullptr, datei()); });
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Der von Ihnen bearbeitete Datensatz wurde eben von einer anderen "
                                                 "Person verändert."))) << fehler.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM befristetervorgang WHERE SchuelerId=1")), vorgaenge);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM jahrgangsdaten WHERE SchuelerId=1")), 2);
    EXPECT_TRUE(fragen.boxen.isEmpty());
    EXPECT_EQ(oberflaeche.log.last(), QStringLiteral("frei"));
}

TEST_F(KolvisReadTest, PupilSearchByIdentNumber)
{
    seedDreiSchueler();
    exec("UPDATE person SET IdentNummer='1000123451234567' WHERE Id=3");
    const TXMLSchueler x = neuesElement(QStringLiteral("Suche"));
    x.SetIdentnummer(QStringLiteral("1000123451234567"));
    const TXMLSchueler leer = neuesElement(QStringLiteral("Leer"));
    dok.setCreateNodesOnAccess(false);
    // the first of the list in its order, as a search of the whole list
    TAlleSchuelerListe alle;
    alle.ReadPK();
    TtiOID erster;
    // The loop ends at the first hit, since erster is then no longer null. That fixes which pupil
    // counts if several have the number.
    for (int i = 0; i < alle.Count() && erster.IsNull(); ++i)
        if (alle.GetItems(i)->IdentNummer() == x.Identnummer())
            erster = alle.GetItems(i)->OID();
    const auto gefunden = TKolViSXMLMapper::SucheSchueler(x);
    ASSERT_TRUE(gefunden);
    EXPECT_EQ(gefunden->OID(), erster);
    EXPECT_TRUE(gefunden->Nachname() == QStringLiteral("Gärtner") || gefunden->Nachname() == QStringLiteral("Yilmaz"));
    // An element without an ident number finds nobody and must not match some pupil whose number
    // is empty.
    EXPECT_FALSE(TKolViSXMLMapper::SucheSchueler(leer));
    // the index finds the same as a search of its own, also after saving
    fragen.schueler = {vbNeuerSchueler};
    einlesen();
    // The question comes for the pupil whose number was found; "Leer" is taken without one.
    EXPECT_EQ(fragen.gefragt, QStringList{QStringLiteral("1000123451234567")});
    // The import has saved a further pupil by now, and the search must still lead to the same one
    // as before.
    EXPECT_EQ(TKolViSXMLMapper::SucheSchueler(x)->OID(), erster);
}

} // namespace orvik::testing
