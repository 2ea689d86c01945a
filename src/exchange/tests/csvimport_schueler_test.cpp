/*
 * Takes small pupil CSVs through the whole import and on to the exchange file. lade writes rows
 * below a fixed header and reads them with TCSVImport, then ties columns to numbered field
 * positions. Pruefen turns the rows into pupils, rejected pupils and messages, and TCSVXMLMapper
 * writes the accepted list as XML or ZIP. Two scripted window objects answer the value dialogs and
 * the password question and record what was asked. The lookup rows for countries, denominations,
 * subjects and places have to be in the database before a CSV is loaded, because cells are matched
 * against them.
 */
#include "kolvisexportfixture.h"
#include "kolvisimport_fixture.h"

#include "datamodel/adresse.h"
#include "datamodel/applicationdata.h"
#include "datamodel/belegung.h"
#include "datamodel/belegungenliste.h"
#include "datamodel/fach.h"
#include "datamodel/kontakt.h"
#include "datamodel/kontakteliste.h"
#include "datamodel/konfession.h"
#include "datamodel/landiso.h"
#include "datamodel/ort.h"
#include "exchange/csvimport/csvfelder.h"
#include "exchange/csvimport/csvimport.h"
#include "exchange/csvimport/csvxmlmapper.h"
#include "platform/files/ziparchive.h"
#include "platform/settings/versionstrings.h"
#include "testsupport/externaltool.h"
#include "testsupport/testfiles.h"

#include <QFile>
#include <QCoreApplication>
#include <QDir>
#include <QMap>

namespace orvik::testing {
namespace {

// Replaces the import's windows. It accepts every value dialog and keeps the field names in the
// order asked, which UmsetzungsReihenfolge relies on.
struct Oberflaeche : ICSVImportOberflaeche {
    void Hinweis(const QString& text) override { hinweise << text; }
    // Runs the automatic match first and then fills gaps from paare. A cell that already has a
    // target refuses a drop, so the automatic result wins; "w" equals no enum name and gets
    // gWeiblich from paare.
    bool WertDialog(TCSVWertZuordnung& z) override
    {
        dialoge << z.KolvisFeld();
        z.AutoZuordnung();
        // paare serves every dialog, so a key may not occur among the CSV values of this one.
        // Without the contains check, indexOf would hand -1 to AblegenAusListe.
        for (auto it = paare.cbegin(); it != paare.cend(); ++it)
            if (z.CSVWerte().contains(it.key()))
                z.AblegenAusListe(int(z.CSVWerte().indexOf(it.key())), it.value());
        return true;
    }
    QStringList hinweise;
    QStringList dialoge;
    // CSV value to target name, filled in SetUp.
    QMap<QString, QString> paare;
};

// Answers the export's password question from its fields and collects the message boxes, so a test
// can set the reply before DoWrite and count the questions afterwards.
struct SchreibOberflaeche : ICSVXMLOberflaeche {
    TPasswortAntwort Passwort(QString& p) override
    {
        ++gefragt;
        p = passwort;
        return antwort;
    }
    void Information(const QString& t) override { infos << t; }
    void Fehler(const QString& t) override { fehler << t; }
    TPasswortAntwort antwort = paPasswort;
    QString passwort;
    int gefragt = 0;
    QStringList infos, fehler;
};

// gtest builds a new object per test, so assignments, value lists and recorded dialogs do not
// carry over from one test to the next.
class CSVSchuelerTest : public KolvisExportTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the inserts below need its database.
        KolvisExportTest::SetUp();
        // Kennzahl '0' is what a pupil with an empty denomination cell is expected to get, as Ben
        // does below.
        exec("INSERT INTO konfession (Id, Kennzahl, Bezeichnung) VALUES (9, '0', 'ohne Angabe'), (10, '01', 'evangelisch')");
        exec("INSERT INTO land (Id, Kennzahl, Bezeichnung) VALUES (3, '129', 'Polen')");
        exec("INSERT INTO landiso (Id, LandId, Code, Bezeichnung) VALUES (20, 1, 'DE', 'Deutschland'), (21, 3, 'PL', 'Polen')");
        exec("INSERT INTO schule (Id, Name) VALUES (1, 'Gymnasium Nord')");
        // The language cells are looked up by these names. "Klingonisch" has no row here, so it
        // leads to no Belegung.
        exec("INSERT INTO fach (Id, Bezeichnung, Kennzahl, Kategorie, Ausgewaehlt) VALUES (100, 'Englisch', 'EN', 1, 1), "
             "(101, 'Türkisch', 'TR', 1, 1), (102, 'Mathematik', 'MA', 0, 1)");
        exec("INSERT INTO ort (id, plz, name, Ortsteil, Landkreis) VALUES (500, '31785', 'Hameln', NULL, NULL)");
        // Only values that differ from their target's name are listed. "Polen" or "Englisch" equal
        // the name in the database and are found by AutoZuordnung.
        ui.paare = {{"w", "gWeiblich"}, {"m", "gMaennlich"}, {"Mutter", "vaMutter"}};
    }

