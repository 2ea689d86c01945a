/*
 * Checks the CSV import from its building blocks up to the column assignment. The first tests
 * cover the phonetic code, the reader for separators, cells, rows and encodings, date parsing, the
 * field catalogue and the value mapping. The later ones drive TCSVImport: Lese makes a private
 * copy with extra columns, Ablegen ties a column to a field position, and fields with a value list
 * ask WertDialog for pairs. Assignment and pairs are saved to an INI file and loaded again. A
 * scripted window stands in for the user, so a CSV has to be read and the answer set before a
 * column with values is dropped.
 */
#include "kolvisfixture.h"

#include "exchange/csvimport/csvfelder.h"
#include "exchange/csvimport/csvimport.h"
#include "exchange/csvimport/csvleser.h"
#include "exchange/csvimport/csvschuelererzeuger.h"
#include "exchange/csvimport/csvwertzuordnung.h"
#include "exchange/csvimport/koelnerphonetik.h"
#include "platform/settings/inifile.h"
#include "platform/util/exception.h"
#include "platform/util/privatefolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace orvik {
namespace {

// The code decides which names count as similar in AutoZuordnungAehnlich.
TEST(KoelnerPhonetik, Codes)
{
    const struct {
        const char* text;
        // Vowels count only at the start ("Axel" begins with 0), and equal digits merge even
        // across a vowel: "Mama" gives 6 and "männlich" 654. In "Müller-Lüdenscheidt" ll becomes
        // one 5, sch one 8 and dt one 2. Text without letters gives an empty code.
        const char* code;
    } faelle[] = {{"Müller-Lüdenscheidt", "65752682"}, {"Wikipedia", "3412"}, {"Meier", "67"}, {"Mayer", "67"},
                  {"Maier", "67"}, {"Schmidt", "862"}, {"Schmitt", "862"}, {"Mama", "6"}, {"Gigi", "4"},
                  {"männlich", "654"}, {"weiblich", "3154"}, {"Axel", "0485"}, {"", ""}, {"12 - !", ""},
                  {"Christoph", "47823"}, {"Cäsar", "87"}};
    for (const auto& f : faelle)
        EXPECT_EQ(KoelnerPhonetik(QString::fromUtf8(f.text)), QString::fromLatin1(f.code)) << f.text;
}

// The separator found most often in the line wins. "a,b;c" has one of each and falls to the
// semicolon, which is also the result when no separator occurs.
TEST(CSVLeser, Trennzeichen)
{
    const struct {
        const char* zeile;
        const char* trenner;
    } faelle[] = {{"a;b;c,d", ";"}, {"a,b,c,d;e", ","}, {"a,b;c", ";"}, {"abc", ";"}, {"", ";"},
                  {"a\tb\tc", "\t"}, {"a#b#c:d", "#"}};
    for (const auto& f : faelle)
        EXPECT_EQ(TCSVLeser::TrennzeichenAusZeile(QString::fromLatin1(f.zeile)), QString::fromLatin1(f.trenner))
            << f.zeile;
    // An empty path or a file that does not exist gives the default separator instead of an error.
    EXPECT_EQ(TCSVLeser::ErkenneTrennzeichen(QString()), QStringLiteral(";"));
    EXPECT_EQ(TCSVLeser::ErkenneTrennzeichen(QStringLiteral("/nicht/da.csv")), QStringLiteral(";"));
}

TEST(CSVLeser, FelderUndZeilen)
{
    // Quotes protect the separator, and a doubled quote stands for one. The two closing semicolons
    // yield two empty cells, so trailing gaps are kept and five cells come out.
    EXPECT_EQ(TCSVLeser::Felder(QStringLiteral("a;\"b;c\";\"sagt \"\"hallo\"\"\";;"), u';'),
              (QStringList{"a", "b;c", "sagt \"hallo\"", "", ""}));
    // CRLF, LF and CR each end a row, except inside quotes. The quotes stay in the row for Felder
    // to resolve, and the final CR does not open an empty fourth row.
    EXPECT_EQ(TCSVLeser::Zeilen(QStringLiteral("a;\"x\r\ny\"\r\nb;c\nd\r")), (QStringList{"a;\"x\r\ny\"", "b;c", "d"}));
    EXPECT_EQ(TCSVLeser::FeldText(QStringLiteral("a;b"), u';'), QStringLiteral("\"a;b\""));
    // Writing and reading must cancel out for a cell holding both a quote and the separator.
    EXPECT_EQ(TCSVLeser::Felder(TCSVLeser::FeldText(QStringLiteral("x\"y;z"), u';'), u';'), QStringList{"x\"y;z"});
}

// A byte order mark decides first. Without one, the flag says whether UTF-8 is tried before
// falling back to ANSI.
TEST(CSVLeser, Kodierung)
{
    TCSVKodierung k;
    EXPECT_EQ(TCSVLeser::Dekodiere("\xEF\xBB\xBFM\xC3\xBCller", false, k), QStringLiteral("Müller"));
    EXPECT_EQ(k, TCSVKodierung::Utf8Bom);
    // The length is given because the UTF-16 text contains zero bytes; taken as a plain C string
    // it would end after "M".
    EXPECT_EQ(TCSVLeser::Dekodiere(QByteArray("\xFF\xFEM\0\xFC\0", 6), false, k), QStringLiteral("Müller").left(2));
    EXPECT_EQ(k, TCSVKodierung::Utf16Le);
    // A lone FC byte is not valid UTF-8, so the text is read as ANSI despite the flag. Byte 80
    // becoming the euro sign shows that ANSI means Windows-1252 here.
    EXPECT_EQ(TCSVLeser::Dekodiere("M\xFCller \x80", true, k), QStringLiteral("Müller €"));
    EXPECT_EQ(k, TCSVKodierung::Ansi);
    EXPECT_EQ(TCSVLeser::Dekodiere("M\xC3\xBCller", true, k), QStringLiteral("Müller"));
    EXPECT_EQ(k, TCSVKodierung::Utf8);
    // The same bytes as before, but with the flag off: each UTF-8 byte turns into a character of
    // its own.
    EXPECT_EQ(TCSVLeser::Dekodiere("M\xC3\xBCller", false, k), QStringLiteral("MÃ¼ller"));
    for (TCSVKodierung art : {TCSVKodierung::Ansi, TCSVKodierung::Utf8, TCSVKodierung::Utf8Bom,
                              TCSVKodierung::Utf16Le, TCSVKodierung::Utf16Be}) {
        TCSVKodierung gelesen;
        // The umlauts matter: plain ASCII has the same bytes in ANSI and UTF-8, so the two could
        // not be told apart.
        EXPECT_EQ(TCSVLeser::Dekodiere(TCSVLeser::Kodiere(QStringLiteral("Gärtner;Öl"), art), true, gelesen),
                  QStringLiteral("Gärtner;Öl"));
        // For Utf8 just the text is compared here; its detection is checked above.
        if (art != TCSVKodierung::Utf8) {
            EXPECT_EQ(gelesen, art);
        }
    }
}

// Day comes before month, with or without leading zeros; ISO order, outer blanks and a time part
// are accepted too. Two-digit years fall into a window: 10 becomes 2010, but 80 becomes 1980.
TEST(CSVSchuelerErzeuger, Datum)
{
    const struct {
        const char* text;
        // An empty QDate is the invalid date, expected for free text, for the impossible 31
        // February and for an empty cell.
        QDate datum;
    } faelle[] = {{"03.04.2010", {2010, 4, 3}}, {"3.4.2010", {2010, 4, 3}}, {" 2010-04-03 ", {2010, 4, 3}},
                  {"03.04.2010 12:30:00", {2010, 4, 3}}, {"03.04.10", {2010, 4, 3}}, {"03.04.80", {1980, 4, 3}},
                  {"kein Datum", {}}, {"31.02.2010", {}}, {"", {}}};
    for (const auto& f : faelle)
        EXPECT_EQ(TCSVSchuelerErzeuger::LeseDatum(QString::fromLatin1(f.text)).date(), f.datum) << f.text;
}

// Field positions are the common key of the import: names, mandatory flags, value columns and
// shared lists all hang on them.
TEST(CSVImportFelder, Katalog)
{
    EXPECT_EQ(CSVFeldName(0), QStringLiteral("Schüler.Nachname"));
    // The spelling matters, because field names serve as keys in the mapping file. A changed name
    // would no longer match mappings already saved.
    EXPECT_EQ(CSVFeldName(17), QStringLiteral("Schüler.Adresse.Landkres"));
    EXPECT_EQ(CSVFeldName(23), QStringLiteral("Verantw1.Nachname"));
    // The two guardians use parallel blocks 14 positions apart: Art is 36 and 50, sex 25 and 39.
    EXPECT_EQ(CSVFeldName(36), QStringLiteral("Verantw1.Art"));
    EXPECT_EQ(CSVFeldName(45), QStringLiteral("Verantw2.Adresse.Landkres"));
    EXPECT_EQ(CSVFeldName(54), QStringLiteral("Schüler.Sprache4"));
    // Positions run from 0 to 54; one past the end gives an empty name, not an error.
    EXPECT_TRUE(CSVFeldName(55).isEmpty());
    // Collects the flag over all positions, so an additional mandatory field would show up here as
    // well.
    QList<int> pflicht;
    for (int p = 0; p < CSVFeldAnzahl; ++p)
        if (CSVFeldPflicht(p))
            pflicht << p;
    EXPECT_EQ(pflicht, (QList<int>{0, 1, 3, 4}));
    // Fields whose values are translated have an extra calculated column. A free-text field such
    // as the surname has none.
    EXPECT_EQ(CSVWertSpalte(39), QStringLiteral("Verantwortlicher2Geschlecht_"));
    EXPECT_TRUE(CSVWertSpalte(0).isEmpty());
    // Positions in one group share a single list of value pairs, so "w" is mapped once for both
    // guardians. A field outside a group returns just itself.
    EXPECT_EQ(CSVGeteiltePositionen(39), (QList<int>{25, 39}));
    EXPECT_EQ(CSVGeteiltePositionen(36), (QList<int>{36, 50}));
    EXPECT_EQ(CSVGeteiltePositionen(52), (QList<int>{51, 52, 53, 54}));
    EXPECT_EQ(CSVGeteiltePositionen(3), QList<int>{3});
    EXPECT_EQ(CSVGeteiltePositionen(0), QList<int>{0});
}

TEST(CSVWertZuordnung, AufzaehlungUndAutomatik)
{
    // The number is not simply the count of names returned: 3 gives three here, while 16 gives
    // seventeen below. gUnbestimmt is not offered as a target.
    EXPECT_EQ(TCSVWertZuordnung::AufzaehlungsWerte(kolvisEnumInfo<TGeschlecht>(), 3),
              (QStringList{"gMaennlich", "gWeiblich", "gDivers"}));
    EXPECT_FALSE(TCSVWertZuordnung::AufzaehlungsWerte(kolvisEnumInfo<TEmpfehlung>(), 4).contains("empfIGS"));
    EXPECT_EQ(TCSVWertZuordnung::AufzaehlungsWerte(kolvisEnumInfo<TVerantwortlichenArt>(), 16).size(), 17);

    TCSVWertZuordnung z;
    z.Init(kolvisEnumInfo<TGeschlecht>(), 3, QStringLiteral("Geschlecht"), QStringLiteral("Schüler.Geschlecht"),
           {"GWEIBLICH", "w", "männlich", "LEERES__FELD"});
    // AutoZuordnung compares names without regard to case and nothing more. "GWEIBLICH" finds
    // gWeiblich; "w", "männlich" and the marker for empty cells stay open.
    z.AutoZuordnung();
    EXPECT_EQ(z.ColMapping().Wert("GWEIBLICH"), QStringLiteral("gWeiblich"));
    EXPECT_FALSE(z.ColMapping().Hat("w"));
    // Ziele runs parallel to the CSV values, with an empty string where no target is set.
    EXPECT_EQ(z.Ziele(), (QStringList{"gWeiblich", "", "", ""}));

    // equal codes: the earlier target wins
    TCSVWertZuordnung a;
    a.Init({"Maier", "Meier", "Schmidt"}, {"Mayer", "Schmitt", "Xaver"}, QStringLiteral("N"), QStringLiteral("F"));
    // Compares phonetic codes. "Mayer" has 67, as do "Maier" and "Meier", and takes the first;
    // "Schmitt" and "Schmidt" both have 862.
    a.AutoZuordnungAehnlich();
    EXPECT_EQ(a.ColMapping().Wert("Mayer"), QStringLiteral("Maier"));
    EXPECT_EQ(a.ColMapping().Wert("Schmitt"), QStringLiteral("Schmidt"));
    EXPECT_FALSE(a.ColMapping().Hat("Xaver"));
}

// The visible targets (Ziele) and the stored pairs (ColMapping) are two states. Drops change both,
// Entfernen clears just the cell, Zuruecksetzen refills the cells from the pairs, and Leeren
// empties both.
TEST(CSVWertZuordnung, AblegenLeerenZuruecksetzen)
{
    TCSVWertZuordnung z;
    z.Init({"gMaennlich", "gWeiblich"}, {"m", "w", "x"}, QStringLiteral("G"), QStringLiteral("Schüler.Geschlecht"));
    z.SetColMapping([] {
        TCSVWertePaare p;
        p.Setze("m", "gMaennlich");
        return p;
    }());
    EXPECT_EQ(z.Ziele(), (QStringList{"gMaennlich", "", ""}));
    EXPECT_FALSE(z.AblegenAusListe(0, "gWeiblich")) << "a filled cell refuses the drop";
    EXPECT_TRUE(z.AblegenAusListe(1, "gWeiblich"));
    // Copies the target of row 1 to row 2. The final true leaves the source row filled.
    EXPECT_TRUE(z.AblegenAusGrid(1, 2, true));
    EXPECT_EQ(z.Ziele(), (QStringList{"gMaennlich", "gWeiblich", "gWeiblich"}));
    EXPECT_EQ(z.ColMapping().Wert("x"), QStringLiteral("gWeiblich"));
    z.Entfernen(2);
    EXPECT_EQ(z.Ziele()[2], QString());
    z.Zuruecksetzen();
    EXPECT_EQ(z.Ziele(), (QStringList{"gMaennlich", "gWeiblich", "gWeiblich"})) << "the pair stays after Entfernen";
    // Unlike a single drop, this also overwrites cells that are already filled.
    z.AllenZuordnen("gMaennlich");
    EXPECT_EQ(z.Ziele(), (QStringList{"gMaennlich", "gMaennlich", "gMaennlich"}));
    z.Leeren();
    EXPECT_TRUE(z.ColMapping().isEmpty());
    EXPECT_EQ(z.Ziele(), (QStringList{"", "", ""}));
}

// What the import asked of its windows.
struct TestOberflaeche : ICSVImportOberflaeche {
    void Hinweis(const QString& text) override { hinweise << text; }
    bool WertDialog(TCSVWertZuordnung& z) override
    {
        dialoge << z.KolvisFeld();
        // With no answer set, the dialog counts as cancelled.
        return antwort ? antwort(z) : false;
    }
    QStringList hinweise;
    QStringList dialoge;
    // Set by a test to play the user; it may change the mapping before it returns true.
    std::function<bool(TCSVWertZuordnung&)> antwort;
};

class CSVImportTest : public ::testing::Test {
protected:
    // Returns a value, so it cannot use ASSERT_TRUE, which needs a void function. The QFile closes
    // when the function ends, so the text is on disk before the caller opens the path.
    QString schreibe(const QByteArray& text, const QString& name = QStringLiteral("schueler.csv"))
    {
        const QString pfad = dir.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return pfad;
    }
    // Only names the mapping file; nothing is loaded from it. ZuordnungSpeichern writes there
    // later.
    void lade(TCSVImport& import, const QByteArray& text)
    {
        import.Lese(schreibe(text));
        import.SetMappingFilename(dir.filePath(QStringLiteral("schueler Zuordnung.txt")));
    }
    static bool alleAutomatisch(TCSVWertZuordnung& z)
    {
        z.AutoZuordnung();
        return true;
    }
    QTemporaryDir dir;
    TestOberflaeche ui;
    // Row 2 has a separator inside quotes and empty cells for Sex2 and Geb, which exercises
    // quoting and the LEERES__FELD marker.
    const QByteArray csv = "Name;Vorname;Geschlecht;Sex2;Geb\r\n"
                           "Abel;Anna;gWeiblich;gMaennlich;03.04.2010\r\n"
                           "Bauer;\"Ben; Jr.\";gMaennlich;;\r\n";
};

TEST_F(CSVImportTest, LeseBereitetKopieVor)
{
    // Declared outside the block because the path is needed after the import has been destroyed.
    QString kopie;
    {
        TCSVImport import(ui);
        import.Lese(QString());
        // An empty path is ignored and leaves the import unloaded.
        EXPECT_FALSE(import.Geladen());
        lade(import, csv);
        kopie = import.FileKopie();
        EXPECT_TRUE(kopie.startsWith(PrivateFolder::path())) << kopie.toStdString();
        EXPECT_TRUE(kopie.endsWith(QStringLiteral("/Kopie schueler.csv")));
        QFile f(kopie);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> zeilen = f.readAll().split('\n');
        // The check box column goes in front and the calculated columns at the back, so the CSV's
        // own columns keep their order in between.
        EXPECT_TRUE(zeilen[0].startsWith("CheckBox_;Name;Vorname;Geschlecht;Sex2;Geb;SchuelerGeschlecht_;"));
        EXPECT_TRUE(zeilen[0].trimmed().endsWith(";SchuelerSprache4_;Ende_"));
        // Rows start out selected.
        EXPECT_TRUE(zeilen[1].startsWith("ja;Abel;"));
        // One check box, five CSV columns, and twelve appended: eleven value columns plus Ende_.
        EXPECT_EQ(import.Spalten().size(), 1 + 5 + 12);
        EXPECT_EQ(import.RecordCount(), 2);
        // Column numbers include the check box column, so Vorname is 2 and not 1.
        EXPECT_EQ(import.Zelle(1, 2), QStringLiteral("Ben; Jr."));
        EXPECT_EQ(import.SpaltenListe(), (QStringList{"Name", "Vorname", "Geschlecht", "Sex2", "Geb"}));
        EXPECT_TRUE(import.Ausgewaehlt(0));
        import.SetAusgewaehlt(1, false);
        // 0 means no row is selected, 1 some and 2 all.
        EXPECT_EQ(import.AuswahlZustand(), 1);
        import.AlleAuswaehlen(false);
        EXPECT_EQ(import.AuswahlZustand(), 0);
        import.AlleAuswaehlen(true);
        EXPECT_EQ(import.AuswahlZustand(), 2);
    }
    EXPECT_FALSE(QFile::exists(kopie)) << "the copy goes with the import";
}

// A header that already starts with CheckBox_ gets no second one, and its rows keep their own
// "nein". Running AddCalcFields on its own result changes nothing, so a prepared file can be read
// again.
TEST_F(CSVImportTest, KopfMitCheckBoxBleibt)
{
    QStringList zeilen{"CheckBox_;Name", "nein;Abel"};
    TCSVImport::AddCalcFields(zeilen, QStringLiteral(";"));
    EXPECT_EQ(zeilen[1], QStringLiteral("nein;Abel"));
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("CheckBox_;Name;SchuelerGeschlecht_;")));
    QStringList zweimal = zeilen;
    TCSVImport::AddCalcFields(zweimal, QStringLiteral(";"));
    EXPECT_EQ(zweimal, zeilen);
}

