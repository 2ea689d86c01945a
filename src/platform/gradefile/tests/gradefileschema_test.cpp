/*
 * Builds a fresh grade file in a temporary directory, runs its create script and compares the
 * columns that SQLite then reports with a fixed list. The check is strictly by position: the rows
 * are gathered table by table in the order GradeFileTables() gives, and within a table in the
 * order of its columns, and row i is held against entry i of the list. A column that is added,
 * dropped, moved or declared differently therefore needs the same change at the same place in the
 * list. All rows are gathered before the first comparison, so a failure tells of the finished
 * schema.
 */
#include "platform/gradefile/gradefile.h"
#include "platform/gradefile/gradefileschema.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

namespace orvik {
namespace {

struct Column {
    // Entries of one table must stand together, and the tables must follow each other as in
    // GradeFileTables(), since the comparison never searches for a name.
    const char* table;
    const char* name;
    // Compared as text, length included. SQLite derives only a storage preference from the
    // declared type and does not enforce the length, so a change from varchar(10) to varchar(12)
    // would cause no error when data is stored and shows up only in a comparison like this one.
    const char* type;
    // 1 when the declaration says NOT NULL, otherwise 0. It is listed apart from pk because being
    // in the primary key does not by itself set it in an ordinary SQLite table:
    // schueler.SchuelerNr has 1 in both fields, each for its own reason.
    int notNull;
    // The text is the SQL expression, not its value, so quotes count: leistg11.Von has '1' in
    // quotes while sld.Von has a bare 1, and the two are not interchangeable here. The text NULL
    // stands for a declared DEFAULT NULL and differs from nullptr, and two single quotes are the
    // empty string. An expression such as datetime('now','localtime') appears without the outer
    // parentheses that its declaration needs.
    const char* dflt; // nullptr: no default
    // Counts from 1 in key order, with 0 for a column outside the key. In sld, SchuelerNr has 1
    // and ID has 2, so the key is the pair in that order, and swapping the two would fail the test
    // although the same columns were used.
    int pk;
};

// The columns as the file contract lists them: order, declared type,
// NOT NULL, default text as SQLite reports it, place in the primary key.
const std::vector<Column> kColumns = {
    {"schueler", "SchuelerNr", "varchar(10)", 1, "''", 1},
    {"schueler", "Eintrittsjahr", "smallint(6)", 0, "NULL", 0},
    {"schueler", "Nachname", "varchar(25)", 0, "NULL", 0},
    {"schueler", "Vorname", "varchar(20)", 0, "NULL", 0},
    {"schueler", "Geburtsdatum", "date", 0, "NULL", 0},
    {"schueler", "Geschlecht", "varchar(1)", 0, "'M'", 0},
    {"schueler", "ZeugnisVorname", "varchar(40)", 0, "NULL", 0},
    {"schueler", "Strasse", "varchar(30)", 0, "NULL", 0},
    {"schueler", "PLZ", "varchar(5)", 0, "NULL", 0},
    {"schueler", "Telefon", "varchar(15)", 0, "NULL", 0},
    {"schueler", "Religion", "varchar(2)", 0, "NULL", 0},
    {"schueler", "Religionsunterricht", "tinyint(1)", 0, "1", 0},
    {"schueler", "Nation", "varchar(2)", 0, "NULL", 0},
    {"schueler", "Bemerkungen", "text", 0, "NULL", 0},
    {"schueler", "Tutor", "varchar(6)", 0, "NULL", 0},
    {"schueler", "SportPraktisch", "smallint(6)", 0, "NULL", 0},
    {"schueler", "SportAttest", "tinyint(1)", 0, "0", 0},
    {"schueler", "Jahrgang11Teilgenommen", "tinyint(1)", 0, "1", 0},
    {"schueler", "Klasse11", "varchar(12)", 0, "NULL", 0},
    {"schueler", "SP11Befreit1", "tinyint(1)", 0, "0", 0},
    {"schueler", "SP11Befreit2", "tinyint(1)", 0, "0", 0},
    {"schueler", "SPBefreit1", "tinyint(1)", 0, "0", 0},
    {"schueler", "SPBefreit2", "tinyint(1)", 0, "0", 0},
    {"schueler", "SPBefreit3", "tinyint(1)", 0, "0", 0},
    {"schueler", "SPBefreit4", "tinyint(1)", 0, "0", 0},
    {"schueler", "Ueberprueft", "tinyint(1)", 0, "1", 0},
    {"schueler", "Zugelassen", "tinyint(1)", 0, "0", 0},
    {"schueler", "AutomatikBloecke", "tinyint(1)", 0, "1", 0},
    {"schueler", "Latinum", "smallint(6)", 0, "0", 0},
    {"schueler", "Graecum", "tinyint(1)", 0, "0", 0},
    {"schueler", "Hebraicum", "tinyint(1)", 0, "0", 0},
    {"schueler", "Block1", "smallint(6)", 0, "NULL", 0},
    {"schueler", "Block2", "smallint(6)", 0, "NULL", 0},
    {"schueler", "Block3", "smallint(6)", 0, "NULL", 0},
    {"schueler", "GesamtPunkte", "smallint(6)", 0, "NULL", 0},
    {"schueler", "Durchschnitt", "float", 0, "NULL", 0},
    {"schueler", "ZeugnisDatum", "date", 0, "NULL", 0},
    {"schueler", "ErfuellteBedingungen", "smallint(6)", 0, "NULL", 0},
    {"schueler", "Fehlercode", "smallint(6)", 0, "NULL", 0},
    {"schueler", "Fehlertext", "text", 0, "NULL", 0},
    {"schueler", "DatenKomplett", "tinyint(1)", 0, "0", 0},
    {"schueler", "BesondLL", "tinyint(1)", 0, "0", 0},
    {"schueler", "BLLFach", "varchar(2)", 0, "NULL", 0},
    {"schueler", "BLLSchriftl", "smallint(6)", 0, "NULL", 0},
    {"schueler", "BLLKolloqium", "smallint(6)", 0, "NULL", 0},
    {"schueler", "BLLKollTermin", "datetime", 0, "NULL", 0},
    {"schueler", "BLLMehrfach", "smallint(6)", 0, "NULL", 0},
    {"schueler", "AbiZeugnisBemerkungen", "text", 0, "NULL", 0},
    {"schueler", "AbiZusatzBemerkungen", "text", 0, "NULL", 0},
    {"schueler", "InfoText", "text", 0, "NULL", 0},
    {"schueler", "OWPErfuellteBedingungen", "smallint(6)", 0, "NULL", 0},
    {"schueler", "Mindestpunktzahl", "smallint(6)", 0, "NULL", 0},
    {"schueler", "NaechstePruefung", "varchar(2)", 0, "NULL", 0},
    {"schueler", "NaechstePruefungTermin", "datetime", 0, "NULL", 0},
    {"schueler", "DatenStarr", "tinyint(1)", 0, "0", 0},
    {"schueler", "SemZeugn1Bem", "text", 0, "NULL", 0},
    {"schueler", "SemZeugn2Bem", "text", 0, "NULL", 0},
    {"schueler", "SemZeugn3Bem", "text", 0, "NULL", 0},
    {"schueler", "SemZeugn4Bem", "text", 0, "NULL", 0},
    {"schueler", "VSZeugn1Bem", "text", 0, "NULL", 0},
    {"schueler", "VSZeugn2Bem", "text", 0, "NULL", 0},
    {"schueler", "LehrerKind", "tinyint(1)", 0, "0", 0},
    {"schueler", "Attribut", "varchar(5)", 0, "NULL", 0},
    {"schueler", "Erziehungsberechtigt", "varchar(60)", 0, "NULL", 0},
    {"schueler", "VollJaehrig", "date", 0, "NULL", 0},
    {"schueler", "ErwerbSchule", "varchar(40)", 0, "NULL", 0},
    {"schueler", "ErwerbKlasse", "varchar(12)", 0, "NULL", 0},
    {"schueler", "EintrittSchule", "varchar(40)", 0, "NULL", 0},
    {"schueler", "EintrittDatum", "date", 0, "NULL", 0},
    {"schueler", "Versaeumt111", "smallint(6)", 0, "NULL", 0},
    {"schueler", "Versaeumt112", "smallint(6)", 0, "NULL", 0},
    {"schueler", "Entschuldigt111", "smallint(6)", 0, "NULL", 0},
    {"schueler", "Entschuldigt112", "smallint(6)", 0, "NULL", 0},
    {"schueler", "ArbeitsV111", "text", 0, "NULL", 0},
    {"schueler", "ArbeitsV112", "text", 0, "NULL", 0},
    {"schueler", "SozialV111", "text", 0, "NULL", 0},
    {"schueler", "SozialV112", "text", 0, "NULL", 0},
    {"schueler", "SozialV111KF", "varchar(5)", 0, "NULL", 0},
    {"schueler", "ArbeitsV111KF", "varchar(5)", 0, "NULL", 0},
    {"schueler", "SozialV112KF", "varchar(5)", 0, "NULL", 0},
    {"schueler", "ArbeitsV112KF", "varchar(5)", 0, "NULL", 0},
    {"schueler", "Versetzt11", "tinyint(1)", 0, "0", 0},
    {"schueler", "Wohnort", "varchar(30)", 0, "NULL", 0},
    {"schueler", "Geburtsort", "varchar(30)", 0, "NULL", 0},
    {"schueler", "PFNicht11BelGenehmigung", "tinyint(1)", 0, "0", 0},
    {"schueler", "SibankIdent", "varchar(16)", 0, "NULL", 0},
    {"schueler", "VOGO", "varchar(16)", 0, "'VOGO2016'", 0},
    {"schueler", "Schwerpunkt", "smallint(6)", 0, "NULL", 0},
    {"schueler", "VSZeugn1BemAuto", "text", 0, "NULL", 0},
    {"schueler", "VSZeugn2BemAuto", "text", 0, "NULL", 0},
    {"schueler", "FArbeitThema", "text", 0, "NULL", 0},
    {"schueler", "FacharbeitSem", "smallint(6)", 0, "NULL", 0},
    {"schueler", "DauerBildungsgang", "smallint(6)", 0, "12", 0},
    {"schueler", "Herkunft", "smallint(6)", 0, "NULL", 0},
    {"schueler", "FArbeitLeistung", "smallint(6)", 0, "NULL", 0},
    {"schueler", "FHRErgBlock1", "smallint(6)", 0, "NULL", 0},
    {"schueler", "FHRErgBlock2", "smallint(6)", 0, "NULL", 0},
    {"schueler", "FHRErgGesamt", "smallint(6)", 0, "NULL", 0},
    {"schueler", "FHRDNote", "float", 0, "NULL", 0},
    {"schueler", "FHRStatus", "smallint(6)", 0, "0", 0},
    {"schueler", "FHRFehler", "text", 0, "NULL", 0},
    {"schueler", "TelefonMobil", "varchar(16)", 0, "NULL", 0},
    {"schueler", "EMail", "varchar(64)", 0, "NULL", 0},
    {"schueler", "SportGesamt", "smallint(6)", 0, "NULL", 0},
    {"schueler", "SprachVerpfErf", "tinyint(1)", 0, "0", 0},
    {"schueler", "PSBlock1", "smallint(6)", 0, "NULL", 0},
    {"schueler", "zert1", "tinyint(1)", 0, "0", 0},
    {"schueler", "zert2", "tinyint(1)", 0, "0", 0},
    {"schueler", "guid", "char(36)", 0, "NULL", 0},
    {"schueler", "lastmodified", "timestamp", 0, "datetime('now','localtime')", 0},
    {"schueler", "kurse_eingebracht", "int(11)", 0, "NULL", 0},
    {"schueler", "kurse_eingebracht_automatisch", "tinyint(1)", 0, "1", 0},
    {"sld", "SchuelerNr", "varchar(10)", 1, "''", 1},
    {"sld", "ID", "int(11)", 1, nullptr, 2},
    {"sld", "SortKey", "varchar(8)", 0, "NULL", 0},
    {"sld", "Elfer", "tinyint(1)", 0, "0", 0},
    {"sld", "Fach", "varchar(2)", 1, "''", 0},
    {"sld", "Typ", "smallint(6)", 0, "6", 0},
    {"sld", "Von", "smallint(6)", 0, "1", 0},
    {"sld", "Bis", "smallint(6)", 0, "4", 0},
    {"sld", "Wunsch1", "varchar(5)", 0, "NULL", 0},
    {"sld", "Wunsch2", "varchar(5)", 0, "NULL", 0},
    {"sld", "Wunsch3", "varchar(5)", 0, "NULL", 0},
    {"sld", "Funktion", "smallint(6)", 0, "0", 0},
    {"sld", "Kennz", "varchar(10)", 0, "NULL", 0},
    {"sld", "Art", "smallint(6)", 0, "0", 0},
    {"sld", "Kurs", "varchar(5)", 0, "NULL", 0},
    {"sld", "AnfKurs", "varchar(5)", 0, "NULL", 0},
    {"sld", "Leistung1", "smallint(6)", 0, "NULL", 0},
    {"sld", "Leistung2", "smallint(6)", 0, "NULL", 0},
    {"sld", "Leistung3", "smallint(6)", 0, "NULL", 0},
    {"sld", "Leistung4", "smallint(6)", 0, "NULL", 0},
    {"sld", "Eingebracht1", "smallint(6)", 0, "0", 0},
    {"sld", "Eingebracht2", "smallint(6)", 0, "0", 0},
    {"sld", "Eingebracht3", "smallint(6)", 0, "0", 0},
    {"sld", "Eingebracht4", "smallint(6)", 0, "0", 0},
    {"sld", "PVFach1", "varchar(2)", 0, "NULL", 0},
    {"sld", "PVFach2", "varchar(2)", 0, "NULL", 0},
    {"sld", "PVFach3", "varchar(2)", 0, "NULL", 0},
    {"sld", "PVFach4", "varchar(2)", 0, "NULL", 0},
    {"sld", "FHREingebr1", "smallint(6)", 0, "0", 0},
    {"sld", "FHREingebr2", "smallint(6)", 0, "0", 0},
    {"sld", "FHREingebr3", "smallint(6)", 0, "0", 0},
    {"sld", "FHREingebr4", "smallint(6)", 0, "0", 0},
    {"sld", "lastmodified", "timestamp", 0, "datetime('now','localtime')", 0},
    {"kurse", "Kuerzel", "varchar(10)", 1, nullptr, 1},
    {"kurse", "Fach", "varchar(2)", 1, "''", 0},
    {"kurse", "Nummer", "smallint(6)", 0, "0", 0},
    {"kurse", "Elfer", "tinyint(1)", 0, "0", 0},
    {"kurse", "Pruefungsgruppe", "varchar(10)", 0, "NULL", 0},
    {"kurse", "Lehrer", "varchar(6)", 0, "NULL", 0},
    {"kurse", "Anfang", "smallint(6)", 0, "1", 0},
    {"kurse", "Ende", "smallint(6)", 0, "4", 0},
    {"kurse", "Leistungskurs", "tinyint(1)", 0, "0", 0},
    {"kurse", "P3Kurs", "tinyint(1)", 0, "0", 0},
    {"kurse", "P4Kurs", "tinyint(1)", 0, "0", 0},
    {"kurse", "GK", "tinyint(1)", 0, "0", 0},
    {"kurse", "Art", "smallint(6)", 0, "0", 0},
    {"kurse", "Gew1", "smallint(6)", 0, "NULL", 0},
    {"kurse", "Gew2", "smallint(6)", 0, "NULL", 0},
    {"kurse", "Gew3", "smallint(6)", 0, "NULL", 0},
    {"kurse", "Gew4", "smallint(6)", 0, "NULL", 0},
    {"kurse", "MaxSchueler12", "smallint(6)", 0, "40", 0},
    {"kurse", "MaxSchueler13", "smallint(6)", 0, "40", 0},
    {"kurse", "Leiste1", "varchar(4)", 0, "NULL", 0},
    {"kurse", "AnfLeiste1", "varchar(4)", 0, "NULL", 0},
    {"kurse", "Leiste2", "varchar(4)", 0, "NULL", 0},
    {"kurse", "AnfLeiste2", "varchar(4)", 0, "NULL", 0},
    {"kurse", "Stunden12", "smallint(6)", 0, "2", 0},
    {"kurse", "Stunden13", "smallint(6)", 0, "2", 0},
    {"kurse", "Kennz", "varchar(10)", 0, "NULL", 0},
    {"kurse", "Arretiert", "tinyint(1)", 0, "NULL", 0},
    {"kurse", "SortKey", "varchar(8)", 0, "NULL", 0},
    {"kurse", "Bilingual", "varchar(2)", 0, "NULL", 0},
    {"kurse", "ID", "int(11)", 0, "NULL", 0},
    {"kurse", "Zeugnis11Kategorie", "smallint(6)", 0, "0", 0},
    {"kurse", "JahrgUebergrKennung", "varchar(5)", 0, "NULL", 0},
    {"kurse", "ZaehlInStat", "tinyint(1)", 0, "1", 0},
    {"kurse", "AltKursJahrg", "smallint(6)", 0, "NULL", 0},
    {"kurse", "AltKursKuerzel", "varchar(10)", 0, "NULL", 0},
    {"kurse", "ENKurs", "tinyint(1)", 0, "0", 0},
    {"kurse", "GN2Kurs", "tinyint(1)", 0, "1", 0},
    {"kurse", "GN4Kurs", "tinyint(1)", 0, "0", 0},
    {"info", "KeyValue", "varchar(50)", 1, "''", 1},
    {"info", "Memo1", "text", 0, "NULL", 0},
    {"info", "Memo2", "text", 0, "NULL", 0},
    {"info", "Memo3", "text", 0, "NULL", 0},
    {"leistg11", "SchuelerNr", "varchar(10)", 0, "NULL", 0},
    {"leistg11", "ID", "int(11)", 1, nullptr, 1},
    {"leistg11", "Fach", "varchar(2)", 0, "NULL", 0},
    {"leistg11", "SortKey", "varchar(5)", 0, "NULL", 0},
    {"leistg11", "Von", "smallint(6)", 0, "'1'", 0},
    {"leistg11", "Bis", "smallint(6)", 0, "'2'", 0},
    {"leistg11", "Leistung1", "smallint(6)", 0, "NULL", 0},
    {"leistg11", "Leistung2", "smallint(6)", 0, "NULL", 0},
    {"leistg11", "lastmodified", "timestamp", 0, "datetime('now','localtime')", 0},
    {"leistvorkurse", "SchuelerNr", "varchar(10)", 0, "NULL", 0},
    {"leistvorkurse", "ID", "int(11)", 1, nullptr, 1},
    {"leistvorkurse", "Fach", "varchar(2)", 0, "NULL", 0},
    {"leistvorkurse", "SortKey", "varchar(5)", 0, "NULL", 0},
    {"leistvorkurse", "Von", "smallint(6)", 0, "'1'", 0},
    {"leistvorkurse", "Bis", "smallint(6)", 0, "'2'", 0},
    {"leistvorkurse", "Leistung1", "smallint(6)", 0, "NULL", 0},
    {"leistvorkurse", "Leistung2", "smallint(6)", 0, "NULL", 0},
    {"leistvorkurse", "abschluss", "tinyint(1)", 0, "0", 0},
    {"leistvorkurse", "wiederholung", "tinyint(1)", 0, "0", 0},
    {"leistvorkurse", "fachart", "int(11)", 1, "0", 0},
    {"leistvorkurse", "lastmodified", "timestamp", 0, "datetime('now','localtime')", 0},
};

// Works in two steps: it reads the whole schema into seen, then walks seen and kColumns with one
// index. Nothing is caught here, so an exception from opening the file, from the script or from a
// query also fails the test.
TEST(GradeFileSchema, TableInfoEqualsTheContract)
{
    // Declared before f and so destroyed after it: the directory is removed only once the object
    // working on the file in it is gone.
    QTemporaryDir dir;
    GradeFile f;
    f.setDatabase(dir.filePath(QStringLiteral("s.adb")));
    f.setKey(QStringLiteral("PW"));
    // The directory is new, so s.adb does not exist yet; path, key and this flag are all set
    // before connect().
    f.setCreateMissing(true);
    f.connect();
    f.runCreateScript();
    // Both runs come before the reading, so the comparison covers what the second run leaves
    // behind. A column that it added once more under another name, for example, would make the row
    // count too large.
    f.runCreateScript(); // the script runs again on an existing file
    // The actual counterpart of Column. It owns its strings because they come from temporaries
    // that are gone after each push_back. The fields are filled by position in the braces below,
    // and as several are strings, an exchanged pair would still compile; keep both orders in step.
    struct Seen {
        std::string table, name, type;
        int notNull;
        std::string dflt;
        int pk;
    };
    std::vector<Seen> seen;
    // This loop fixes the order of the tables in seen. The list expects schueler, sld, kurse,
    // info, leistg11, leistvorkurse; another order fails the test even when every table is right
    // in itself.
    for (const QString& t : GradeFileTables()) {
        auto q = f.prepare(QStringLiteral("PRAGMA table_info(`%1`)").arg(t));
        while (q->next())
            seen.push_back({t.toStdString(), q->value(1).toString().toStdString(),
                            q->value(2).toString().toStdString(), q->value(3).toInt(),
                            q->value(4).isNull() ? "<none>" : q->value(4).toString().toStdString(),
                            q->value(5).toInt()});
    }
    // Must be an ASSERT, which leaves the test: the loop runs to seen.size() and indexes kColumns
    // with the same i, so with more rows than entries it would read past the end of the list.
    ASSERT_EQ(seen.size(), kColumns.size());
    // Equal counts do not prove equal columns. If schueler lost a column and leistvorkurse gained
    // one, the sizes would still match, but every row between the two places would be off by one
    // and reported. With a long run of failures, the first one marks the place to look at.
    for (size_t i = 0; i < seen.size(); ++i) {
        const Column& c = kColumns[i];
        // Adds the expected table and column, such as sld.ID, to each failure in this pass; the
        // checks below would otherwise show only the two values. The std::string is needed because
        // two C strings cannot be joined with +.
        SCOPED_TRACE(std::string(c.table) + "." + c.name);
        // The left side is a std::string, so the text is compared and not the pointer. EXPECT lets
        // the loop go on after a difference, so one run lists them all.
        EXPECT_EQ(seen[i].table, c.table);
        EXPECT_EQ(seen[i].name, c.name);
        // Case counts as well: INT(11) would not equal int(11).
        EXPECT_EQ(seen[i].type, c.type);
        EXPECT_EQ(seen[i].notNull, c.notNull);
        EXPECT_EQ(seen[i].dflt, c.dflt ? c.dflt : "<none>");
        EXPECT_EQ(seen[i].pk, c.pk);
    }
}

} // namespace
} // namespace orvik