    // Loads the rows below the header and assigns the columns by name.
    void lade(const QByteArray& zeilen, const QMap<int, QString>& zuordnung)
    {
        const QString pfad = dir.filePath(QStringLiteral("schueler.csv"));
        QFile f(pfad);
        // A fatal assertion leaves only lade, not the calling test, which then runs on with
        // whatever has been loaded so far.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The 20 columns are fixed, so a row has to keep this order and mark gaps with empty
        // cells.
        f.write("Name;Vorname;G;Geb;Staat;Konf;Str;PLZ;Ort;T1;T2;T3;Mail;V1N;V1V;V1A;V2N;V2V;S1;S4\r\n" + zeilen);
        // Closing flushes the buffered rows to disk before Lese opens the same path.
        f.close();
        import.Lese(pfad);
        import.SetMappingFilename(dir.filePath(QStringLiteral("zuordnung.txt")));
        for (auto it = zuordnung.cbegin(); it != zuordnung.cend(); ++it)
            ASSERT_TRUE(import.Ablegen(it.key(), it.value())) << it.key();
    }
    // Maps field positions to header names. Positions 25 and 39 (sex of the guardians), 50 (Art of
    // guardian 2) and the languages 52 and 53 get no column, so the defaults for unassigned fields
    // show up in the built pupils.
    static QMap<int, QString> alles()
    {
        return {{0, "Name"},  {1, "Vorname"}, {3, "G"},    {4, "Geb"},   {8, "Staat"}, {9, "Konf"},  {13, "Str"},
                {14, "PLZ"},  {15, "Ort"},    {19, "T1"},  {20, "T2"},   {21, "T3"},   {22, "Mail"}, {23, "V1N"},
                {24, "V1V"},  {36, "V1A"},    {37, "V2N"}, {38, "V2V"},  {51, "S1"},   {54, "S4"}};
    }
    // Does no range check of its own; check the count before calling.
    TSchueler* schueler(int i) { return import.SchuelerListeTemp().GetItems(i); }

    // ui has to stay declared before import, which is constructed with it. Members are built in
    // this order and destroyed in reverse.
    Oberflaeche ui;
    TCSVImport import{ui};
};