// Positions 25 and 39 use the same pairs. The list may be emptied only when neither has a column
// any more.
TEST_F(CSVImportTest, GeteilteListenUndAbbruch)
{
    TCSVImport import(ui);
    lade(import, csv);
    ui.antwort = alleAutomatisch;
    ASSERT_TRUE(import.Ablegen(25, QStringLiteral("Geschlecht")));
    ASSERT_TRUE(import.Ablegen(39, QStringLiteral("Sex2")));
    EXPECT_EQ(import.GetFeld(25, 0, true), QStringLiteral("gWeiblich"));
    // An empty cell is looked up under LEERES__FELD. Without a pair for that marker the result
    // stays empty.
    EXPECT_EQ(import.GetFeld(39, 1, true), QString()) << "LEERES__FELD has no pair";
    EXPECT_FALSE(import.WerteListe(wlVerantwGeschlecht).isEmpty());
    import.Zuruecknehmen(25);
    EXPECT_FALSE(import.WerteListe(wlVerantwGeschlecht).isEmpty()) << "39 still has its column";
    EXPECT_TRUE(import.SpaltenListe().contains("Geschlecht"));
    import.Zuruecknehmen(39);
    EXPECT_TRUE(import.WerteListe(wlVerantwGeschlecht).isEmpty());
    // Released columns return to their place in the CSV's order, not to the end of the list.
    EXPECT_EQ(import.SpaltenListe(), (QStringList{"Name", "Vorname", "Geschlecht", "Sex2", "Geb"}));

    // a cancelled value dialog undoes the drop
    ui.antwort = nullptr;
    // Ablegen assigns the column before asking, so a refused dialog must take it back and offer
    // the column again.
    EXPECT_FALSE(import.Ablegen(3, QStringLiteral("Geschlecht")));
    EXPECT_FALSE(import.CSVHatFeld(3));
    EXPECT_TRUE(import.SpaltenListe().contains("Geschlecht"));
    // an empty cell mapped through LEERES__FELD
    ui.antwort = [](TCSVWertZuordnung& z) {
        z.AutoZuordnung();
        // An empty cell can stand for a value: with this pair, row 2 yields gWeiblich for the same
        // position that was empty before.
        z.AblegenAusListe(int(z.CSVWerte().indexOf("LEERES__FELD")), "gWeiblich");
        return true;
    };
    ASSERT_TRUE(import.Ablegen(39, QStringLiteral("Sex2")));
    EXPECT_EQ(import.GetFeld(39, 1, true), QStringLiteral("gWeiblich"));
    // a move with Ctrl keeps the column in its first row
    ASSERT_TRUE(import.Ablegen(0, QStringLiteral("Name")));
    ASSERT_TRUE(import.Ablegen(23, QStringLiteral("Name"), 0, true));
    EXPECT_EQ(import.Zuordnung(0), QStringLiteral("Name"));
    EXPECT_EQ(import.Zuordnung(23), QStringLiteral("Name"));
    // Without the copy flag this is a move: 24 gets the column and its source 23 is cleared.
    ASSERT_TRUE(import.Ablegen(24, QStringLiteral("Name"), 23, false));
    EXPECT_EQ(import.Zuordnung(23), QString());
    EXPECT_FALSE(import.Ablegen(24, QStringLiteral("Vorname"))) << "a filled row refuses";
}

