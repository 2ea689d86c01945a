/*
 * Builds the data and the surroundings for tests of the KolViS XML export, then runs the mapper
 * and hands back the bytes it wrote. The mapper's schema file, its Weg and the export surface are
 * set through free or static calls rather than on an object of the test, so SetUp and TearDown
 * work as a pair to keep one test's settings out of the next. A test seeds the rows, calls
 * schreibe with pupil ids and inspects the text. The schema helpers produce altered copies of the
 * schema by replacing text in it, for runs whose output has to meet stricter limits.
 */
#include "kolvisexportfixture.h"

#include "exchangefixture.h"

#include "platform/image/jpegcodec.h"
#include "platform/image/rgbimage.h"

#include <QCoreApplication>
#include <QFile>

namespace orvik::testing {

// The value returned by SetExportOberflaeche is kept in vorher, because TearDown needs it to put
// the former surface back. The base SetUp runs first and the base TearDown last, so the steps here
// lie inside its lifetime.
void KolvisExportTest::SetUp()
{
    KolvisFixture::SetUp();
    QCoreApplication::setApplicationVersion(QStringLiteral("9.1.0.0"));
    options->AktualisiereDBVersion(3, 12);
    TKolViSXMLMapper::SetSchemaDatei(schemaFile());
    vorher = SetExportOberflaeche(&oberflaeche);
}

void KolvisExportTest::TearDown()
{
    // The recorder is a member of the test object, which GoogleTest destroys after each test. Left
    // installed, it would be a dangling pointer for the next export.
    SetExportOberflaeche(vorher);
    TKolViSXMLMapper::SetSchemaDatei(QString());
    // SetUp does not choose a Weg, so this reset is what stops a test that switched it from
    // changing the path of later tests.
    TKolViSXMLMapper::SetWeg(TKolViSXMLMapper::TWeg::Gebuendelt);
    KolvisFixture::TearDown();
}

// Inserts the catalogue rows first, then the persons, then the rows pointing at both. A pupil
// shares the id of its person (1 to 3), and the two adults 11 and 12 do the same in
// verantwortlicher. Tests rely on these fixed ids, so a new row needs an id not yet taken here.
void KolvisExportTest::seedDreiSchueler()
{
    // catalogues
    exec("INSERT INTO konfession (Id, Kennzahl, Bezeichnung) VALUES (10, '01', 'evangelisch')");
    exec("INSERT INTO land (Id, Kennzahl, Bezeichnung) VALUES (3, '129', 'Polen')");
    // Pupil 1 has 21 (PL) as nationality and 20 (DE) as country of birth, so an export that mixes
    // up the two columns shows a wrong code.
    exec("INSERT INTO landiso (Id, LandId, Code, Bezeichnung) VALUES (20, 1, 'DE', 'Deutschland'), (21, 3, 'PL', 'Polen')");
    exec("INSERT INTO sprache (Id, Kennzahl, Bezeichnung) VALUES (30, '05', 'Deutsch')");
    exec("INSERT INTO krankenkasse (Id, Bezeichnung) VALUES (40, 'AOK Niedersachsen')");
    exec("INSERT INTO herkunft (Id, Kennzahl, Bezeichnung) VALUES (50, '11', 'Grundschule')");
    exec("INSERT INTO abschlussart (Id, Kennzahl, Bezeichnung) VALUES (60, '3', 'Realschulabschluss')");
    exec("INSERT INTO schulform (Id, Bezeichnung, Kennzahl, Kuerzel) VALUES (70, 'Gymnasium', 7, 'GY'), "
         "(71, 'Oberschule', 12, 'OBS')");
    exec("INSERT INTO nachbarschulen (Id, Schulformname, VonNach) VALUES (80, 'Gymnasium', 'nach'), "
         "(81, 'Integrierte Gesamtschule', 'von')");
    exec("INSERT INTO foerderung (Id, Bezeichnung) VALUES (301, 'Sprachförderung')");
    exec("INSERT INTO profil (Id, Bezeichnung) VALUES (90, 'Sprachen'), (91, 'Musik')");
    exec("INSERT INTO sonderpaed (Id, Bezeichnung) VALUES (95, 'Lernen'), (96, 'Sprache')");
    exec("INSERT INTO lehrmittelausleihe (Id, Bezeichnung, Prozent, LeihtAus) VALUES (505, 'Ausleihe ermäßigt', 50, 1)");
    exec("INSERT INTO ort (id, plz, name, Ortsteil, Landkreis) VALUES (500, '31785', 'Hameln', 'Mitte', 'Hameln-Pyrmont'), "
         "(501, '31832', 'Springe', NULL, NULL)");
    exec("INSERT INTO fach (Id, Bezeichnung, Kennzahl, Kategorie) VALUES (100, 'Englisch', 'EN', 1), (101, 'Mathematik', 'MA', 0)");

    // 1: everything; 2: the bare minimum; 3: the odd cases
    exec("INSERT INTO person (id, Rufname, Vornamen, Nachname, Titel, AkadTitel, Namenszusatz, Geburtsdatum, Geschlecht, "
         "Geburtsort, IdentNummer, KonfessionId, StaatsangehoerigkeitId) VALUES "
         "(1, 'Anna', 'Anna Luise', 'Gärtner', 'Freiin', 'Dr.', 'von', '2008-02-03', 'w', 'Hameln', '1000123451234567', 10, 21), "
         "(2, 'Ben', NULL, 'Bauer', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
         "(3, 'Cem', 'Cem', 'Yilmaz', NULL, NULL, NULL, '2009-11-30', 'm', NULL, '1000123451234568', NULL, NULL), "
         "(11, 'Maria', 'Maria', 'Gärtner', NULL, NULL, NULL, '1978-05-06', 'w', NULL, NULL, NULL, NULL), "
         "(12, 'Paul', 'Paul', 'Gärtner', NULL, 'Prof.', NULL, NULL, 'm', NULL, NULL, NULL, NULL)");
    // Pupil 1 points at neighbour school 80 and pupil 3 at 81, which differ in VonNach. Pupil 2
    // has NULL or 0 in each column but the id.
    exec("INSERT INTO schueler (id, FoerderbedarfAb, Aufnahmedatum, Abgangsdatum, VonSchule, NachSchule, TrendEmpfehlung, "
         "Empfehlung, ElternWunsch, ElternEntscheidung, AbschlussId, ErstEinschulJahr, Zuzugsjahr, Berufswunsch, "
         "VerkehrsspracheId, GeburtslandId, KrankenkasseId, Bemerkungen, NachSchulformId, HerkunftId) VALUES "
         "(1, '2014-08-01', '2018-08-01', '2024-07-01', 'GS Mitte', 'BBS Hameln', 3, 2, 80, 80, 60, 2014, 2010, 'Ärztin', "
         "30, 20, 40, 'versetzt', 71, 50), "
         "(2, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
         "(3, NULL, NULL, NULL, NULL, NULL, 0, 0, 81, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    // Both adults belong to pupil 1 and take opposite values: 11 has custody and access, 12 has
    // neither.
    exec("INSERT INTO verantwortlicher (Id, Erziehungsberechtigt, Umgangsberechtigt, Art) VALUES (11, 1, 1, 0), (12, 0, 0, 10)");
    exec("INSERT INTO schuelerverantwortlicher (Id, SchuelerId, VerantwortlicherId) VALUES (200, 1, 11), (201, 1, 12)");
    // Pupil 1 has two complete addresses, the second in a town without Ortsteil and Landkreis. For
    // pupil 3 the row marked 1 has no town, while the row with a town is marked 0. Pupil 2 has no
    // address.
    exec("INSERT INTO adresse (personId, Strasse, Hauptwohnsitz, OPNV, ortid) VALUES (1, 'Bäckerstraße 1', 1, 'Linie 5', 500), "
         "(1, 'Am Hang 2', 2, NULL, 501), (11, 'Bäckerstraße 1', 1, NULL, 500), (3, 'Weg 3', 0, NULL, 501), "
         "(3, 'Ohne Ort 4', 1, NULL, NULL)");
    exec("INSERT INTO kontakt (personId, Art, Adresse, Hauptkontakt) VALUES (1, 0, '05151 1234', 1), "
         "(1, 1, 'anna@example.org', 0), (1, 2, 'DE02120300000000202051', 0), (1, 3, '05151 1235', 0), "
         "(12, 1, 'paul@example.org', 1)");
    // The image is bound as a parameter because its bytes cannot stand in the SQL text. Only pupil
    // 1 gets one.
    exec("INSERT INTO bild (Id, Data) VALUES (1, ?)", {EncodeJpeg(RgbImage(4, 4), 60)});
    exec("INSERT INTO befristetervorgang (Id, Vorgang, Von, Bis, SchuelerId) VALUES (210, 'Beurlaubung', '2023-01-09', "
         "'2023-02-10', 1)");
    // Pupil 1 gets two years, 300 with nearly everything filled and 301 mostly empty; pupil 3 gets
    // one without school name or end date; pupil 2 gets none.
    exec("INSERT INTO jahrgangsdaten (Id, SchuelerId, Klassensprecher, Schuelersprecher, Stadtschuelerrat, Kreisschuelerrat, "
         "FoerderungId, LehrmittelausleiheId, ProfilID, Profil2ID, LehrmittelBezahlt, LehrmittelGezahlterBetrag, "
         "LehrmittelausleiheDatum, FoerderungAb, EndDatum, FoerderbedarfDeutschAb, Status, Jahrgangsstufe, Schulname, "
         "Schulgliederungbezeichnung, Gruppenbezeichnung, Schulform) VALUES "
         "(300, 1, 2, 1, 1, 1, 301, 505, 90, 91, 1, 12.5, '2022-08-15', '2022-09-01', '2023-07-05', '2022-10-01', 1, 9, "
         "'Gymnasium Hameln', 'Sek I', '9a', 70), "
         "(301, 1, 1, 0, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, '2024-07-01', NULL, 0, 10, "
         "'Gymnasium Hameln', 'Sek I', '10a', 70), "
         "(310, 3, 0, 2, 2, 2, 300, 500, NULL, NULL, 1, 30, '2023-08-15', NULL, NULL, NULL, 0, 5, NULL, NULL, NULL, NULL)");
    // Enrolment 400 is complete, 401 lacks grades and course name, and 410 has no subject at all,
    // only a course name. Year 301 stays without enrolments.
    exec("INSERT INTO belegung (Id, JahrgangsdatenId, Von, Bis, Art, BewertungsArt1, BewertungsWert1, BewertungsArt2, "
         "BewertungsWert2, FremdsprachenTyp, Niveau, FachId, KursBezeichnung) VALUES "
         "(400, 300, 1, 2, 0, 1, 3, 1, 2, 1, 1, 100, 'E-GK1'), "
         "(401, 300, 1, 1, 1, 3, NULL, 0, NULL, 0, 0, 101, NULL), "
         "(410, 310, 1, 2, 2, NULL, NULL, NULL, NULL, 0, 5, NULL, 'AG Theater')");
    // 999 is not among the sonderpaed rows inserted above (95 and 96), so the third link tests a
    // reference without a catalogue entry.
    exec("INSERT INTO jgdsonderpaed (Id, JahrgangsdatenId, SonderpaedID) VALUES (220, 300, 95), (221, 300, 96), (222, 300, 999)");
}

// The old file is removed first; otherwise an export that writes nothing would return the text of
// the previous call. A file that cannot be opened gives an empty array, just like an empty file.
// If Write throws, meldung is left untouched.
QByteArray KolvisExportTest::schreibe(const QList<TtiOID>& ids, bool pruefen, TImportExportArt art, QString* meldung)
{
    QFile::remove(datei());
    QString m;
    TKolViSXMLMapper::Write(ids, art, pruefen, m, datei());
    if (meldung)
        *meldung = m;
    QFile f(datei());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces every occurrence of alt, which must match the schema byte for byte, attribute order and
// spaces included. The check on contains makes a test fail when the schema's wording has changed,
// instead of letting it run on an unaltered copy. EXPECT is used since ASSERT cannot stand in a
// function that returns a value.
QString geaendertesSchema(const QString& ordner, const QByteArray& alt, const QByteArray& neu)
{
    QFile quelle(schemaFile());
    EXPECT_TRUE(quelle.open(QIODevice::ReadOnly));
    QByteArray text = quelle.readAll();
    EXPECT_TRUE(text.contains(alt)) << alt.toStdString();
    text.replace(alt, neu);
    // The hash of the new text keeps different variants apart in one folder; the same replacement
    // overwrites its own file.
    const QString pfad = ordner + QStringLiteral("/schema-%1.xsd").arg(qHash(neu));
    QFile ziel(pfad);
    EXPECT_TRUE(ziel.open(QIODevice::WriteOnly));
    // The text is flushed when ziel is destroyed on return, so the file is complete before the
    // caller gets to use the path.
    ziel.write(text);
    return pfad;
}

// Of the seeded pupils only pupil 1 has a Berufswunsch; it is NULL for 2 and 3.
QString strengeresSchema(const QString& ordner)
{
    return geaendertesSchema(ordner, "name=\"berufswunsch\" type=\"xs:string\" minOccurs=\"0\"",
                             "name=\"berufswunsch\" type=\"xs:string\" minOccurs=\"1\"");
}

// One exported pupil still fits this schema, two exceed it.
QString einSchuelerSchema(const QString& ordner)
{
    return geaendertesSchema(ordner, "type=\"k:schueler\" minOccurs=\"0\" maxOccurs=\"unbounded\"",
                             "type=\"k:schueler\" minOccurs=\"0\" maxOccurs=\"1\"");
}

} // namespace orvik::testing