// Anna's row is nearly full, Ben's has gaps. Both must be built, which separates optional cells
// that fall back to a default or are dropped from those that reject a pupil.
TEST_F(CSVSchuelerTest, BautSchuelerMitVerantwortlichen)
{
    lade("Abel;Anna;w;03.04.2010;Polen;evangelisch;Bäckerstr. 1;31785;Hameln;0511 1;;0511 3;;Abel;Maria;Mutter;Abel;Paul;"
         "Englisch;Türkisch\r\n"
         "Bauer;Ben;m;05.06.2011;;;Weg 2;31785;Hameln;;;;ben@example.org;;Otto;;Bauer;Eva;Klingonisch;\r\n",
         alles());
    import.Pruefen();
    ASSERT_EQ(import.SchuelerListeTemp().Count(), 2) << import.Meldungen().Text().toStdString();
    // Ben's guardian without a surname and his unknown language are dropped without a message.
    EXPECT_EQ(import.Meldungen().Count(), 0) << import.Meldungen().Text().toStdString();

    TSchueler* anna = schueler(0);
    EXPECT_EQ(anna->Nachname(), QStringLiteral("Abel"));
    EXPECT_EQ(anna->Geschlecht(), gWeiblich);
    EXPECT_EQ(anna->Geburtsdatum().date(), QDate(2010, 4, 3));
    EXPECT_EQ(anna->Staatsangehoerigkeit()->Bezeichnung(), QStringLiteral("Polen"));
    EXPECT_EQ(anna->Konfession()->Bezeichnung(), QStringLiteral("evangelisch"));
    ASSERT_EQ(anna->Adressen().Count(), 1);
    EXPECT_EQ(anna->Adressen().GetItems(0)->Ort()->Name(), QStringLiteral("Hameln"));
    ASSERT_EQ(anna->Kontakte().Count(), 2) << "two of three telephones, no empty e-mail";
    EXPECT_EQ(anna->Kontakte().GetItems(0)->Adresse(), QStringLiteral("0511 1"));
    // The empty T2 leaves no gap in the list, so T3 moves up to index 1.
    EXPECT_EQ(anna->Kontakte().GetItems(1)->Adresse(), QStringLiteral("0511 3"));
    ASSERT_EQ(anna->Verantwortliche().Count(), 2);
    TVerantwortlicher* mutter = anna->Verantwortliche().GetItems(0)->Verantwortlicher();
    EXPECT_EQ(mutter->Art(), vaMutter);
    // The sex is not derived from Art: a guardian with vaMutter still gets the default of the
    // first slot.
    EXPECT_EQ(mutter->Geschlecht(), gMaennlich) << "no sex column for guardian 1";
    EXPECT_EQ(mutter->Adressen().Count(), 1) << "copy of the pupil's address";
    TVerantwortlicher* vater = anna->Verantwortliche().GetItems(1)->Verantwortlicher();
    // Position 39 has no column either, yet the second slot defaults to gWeiblich. The default
    // depends on the slot, not on the name "Paul".
    EXPECT_EQ(vater->Geschlecht(), gWeiblich);
    EXPECT_EQ(vater->Art(), vaSonstige);
    TBelegungenListe& belegungen = anna->GetLast()->Belegungen();
    ASSERT_EQ(belegungen.Count(), 2);
    EXPECT_EQ(belegungen.GetItems(0)->FremdsprachenTyp(), fstErste);
    // The type comes from the field position, not from the place in the list. Türkisch is the
    // second entry but stands in S4 (position 54), so it becomes fstHerkSprUnterricht.
    EXPECT_EQ(belegungen.GetItems(1)->FremdsprachenTyp(), fstHerkSprUnterricht);
    EXPECT_EQ(belegungen.GetItems(1)->Fach()->Bezeichnung(), QStringLiteral("Türkisch"));

    TSchueler* ben = schueler(1);
    // Empty cells for nationality and denomination end in defaults, Deutschland and Kennzahl 0,
    // not in null pointers.
    EXPECT_EQ(ben->Staatsangehoerigkeit()->Bezeichnung(), QStringLiteral("Deutschland"));
    EXPECT_EQ(ben->Konfession()->Kennzahl(), QStringLiteral("0"));
    ASSERT_EQ(ben->Verantwortliche().Count(), 1) << "guardian 1 without surname is not built";
    // Otto's slot is skipped, so the guardian from position 37 onwards sits at index 0.
    EXPECT_EQ(ben->Verantwortliche().GetItems(0)->Verantwortlicher()->Rufname(), QStringLiteral("Eva"));
    EXPECT_EQ(ben->GetLast()->Belegungen().Count(), 0) << "a language naming no subject";
    ASSERT_EQ(ben->Kontakte().Count(), 1);
    EXPECT_EQ(ben->Kontakte().GetItems(0)->Art(), kaEMail);

    QString meldung;
    // Pupils that Pruefen accepts must also pass the XML mapper's own check.
    for (int i = 0; i < import.SchuelerListeTemp().Count(); ++i)
        EXPECT_TRUE(TKolViSXMLMapper::DoValidate(schueler(i), meldung, false)) << meldung.toStdString();
}