TEST_F(CSVImportTest, Zuordnungsdatei)
{
    // Has to be the same name that lade sets, since that is where ZuordnungSpeichern writes.
    const QString datei = dir.filePath(QStringLiteral("schueler Zuordnung.txt"));
    {
        TCSVImport import(ui);
        // Three quotes in the CSV make the column name itself contain quotes, which is hard to
        // store in an INI value.
        lade(import, "\"\"\"Name\"\"\";Vorname;Geschlecht\r\nAbel;Anna;w\r\n");
        EXPECT_EQ(import.SpaltenListe().front(), QStringLiteral("\"Name\""));
        ui.antwort = [](TCSVWertZuordnung& z) {
            z.AblegenAusListe(0, "gWeiblich");
            return true;
        };
        ASSERT_TRUE(import.Ablegen(0, QStringLiteral("\"Name\"")));
        ASSERT_TRUE(import.Ablegen(3, QStringLiteral("Geschlecht")));
        import.WerteListe(wlStaat).Setze("DE", "Deutschland");
        import.ZuordnungSpeichern();
    }
    {
        const TIniFile ini(datei);
        // The name is stored inside an extra pair of single quotes. Loading removes those and gets
        // the column's own double quotes back.
        EXPECT_EQ(ini.ReadString("Zuordnung_KolViS_CSV", QStringLiteral("Schüler.Nachname"), {}),
                  QStringLiteral("'\"Name\"'"));
        EXPECT_EQ(ini.ReadString("Zuordnung_Geschlecht", "w", {}), QStringLiteral("gWeiblich"));
        // The option was never set, so a new import starts with it on. The fallback here is false,
        // so the value must really be in the file.
        EXPECT_TRUE(ini.ReadBool("Optionen", "Verantw.AdresseIdentisch", false));
        // A value list is saved only if one of its fields has a column, even when it holds pairs.
        EXPECT_FALSE(ini.SectionExists("Zuordnung_Staat")) << "the nationality list has no column";
    }
    {
        TCSVImport import(ui);
        import.Lese(schreibe("\"\"\"Name\"\"\";Vorname;Geschlecht\r\nAbel;Anna;w\r\n"));
        // Found beside the CSV from its name alone; no mapping name has been set on this import.
        EXPECT_EQ(import.VorhandeneZuordnung(), datei);
        import.WerteListe(wlKonfession).Setze("ev", "evangelisch");
        ui.dialoge.clear();
        import.ZuordnungLaden(datei);
        // The loaded pairs cover the value "w", so there is nothing to ask.
        EXPECT_TRUE(ui.dialoge.isEmpty());
        EXPECT_EQ(import.Zuordnung(0), QStringLiteral("\"Name\"")) << "reads back unchanged";
        EXPECT_FALSE(import.SpaltenListe().contains("\"Name\""));
        EXPECT_EQ(import.GetFeld(3, 0, true), QStringLiteral("gWeiblich"));
        // The last argument chooses between the translated value (true) and the raw cell (false).
        EXPECT_EQ(import.GetFeld(0, 0, false), QStringLiteral("Abel"));
        EXPECT_EQ(import.MappingFilename(), datei);
        EXPECT_EQ(import.WerteListe(wlKonfession).Wert("ev"), QString())
            << "no column for the denomination: emptied when the assignment is rebuilt";
        import.ZuordnungZuruecksetzen();
        const TIniFile ini(datei);
        // Resetting clears the stored assignment in the file too, not just the one in memory.
        EXPECT_TRUE(ini.ReadSection("Zuordnung_KolViS_CSV").isEmpty());
        EXPECT_FALSE(import.CSVHatFeld(0));
    }
}