// One row per outcome: Cem lacks the mandatory first name, Dora has no sex and an unreadable date,
// and Ede's address has a street but neither PLZ nor Ort. The first two are rejected; the third
// loses just the address.
TEST_F(CSVSchuelerTest, MeldungenUndAbgelehnte)
{
    lade("Cem;;m;01.01.2010;;;Weg 3;31785;Hameln;;;;;;;;;;;\r\n"
         "Dora;Dana;;kein Datum;;;Weg 4;31785;Hameln;;;;;;;;;;;\r\n"
         "Ede;Emil;m;02.02.2010;;;Weg 5;;;;;;;;;;Ede;Erna;;\r\n",
         alles());
    import.Pruefen();
    EXPECT_EQ(import.SchuelerListeTemp().Count(), 1);
    EXPECT_EQ(import.SchuelerOhneZuordnung().Count(), 2);
    EXPECT_EQ(import.Meldungen().CountFehler(), 2);
    // maUebergehen does not reject: Emil is in the accepted list and has a message as well.
    EXPECT_EQ(import.Meldungen().CountUebergehen(), 1);
    const TCSVSchueler* cem = import.Meldungen().GetItems(0);
    // CSVZeile counts data rows from 0; the header is not included.
    EXPECT_EQ(cem->CSVZeile(), 0);
    EXPECT_EQ(cem->Meldungsart(), maFehler);
    EXPECT_TRUE(cem->Meldung().startsWith(QStringLiteral("Fehler: "))) << cem->Meldung().toStdString();
    // A rejected pupil is still built as far as possible. An empty sex becomes gUnbestimmt and
    // "kein Datum" an invalid date.
    const TSchueler* dora = import.SchuelerOhneZuordnung().GetItems(1);
    EXPECT_EQ(dora->Geschlecht(), gUnbestimmt);
    EXPECT_FALSE(dora->Geburtsdatum().isValid());
    const TCSVSchueler* ede = import.Meldungen().GetItems(2);
    EXPECT_EQ(ede->CSVZeile(), 2);
    EXPECT_EQ(ede->Meldungsart(), maUebergehen);
    EXPECT_TRUE(ede->Meldung().startsWith(QStringLiteral("Schüler.Adresse übergangen: "))) << ede->Meldung().toStdString();
    TSchueler* emil = schueler(0);
    EXPECT_EQ(emil->Adressen().Count(), 0);
    // The guardian survives the skipped address; there is just nothing to copy from the pupil.
    ASSERT_EQ(emil->Verantwortliche().Count(), 1);
    EXPECT_EQ(emil->Verantwortliche().GetItems(0)->Verantwortlicher()->Adressen().Count(), 0)
        << "no copy of a skipped address";
    // Three messages give three line ends, so the last one is terminated too.
    EXPECT_EQ(import.Meldungen().Text().count(QStringLiteral("\r\n")), 3);
    EXPECT_EQ(MeldungsartAsString(maUebergehen), QStringLiteral("Übergehen"));
}

// An address counts as assigned as soon as one of its fields has a column, and it must then be
// complete. Pruefen stops with an error before it builds a pupil.
TEST_F(CSVSchuelerTest, UnvollstaendigeAdressenHaltenAn)
{
    const struct {
        // Positions assigned on top of the mandatory ones. In the last case position 45, the
        // Landkreis of guardian 2, is enough on its own to start an address.
        QList<int> felder;
        const char* anfang;
    } faelle[] = {{{13, 14}, "Schüler-Adresszuordnung unvollständig!\r\n"},
                  {{27, 29}, "Verantwortlicher1-Adresszuordnung unvollständig!\r\n"},
                  {{45}, "Verantwortlicher2-Adresszuordnung unvollständig!\r\n"}};
    for (const auto& f : faelle) {
        // A new import per case keeps the address positions of the previous case out of this one.
        TCSVImport einzel(ui);
        const QString pfad = dir.filePath(QStringLiteral("a.csv"));
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("N;V;G;D;X\r\nAbel;Anna;w;03.04.2010;x\r\n");
        datei.close();
        einzel.Lese(pfad);
        einzel.SetMappingFilename(dir.filePath(QStringLiteral("a.txt")));
        // These are the four mandatory positions. With them filled, the error cannot come from a
        // mandatory field.
        for (auto [pos, spalte] : {std::pair{0, "N"}, {1, "V"}, {3, "G"}, {4, "D"}})
            ASSERT_TRUE(einzel.Ablegen(pos, QString::fromLatin1(spalte)));
        // The final true lets column X stay where it is already assigned, so one column can serve
        // several positions.
        for (int pos : f.felder)
            ASSERT_TRUE(einzel.Ablegen(pos, QStringLiteral("X"), -1, true));
        const QString fehler = test::fehlerVon([&] { einzel.Pruefen(); });
        EXPECT_TRUE(fehler.startsWith(QString::fromUtf8(f.anfang))) << fehler.toStdString();
        EXPECT_EQ(einzel.SchuelerListeTemp().Count(), 0);
    }
    // the model's setting follows "Neue Orte ohne Rückfrage"
    for (bool neu : {false, true}) {
        import.SetNeueOrteOhneRueckfrage(neu);
        // Nothing is loaded or assigned in this import. fehlerVon catches an error from Pruefen,
        // and the setting must have reached the application data all the same.
        test::fehlerVon([&] { import.Pruefen(); });
        EXPECT_EQ(ApplicationData().OrtNeuAutoAnlegen, neu);
    }
}

// CalcFields works in a fixed order of its own, whatever order the columns were assigned in.
TEST_F(CSVSchuelerTest, UmsetzungsReihenfolge)
{
    lade("Abel;Anna;w;03.04.2010;Polen;evangelisch;;;;;;;;;;Mutter;;;Englisch;\r\n", {});
    // This is the exact reverse of the order expected below, so following the order of assignment
    // would fail.
    for (int pos : {54, 53, 52, 51, 39, 25, 50, 36, 8, 9, 3})
        import.Ablegen(pos, QStringLiteral("Name"), -1, true);
    // Known pairs would spare a dialog. Emptying the lists makes CalcFields ask again for all
    // eleven positions.
    for (int l = 0; l < CSVWerteListenAnzahl; ++l)
        import.WerteListe(l).clear();
    // Ablegen has already opened dialogs; they must not be counted with those of CalcFields.
    ui.dialoge.clear();
    import.CalcFields();
    QStringList erwartet;
    // Not numeric: 9 comes before 8, and both guardians' Art (36, 50) before their sex (25, 39).
    // Positions that share a value list still ask once each.
    for (int pos : {3, 9, 8, 36, 50, 25, 39, 51, 52, 53, 54})
        erwartet << CSVFeldName(pos);
    EXPECT_EQ(ui.dialoge, erwartet) << ui.dialoge.join(", ").toStdString();
}