// Loading a file without a section for a value list keeps the pairs already in memory, while a
// missing option goes back to off. So the result of a load depends on what was loaded before.
TEST_F(CSVImportTest, FehlenderAbschnittBehaeltListe)
{
    TCSVImport import(ui);
    lade(import, "Name;G\r\nAbel;w\r\n");
    const QString mit = dir.filePath(QStringLiteral("mit.txt"));
    const QString ohne = dir.filePath(QStringLiteral("ohne.txt"));
    {
        TIniFile ini(mit);
        ini.WriteString("Zuordnung_KolViS_CSV", QStringLiteral("Schüler.Geschlecht"), "G");
        ini.WriteString("Zuordnung_Geschlecht", "w", "gWeiblich");
        ini.WriteBool("Optionen", "Verantw.AdresseIdentisch", true);
        // Has to run before ZuordnungLaden, which reads the file from disk.
        ini.UpdateFile();
        TIniFile ini2(ohne);
        ini2.WriteString("Zuordnung_KolViS_CSV", QStringLiteral("Schüler.Geschlecht"), "G");
        ini2.UpdateFile();
    }
    import.ZuordnungLaden(mit);
    EXPECT_TRUE(import.SameAdress());
    import.ZuordnungLaden(ohne);
    // The pair for "w" came from the first file and still applies, so the second load needs no
    // dialog.
    EXPECT_TRUE(ui.dialoge.isEmpty());
    EXPECT_EQ(import.WerteListe(wlGeschlecht).Wert("w"), QStringLiteral("gWeiblich"));
    EXPECT_EQ(import.GetFeld(3, 0, true), QStringLiteral("gWeiblich"));
    EXPECT_FALSE(import.SameAdress()) << "absent option: off";
    import.ZuordnungLaden(dir.filePath(QStringLiteral("fehlt.txt")));
    // The previous mapping file stays the current one, so a later save goes there.
    EXPECT_EQ(import.MappingFilename(), ohne) << "a missing file is not loaded";
}

TEST_F(CSVImportTest, FehlendeSpalteUndPflichtfelder)
{
    TCSVImport import(ui);
    lade(import, csv);
    const QString datei = dir.filePath(QStringLiteral("alt.txt"));
    {
        TIniFile ini(datei);
        // The CSV has no column of this name, as happens when a mapping made for another CSV is
        // loaded.
        ini.WriteString("Zuordnung_KolViS_CSV", QStringLiteral("Schüler.Nachname"), "Familienname");
        ini.UpdateFile();
    }
    import.ZuordnungLaden(datei);
    // The unknown column reads as empty and is reported by a hint; loading does not fail.
    EXPECT_EQ(import.GetFeld(0, 0, false), QString());
    ASSERT_FALSE(ui.hinweise.isEmpty());
    EXPECT_EQ(ui.hinweise.back(), QStringLiteral("Das Feld \"Familienname\" existiert in der CSV-Datei nicht. "
                                                 "Evtl. passt die Zuordnung nicht."));
    const QString fehler = test::fehlerVon([&] { import.Pruefen(); });
    // The mandatory fields are gathered into one message, a line each. Schüler.Nachname is not
    // among them, because it has an assignment even though the CSV lacks that column.
    EXPECT_EQ(fehler, QStringLiteral("Pflichtfeld Schüler.Rufname ist keinem CSV-Feld zugeordnet\r\n"
                                     "Pflichtfeld Schüler.Geschlecht ist keinem CSV-Feld zugeordnet\r\n"
                                     "Pflichtfeld Schüler.Geburtsdatum ist keinem CSV-Feld zugeordnet\r\n"));
}

} // namespace
} // namespace orvik