// Covers the empty list, the XML file, the ZIP with its three password answers, and a path that
// cannot be written. In the calls here 2 goes with an .xml target and 1 with a .zip target.
TEST_F(CSVSchuelerTest, SchreibtAustauschdatei)
{
    SchreibOberflaeche schreib;
    const QString xml = dir.filePath(QStringLiteral("aus.xml"));
    EXPECT_FALSE(TCSVXMLMapper::DoWrite(import.SchuelerListeTemp(), xml, 2, true, schreib));
    EXPECT_FALSE(TCSVXMLMapper::DoWrite(import.SchuelerListeTemp(), dir.filePath("aus.zip"), 1, true, schreib));
    EXPECT_EQ(schreib.gefragt, 0) << "an empty list asks nothing";
    EXPECT_FALSE(QFile::exists(xml));

    lade("Abel;Anna;w;03.04.2010;Polen;evangelisch;Weg 1;31785;Hameln;;;;;Abel;Maria;Mutter;;;Englisch;\r\n"
         "Bauer;Ben;m;05.06.2011;;;Weg 2;31785;Hameln;;;;;;;;;;;\r\n",
         alles());
    import.Pruefen();
    ASSERT_EQ(import.SchuelerListeTemp().Count(), 2);
    // Drops earlier entries, so a "zeigen" found below stems from this export.
    oberflaeche.log.clear();
    ASSERT_TRUE(TCSVXMLMapper::DoWrite(import.SchuelerListeTemp(), xml, 2, false, schreib));
    EXPECT_TRUE(oberflaeche.log.contains(QStringLiteral("zeigen"))) << "progress for more than one pupil";
    // A count of one also shows that the two refused calls above gave no information box.
    ASSERT_EQ(schreib.infos.size(), 1);
    EXPECT_EQ(schreib.infos[0], QStringLiteral("Die XML-Datei \"%1\" wurde generiert:\r\n"
                                                "Export abgeschlossen. Es wurden 2 Schüler(innen) exportiert.").arg(xml));
    // Reads the file back through the normal loader, so the export is checked by its content as
    // well as its text.
    Geladen geladen;
    geladen.laden(xml);
    ASSERT_EQ(geladen.items.size(), 2u);
    EXPECT_EQ(geladen.dokument.Root().Programmversion(), GetExeVersionAsString(false));
    EXPECT_EQ(QDir(dir.path()).entryList({"aus.xml.*"}, QDir::Files), QStringList()) << "no temporary file left";
    // indented like the direct export, valid for xmllint, for its owner only
    const QByteArray text = readFile(xml);
    EXPECT_TRUE(text.contains("\n  <schueler>\n    <")) << text.left(600).toStdString();
    EXPECT_EQ(fileMode(xml), 0600);
    const ToolRun lint = runTool(QStringLiteral("xmllint"),
                                 {QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(ORVIK_KOLVIS_XSD), xml});
    // A missing xmllint fails the test instead of skipping the schema check unnoticed.
    if (lint.found)
        EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
    else
        ADD_FAILURE() << "xmllint is missing (libxml2-utils)";

    const QString zip = dir.filePath(QStringLiteral("paket.zip"));
    // A password gives an encrypted archive, declining one a plain archive, and cancelling gives
    // no file and the result false.
    const struct {
        ICSVXMLOberflaeche::TPasswortAntwort antwort;
        bool datei, verschluesselt;
    } faelle[] = {{ICSVXMLOberflaeche::paPasswort, true, true},
                  {ICSVXMLOberflaeche::paKeinPasswort, true, false},
                  {ICSVXMLOberflaeche::paAbbruch, false, false}};
    for (const auto& f : faelle) {
        // Without this, the archive of the previous case would still exist when the cancelled case
        // expects none.
        QFile::remove(zip);
        schreib.antwort = f.antwort;
        // The password text is set in all three cases, so encryption has to follow the answer and
        // not the text.
        schreib.passwort = QStringLiteral("geheim");
        EXPECT_EQ(TCSVXMLMapper::DoWrite(import.SchuelerListeTemp(), zip, 1, true, schreib), f.datei);
        EXPECT_EQ(QFile::exists(zip), f.datei);
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("paket.xml")))) << "no XML file left behind";
        if (f.datei) {
            EXPECT_EQ(ZipArchive::isEncrypted(zip), f.verschluesselt);
            EXPECT_EQ(fileMode(zip), 0600);
        }
        // Python's zipfile serves as an independent reader. The script passes no password, so the
        // encrypted case is left out.
        if (f.datei && !f.verschluesselt) {
            const ToolRun py = runPython(QStringLiteral("zipfile"),
                                         QStringLiteral("import sys, zipfile\n"
                                                        "z = zipfile.ZipFile(sys.argv[1])\n"
                                                        "print(z.namelist(), z.read('paket.xml').count(b'<schueler>'))\n"),
                                         {zip});
            ASSERT_TRUE(py.found);
            // The archive holds a single entry, named after paket.zip, with both pupils in it.
            EXPECT_EQ(py.out.trimmed(), QByteArray("['paket.xml'] 2")) << py.err.toStdString();
        }
    }

    // a failure: an error box, no file
    const QString falsch = dir.filePath(QStringLiteral("fehlt/aus.xml"));
    schreib.fehler.clear();
    // The folder "fehlt" does not exist, so the file cannot be created. DoWrite reports this
    // through Fehler and returns false; no exception reaches the caller.
    EXPECT_FALSE(TCSVXMLMapper::DoWrite(import.SchuelerListeTemp(), falsch, 2, true, schreib));
    ASSERT_EQ(schreib.fehler.size(), 1);
    // Only the frame of the message is compared, since the cause in the middle can vary.
    EXPECT_TRUE(schreib.fehler[0].startsWith(QStringLiteral("Es ist ein Fehler aufgetreten: \r\n")));
    EXPECT_TRUE(schreib.fehler[0].endsWith(QStringLiteral("\r\n\r\nDie Daten wurden nicht konvertiert.")));
    EXPECT_FALSE(QFile::exists(falsch));
}

} // namespace
} // namespace orvik::testing
