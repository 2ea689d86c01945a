/*
 * Describes the expected shape of a year-group database as constant text that a real database can
 * be compared with. One array gives the columns and keys of the tables, a second the foreign keys,
 * grouped by referenced column and delete rule. Two short arrays name the exceptions: columns with
 * another delete rule than the second array says, and a column that compares exactly although the
 * first array shows it without bin. The exceptions have to be applied on top of the main arrays,
 * or kurse.Fach would be expected with SET NULL.
 */
#pragma once

// The year-group tables at schema version 24, in the notation of the schema
// description: columns "`Name` type [bin] [NOT NULL] [default 'x']
// [auto_increment] [, set on insert and update | , set on update]" joined by
// "; ", keys "primary key (a,b)" and "unique a,b" joined by "; ".

namespace orvik::testing {

// One table as three strings. The pointers refer to string literals, which live as long as the
// program, so there is nothing to copy or free. Entries are filled by position and all three
// fields have the same type, so the compiler accepts swapped columns and keys without a word.
struct ExpectedTable {
    // The entries are sorted by this name, which makes a missing table easy to spot. The foreign
    // key arrays repeat it as the part before the dot, as in "schueler.Tutor", so a renamed table
    // has to be changed there as well.
    const char* name;
    // Splitting at "; " gives the single columns, while the comma before "set on" still belongs to
    // its column. In sessions, "`timestamp` timestamp, set on update" is one column whose name
    // equals its type, and the backticks tell the two apart. The time there is not filled in on
    // insert, unlike lastmodified in sld, so whoever inserts a session has to supply it. The word
    // unsigned, as in "int(11) unsigned", is part of the type.
    const char* columns;
    // Empty when the table has neither a primary nor a unique key, as with arbeitsv, sozialv and
    // zeugnbemerk. The columns of one key are joined by a comma without a space. In
    // abgeschlfaecher all columns of the unique key accept NULL, and MySQL lets rows repeat when
    // one of these values is NULL, so the key only separates completely filled rows. The notation
    // has no form for a plain index.
    const char* keys;
};

// The size follows from the entries, so a new table needs nothing but its own block. Raw strings
// let backticks and quotes stand without escapes, but such a string ends at the first closing
// parenthesis that is directly followed by a double quote. Defaults are quoted for numbers too:
// PKennung in fachvorgaben is a smallint with default '6'. A column without NOT NULL accepts NULL,
// which decides below whether SET NULL is possible for it. When the schema moves past version 24,
// these texts have to move with it.
inline const ExpectedTable kExpectedTables[] = {
    {"abgeschlfaecher",
     R"(`SchuelerNr` varchar(10); `Kennung` int(11) NOT NULL auto_increment; `Fach` varchar(64) bin; `Von` smallint(6); `Bis` smallint(6); `Note` float)",
     R"(primary key (Kennung); unique SchuelerNr,Fach,Von,Bis,Note)"},
    {"arbeitsv",
     R"(`Eintrag` varchar(100); `Kurzform` varchar(10))",
     R"()"},
    {"belfaecher",
     R"(`SchuelerNr` varchar(10) NOT NULL default ''; `Fach` varchar(2) bin NOT NULL default ''; `SortKey` varchar(10))",
     R"(primary key (SchuelerNr,Fach))"},
    {"fachvorgaben",
     R"(`Schwerpunkt` smallint(6) NOT NULL; `Fach` varchar(2) bin NOT NULL default ''; `KursTyp` smallint(6); `PKennung` smallint(6) default '6')",
     R"(primary key (Schwerpunkt,Fach))"},
    {"faecher",
     R"(`Kuerzel` varchar(2) bin NOT NULL default ''; `Name` varchar(35); `Kategorie` smallint(6) default '0'; `Aufgabenfeld` varchar(1) NOT NULL; `ZeugnisPos` smallint(6); `Leistungsfach` tinyint(1) default '0'; `Pruefungsfach` tinyint(1) default '0'; `EpochalEPh` tinyint(1) default '1')",
     R"(primary key (Kuerzel))"},
    {"herkunft",
     R"(`Schluessel` smallint(6) NOT NULL default '0'; `Bezeichnung` varchar(80))",
     R"(primary key (Schluessel))"},
    {"info",
     R"(`KeyValue` varchar(50) NOT NULL default ''; `Memo1` text; `Memo2` text; `Memo3` text)",
     R"(primary key (KeyValue))"},
    {"klassenlehrer",
     R"(`Klasse` varchar(12) NOT NULL default ''; `Lehrer` varchar(10) bin NOT NULL default '')",
     R"(primary key (Klasse))"},
    {"kurse",
     R"(`Kuerzel` varchar(10) bin NOT NULL; `Fach` varchar(2) bin NOT NULL default ''; `Nummer` smallint(6) default '0'; `Elfer` tinyint(1) default '0'; `Pruefungsgruppe` varchar(10) bin; `Lehrer` varchar(10) bin; `Anfang` smallint(6) default '1'; `Ende` smallint(6) default '4'; `Leistungskurs` tinyint(1) default '0'; `P3Kurs` tinyint(1) default '0'; `P4Kurs` tinyint(1) default '0'; `GK` tinyint(1) default '0'; `Art` smallint(6) default '0'; `Gew1` smallint(6); `Gew2` smallint(6); `Gew3` smallint(6); `Gew4` smallint(6); `MaxSchueler12` smallint(6) default '40'; `MaxSchueler13` smallint(6) default '40'; `Leiste1` varchar(10) bin; `AnfLeiste1` varchar(10) bin; `Leiste2` varchar(10) bin; `AnfLeiste2` varchar(10) bin; `Stunden12` smallint(6) default '2'; `Stunden13` smallint(6) default '2'; `Kennz` varchar(10); `Arretiert` tinyint(1); `SortKey` varchar(10); `Bilingual` varchar(2) bin; `ID` int(11); `Zeugnis11Kategorie` smallint(6) default '0'; `JahrgUebergrKennung` varchar(10); `ZaehlInStat` tinyint(1) default '1'; `AltKursJahrg` smallint(6); `AltKursKuerzel` varchar(10); `ENKurs` tinyint(1) default '0'; `GN2Kurs` tinyint(1) default '0'; `GN4Kurs` tinyint(1) default '0'; `vorkurs` tinyint(1) default '0')",
     R"(primary key (Kuerzel))"},
    {"lehrer",
     R"(`Kuerzel` varchar(10) bin NOT NULL default ''; `Vorname` varchar(20); `Nachname` varchar(25); `Titel` varchar(20); `Geschlecht` varchar(1) NOT NULL; `Anrede` varchar(15); `markelo_passwort` varchar(255))",
     R"(primary key (Kuerzel))"},
    {"lehrersperren",
     R"(`Lehrer` varchar(10) bin NOT NULL default ''; `Leiste` varchar(10) bin NOT NULL default ''; `Von` smallint(6); `Bis` smallint(6))",
     R"(primary key (Lehrer,Leiste))"},
    {"leisten",
     R"(`Kuerzel` varchar(10) bin NOT NULL default ''; `Jahrg` smallint(6) default '0'; `Nummer` smallint(6); `Beschr` varchar(50); `Stunden` smallint(6) default '4'; `OptGruppe` smallint(6) default '1'; `Hauptleiste` varchar(10))",
     R"(primary key (Kuerzel))"},
    {"leistg11",
     R"(`SchuelerNr` varchar(10); `ID` int(11) NOT NULL auto_increment; `Fach` varchar(2) bin; `SortKey` varchar(10); `Von` smallint(6) default '1'; `Bis` smallint(6) default '2'; `Leistung1` smallint(6); `Leistung2` smallint(6); `lastmodified` timestamp, set on insert and update)",
     R"(primary key (ID))"},
    {"leistg11lehrer",
     R"(`Klasse` varchar(12) NOT NULL default ''; `Fach` varchar(2) bin NOT NULL default ''; `SortKey` varchar(10); `Lehrer1` varchar(10) bin; `Lehrer2` varchar(10) bin)",
     R"(primary key (Klasse,Fach))"},
    {"leistvorkurse",
     R"(`SchuelerNr` varchar(10); `ID` int(11) NOT NULL auto_increment; `Fach` varchar(2) bin; `SortKey` varchar(10); `Von` smallint(6) default '1'; `Bis` smallint(6) default '2'; `Leistung1` smallint(6); `Leistung2` smallint(6); `abschluss` tinyint(1) default '0'; `wiederholung` tinyint(1) default '0'; `fachart` int(11) NOT NULL default '0'; `lastmodified` timestamp, set on insert and update)",
     R"(primary key (ID))"},
    {"leistvorkurselehrer",
     R"(`Klasse` varchar(12) NOT NULL default ''; `Fach` varchar(2) bin NOT NULL default ''; `SortKey` varchar(10); `Lehrer1` varchar(10) bin; `Lehrer2` varchar(10) bin)",
     R"(primary key (Klasse,Fach))"},
    {"mfp",
     R"(`ID` int(11) NOT NULL auto_increment; `Art` smallint(6) default '2'; `Pruefungsgruppe` varchar(10) bin; `SchuelerNr1` varchar(10); `SchuelerNr2` varchar(10); `SchuelerNr3` varchar(10); `SortKey` varchar(10))",
     R"(primary key (ID))"},
    {"nationen",
     R"(`Kuerzel` varchar(2) NOT NULL default ''; `Bez` varchar(40); `Schluessel` smallint(6))",
     R"(primary key (Kuerzel))"},
    {"pgr",
     R"(`Kuerzel` varchar(10) bin NOT NULL; `Fach` varchar(2) bin; `Nummer` smallint(6); `Leistungskurs` tinyint(1) default '0'; `Pruefer` varchar(10) bin; `Protokollant` varchar(10) bin; `FPL` varchar(10) bin; `SortKey` varchar(10))",
     R"(primary key (Kuerzel))"},
    {"pkurse",
     R"(`SchuelerNr` varchar(10) NOT NULL default ''; `Kennung` smallint(6) NOT NULL default '0'; `KursTyp` smallint(6); `Fach` varchar(2) bin; `PGR` varchar(10) bin; `Klausur` smallint(6); `Mdl` smallint(6); `MdlPruefungsArt` smallint(6) default '0'; `TagZeitRaum` varchar(10) bin; `PPArretiert` tinyint(1) default '0'; `Vorbereitungszeit` smallint(6); `SemDurchschnitt` float; `Sem4Punkte` smallint(6); `Mehrfach` smallint(6); `Zuhoerer` tinyint(1) default '0'; `KlausurAbiBed` smallint(6); `KlausurDurchschnitt` float; `id` int(11) unsigned NOT NULL auto_increment)",
     R"(primary key (id))"},
    {"raeume",
     R"(`Kuerzel` varchar(10) bin NOT NULL; `Bezeichnung` varchar(30))",
     R"(primary key (Kuerzel))"},
    {"religionen",
     R"(`Kuerzel` varchar(2) bin NOT NULL default ''; `Bez` varchar(40); `Schluessel` smallint(6))",
     R"(primary key (Kuerzel))"},
    {"schueler",
     R"(`SchuelerNr` varchar(10) NOT NULL default ''; `Eintrittsjahr` smallint(6); `Nachname` varchar(100); `Vorname` varchar(100); `Geburtsdatum` date; `Geschlecht` varchar(1) default 'M'; `ZeugnisVorname` varchar(100); `Strasse` varchar(100); `PLZ` varchar(10); `Telefon` varchar(100); `Religion` varchar(2) bin; `Religionsunterricht` tinyint(1) default '1'; `Nation` varchar(2); `Bemerkungen` text; `Tutor` varchar(10) bin; `SportPraktisch` smallint(6); `SportAttest` tinyint(1) default '0'; `Jahrgang11Teilgenommen` tinyint(1) default '1'; `Klasse11` varchar(12); `SP11Befreit1` tinyint(1) default '0'; `SP11Befreit2` tinyint(1) default '0'; `SPBefreit1` tinyint(1) default '0'; `SPBefreit2` tinyint(1) default '0'; `SPBefreit3` tinyint(1) default '0'; `SPBefreit4` tinyint(1) default '0'; `Ueberprueft` tinyint(1) default '1'; `Zugelassen` tinyint(1) default '0'; `AutomatikBloecke` tinyint(1) default '1'; `Latinum` smallint(6) default '0'; `Graecum` tinyint(1) default '0'; `Hebraicum` tinyint(1) default '0'; `Block1` smallint(6); `Block2` smallint(6); `Block3` smallint(6); `GesamtPunkte` smallint(6); `Durchschnitt` float; `ZeugnisDatum` date; `ErfuellteBedingungen` smallint(6); `Fehlercode` smallint(6); `Fehlertext` text; `DatenKomplett` tinyint(1) default '0'; `BesondLL` tinyint(1) default '0'; `BLLFach` varchar(2); `BLLSchriftl` smallint(6); `BLLKolloqium` smallint(6); `BLLKollTermin` datetime; `BLLMehrfach` smallint(6); `AbiZeugnisBemerkungen` text; `AbiZusatzBemerkungen` text; `InfoText` text; `OWPErfuellteBedingungen` smallint(6); `Mindestpunktzahl` smallint(6); `NaechstePruefung` varchar(2); `NaechstePruefungTermin` datetime; `DatenStarr` tinyint(1) default '0'; `SemZeugn1Bem` text; `SemZeugn2Bem` text; `SemZeugn3Bem` text; `SemZeugn4Bem` text; `VSZeugn1Bem` text; `VSZeugn2Bem` text; `LehrerKind` tinyint(1) default '0'; `Attribut` varchar(10); `Erziehungsberechtigt` varchar(60); `VollJaehrig` date; `ErwerbSchule` varchar(40); `ErwerbKlasse` varchar(12); `EintrittSchule` varchar(40); `EintrittDatum` date; `Versaeumt111` smallint(6); `Versaeumt112` smallint(6); `Entschuldigt111` smallint(6); `Entschuldigt112` smallint(6); `ArbeitsV111` text; `ArbeitsV112` text; `SozialV111` text; `SozialV112` text; `SozialV111KF` varchar(10); `ArbeitsV111KF` varchar(10); `SozialV112KF` varchar(10); `ArbeitsV112KF` varchar(10); `Versetzt11` tinyint(1) default '0'; `Wohnort` varchar(100); `Geburtsort` varchar(100); `PFNicht11BelGenehmigung` tinyint(1) default '0'; `SibankIdent` varchar(16); `VOGO` varchar(16) default 'VOGO2016'; `Schwerpunkt` smallint(6); `VSZeugn1BemAuto` text; `VSZeugn2BemAuto` text; `FArbeitThema` text; `FacharbeitSem` smallint(6); `DauerBildungsgang` smallint(6) default '13'; `Herkunft` smallint(6); `FArbeitLeistung` smallint(6); `FHRErgBlock1` smallint(6); `FHRErgBlock2` smallint(6); `FHRErgGesamt` smallint(6); `FHRDNote` float; `FHRStatus` smallint(6) default '0'; `FHRFehler` text; `TelefonMobil` varchar(100); `EMail` varchar(64); `SportGesamt` smallint(6); `SprachVerpfErf` tinyint(1) default '0'; `PSBlock1` smallint(6); `zert1` tinyint(1) default '0'; `zert2` tinyint(1) default '0'; `guid` char(36); `lastmodified` timestamp, set on insert and update; `kurse_eingebracht` int(11); `kurse_eingebracht_automatisch` tinyint(1) default '1'; `VorkursTeilgenommen` tinyint(1) default '0'; `VorkursNurSprachverpflichtung` tinyint(1) default '0'; `SprachenverpflichtungImAusland` tinyint(1) default '0'; `KlasseVorkurs` varchar(12); `VorkursZeugn1Bem` text; `VorkursZeugn2Bem` text; `VorkursZeugn1BemAuto` text; `VorkursZeugn2BemAuto` text; `Abgangsdatum` date)",
     R"(primary key (SchuelerNr))"},
    {"schueler_punkte",
     R"(`id` int(11) unsigned NOT NULL auto_increment; `SchuelerNr` varchar(10) NOT NULL default ''; `KurseEingebracht` int(11); `Block1` smallint(6); `Block2` smallint(6); `Block3` smallint(6); `PSBlock1` smallint(6); `GesamtPunkte` smallint(6); `Durchschnitt` float; `ErfuellteBedingungen` smallint(6); `Fehlercode` smallint(6); `Fehlertext` text)",
     R"(primary key (id))"},
    {"sessions",
     R"(`id` int(11) unsigned NOT NULL auto_increment; `ip` varchar(255); `userid` int(11); `timestamp` timestamp, set on update; `active` tinyint(1) default '0')",
     R"(primary key (id))"},
    {"sfilter",
     R"(`ID` varchar(30) NOT NULL default ''; `Description` varchar(50); `XMLContent` text; `LastUsed` datetime)",
     R"(primary key (ID))"},
    {"sld",
     R"(`SchuelerNr` varchar(10) NOT NULL default ''; `ID` int(11) NOT NULL auto_increment; `SortKey` varchar(10); `Elfer` tinyint(1) default '0'; `Fach` varchar(2) bin NOT NULL default ''; `Typ` smallint(6) default '6'; `Von` smallint(6) default '1'; `Bis` smallint(6) default '4'; `Wunsch1` varchar(10) bin; `Wunsch2` varchar(10) bin; `Wunsch3` varchar(10) bin; `Funktion` smallint(6) default '0'; `Kennz` varchar(10); `Art` smallint(6) default '0'; `Kurs` varchar(10) bin; `AnfKurs` varchar(10); `Leistung1` smallint(6); `Leistung2` smallint(6); `Leistung3` smallint(6); `Leistung4` smallint(6); `Eingebracht1` smallint(6) default '0'; `Eingebracht2` smallint(6) default '0'; `Eingebracht3` smallint(6) default '0'; `Eingebracht4` smallint(6) default '0'; `PVFach1` varchar(2) bin; `PVFach2` varchar(2) bin; `PVFach3` varchar(2) bin; `PVFach4` varchar(2) bin; `FHREingebr1` smallint(6) default '0'; `FHREingebr2` smallint(6) default '0'; `FHREingebr3` smallint(6) default '0'; `FHREingebr4` smallint(6) default '0'; `lastmodified` timestamp, set on insert and update)",
     R"(primary key (SchuelerNr,ID))"},
    {"sozialv",
     R"(`Eintrag` varchar(100); `Kurzform` varchar(10))",
     R"()"},
    {"sperre",
     R"(`Benutzer` varchar(50) NOT NULL default '')",
     R"(primary key (Benutzer))"},
    {"sportarten",
     R"(`Kuerzel` varchar(2) NOT NULL default ''; `Bezeichnung` varchar(30); `Individual` tinyint(1))",
     R"(primary key (Kuerzel))"},
    {"sprachen",
     R"(`SchuelerNr` varchar(10) NOT NULL default ''; `Von` smallint(6) NOT NULL default '1'; `Bis` smallint(6) NOT NULL default '13'; `Fach` varchar(2) bin; `Note10` smallint(6); `Note111` smallint(6); `Note112` smallint(6); `Typ` smallint(6); `AnzeigeImZeugnis` tinyint(1); `id` int(11) unsigned NOT NULL auto_increment; `NoteVorkurs1` smallint(6); `NoteVorkurs2` smallint(6))",
     R"(primary key (id))"},
    {"stunden",
     R"(`Leiste` varchar(10) bin NOT NULL default ''; `Tag` smallint(6) NOT NULL default '0'; `Stunde` smallint(6) NOT NULL default '0'; `Zusatz` varchar(20); `Kernstunde` tinyint(1))",
     R"(primary key (Leiste,Tag,Stunde))"},
    {"themen",
     R"(`Kuerzel` varchar(10) bin NOT NULL default ''; `Fach` varchar(2) bin NOT NULL default ''; `Kennung` varchar(10) NOT NULL; `Bez` varchar(80); `SortKey` varchar(10); `Sportart` varchar(2) bin)",
     R"(primary key (Kuerzel))"},
    {"tzr",
     R"(`TagZeitRaum` varchar(10) bin NOT NULL default ''; `Tag` date; `Zeit` time; `Raum` varchar(10) bin)",
     R"(primary key (TagZeitRaum))"},
    {"valenzen",
     R"(`KursID` int(11) NOT NULL; `Fach` varchar(2) bin NOT NULL default ''; `Anfang` smallint(6) NOT NULL default '1'; `Ende` smallint(6) default '4'; `SortKey` varchar(10); `Thema1` varchar(10) bin; `Verwend1` smallint(6) default '4'; `Thema2` varchar(10) bin; `Verwend2` smallint(6) default '4'; `Thema3` varchar(10) bin; `Verwend3` smallint(6) default '4'; `Thema4` varchar(10) bin; `Verwend4` smallint(6) default '4'; `ThemaText1` varchar(80); `ThemaText2` varchar(80); `ThemaText3` varchar(80); `ThemaText4` varchar(80))",
     R"(primary key (KursID,Fach,Anfang))"},
    {"wahlinfo",
     R"(`SchuelerNr` varchar(10) NOT NULL default ''; `SA1` varchar(10) bin; `SA2` varchar(10) bin; `SA3` varchar(10) bin; `SA4` varchar(10) bin)",
     R"(primary key (SchuelerNr))"},
    {"zeugnbemerk",
     R"(`Eintrag` text; `Kurzform` varchar(25))",
     R"()"},
};

// Foreign keys: referenced table and column, referencing columns
// ("table.column", comma-separated), the rule on delete. Every key cascades
// updates.
struct ExpectedForeignKeys {
    // Written as table.column; in each entry it is the whole primary key of its table. The value
    // is not unique in the array: schueler, faecher, lehrer, leisten and pgr have two entries
    // each, one for CASCADE and one for SET NULL. A search that stops at the first match for
    // schueler.SchuelerNr would miss the three columns of mfp.
    const char* referenced;
    // Each name stands for a foreign key of its own over a single column, so the SET NULL entry of
    // faecher.Kuerzel describes ten keys. The separator is a comma with a space, unlike in the key
    // lists of ExpectedTable. Long lists are split over several literals that the compiler joins,
    // so each piece but the last must end in the separator; without it two names would merge into
    // "leistvorkurse.SchuelerNrpkurse.SchuelerNr".
    const char* referencing;
    // Spelled like the rule names in MySQL's information schema. CASCADE removes the referencing
    // row, SET NULL keeps it and empties the column: deleting a pupil takes the rows in sld along,
    // but leaves the row in mfp with one pupil number less. The rule holds for all columns of the
    // entry except those listed in kNotNullRuleChanges.
    const char* onDelete;
};

// One delete can meet several rules. A subject with rows in both belfaecher and kurse stays,
// because NO ACTION on kurse.Fach refuses the whole statement and the cascade into belfaecher is
// undone with it. Changing a course abbreviation carries over to the five columns of sld that
// refer to it. valenzen.KursID occurs in no entry, so no key removes the valenzen rows when a
// course is deleted. A column added to kExpectedTables that refers to another table needs its
// place here too.
inline const ExpectedForeignKeys kExpectedForeignKeys[] = {
    {"schueler.SchuelerNr",
     "abgeschlfaecher.SchuelerNr, belfaecher.SchuelerNr, leistg11.SchuelerNr, leistvorkurse.SchuelerNr, "
     "pkurse.SchuelerNr, sld.SchuelerNr, sprachen.SchuelerNr, wahlinfo.SchuelerNr",
     "CASCADE"},
    {"schueler.SchuelerNr", "mfp.SchuelerNr1, mfp.SchuelerNr2, mfp.SchuelerNr3", "SET NULL"},
    {"faecher.Kuerzel",
     "belfaecher.Fach, fachvorgaben.Fach, leistg11.Fach, leistg11lehrer.Fach, leistvorkurse.Fach, "
     "leistvorkurselehrer.Fach, pkurse.Fach, valenzen.Fach",
     "CASCADE"},
    {"faecher.Kuerzel",
     "kurse.Fach, kurse.Bilingual, pgr.Fach, sld.Fach, sld.PVFach1, sld.PVFach2, sld.PVFach3, sld.PVFach4, "
     "sprachen.Fach, themen.Fach",
     "SET NULL"},
    {"lehrer.Kuerzel", "lehrersperren.Lehrer", "CASCADE"},
    {"lehrer.Kuerzel",
     "klassenlehrer.Lehrer, kurse.Lehrer, leistg11lehrer.Lehrer1, leistg11lehrer.Lehrer2, "
     "leistvorkurselehrer.Lehrer1, leistvorkurselehrer.Lehrer2, pgr.Pruefer, pgr.Protokollant, pgr.FPL, "
     "schueler.Tutor",
     "SET NULL"},
    {"leisten.Kuerzel", "lehrersperren.Leiste, stunden.Leiste", "CASCADE"},
    {"leisten.Kuerzel", "kurse.Leiste1, kurse.AnfLeiste1, kurse.Leiste2, kurse.AnfLeiste2", "SET NULL"},
    {"pgr.Kuerzel", "mfp.Pruefungsgruppe", "CASCADE"},
    {"pgr.Kuerzel", "kurse.Pruefungsgruppe, pkurse.PGR", "SET NULL"},
    {"kurse.Kuerzel", "sld.Kurs, sld.AnfKurs, sld.Wunsch1, sld.Wunsch2, sld.Wunsch3", "SET NULL"},
    {"themen.Kuerzel",
     "valenzen.Thema1, valenzen.Thema2, valenzen.Thema3, valenzen.Thema4, wahlinfo.SA1, wahlinfo.SA2, "
     "wahlinfo.SA3, wahlinfo.SA4",
     "SET NULL"},
    {"tzr.TagZeitRaum", "pkurse.TagZeitRaum", "SET NULL"},
    {"raeume.Kuerzel", "tzr.Raum", "SET NULL"},
    {"herkunft.Schluessel", "schueler.Herkunft", "SET NULL"},
    {"nationen.Kuerzel", "schueler.Nation", "SET NULL"},
    {"religionen.Kuerzel", "schueler.Religion", "SET NULL"},
};

// Where the server cannot set NULL: the column is NOT NULL, so deleting the
// referenced row is refused (a subject still in use) or takes the row along
// (the class-teacher assignment of a deleted teacher).
struct ForeignKeyRuleChange {
    // A single column, spelled like one item of ExpectedForeignKeys::referencing. It has to be
    // compared with whole items after the list is split: as a mere substring, "kurse.Fach" is also
    // found in "pkurse.Fach" and "leistvorkurse.Fach", which belong to a CASCADE entry and keep
    // that rule.
    const char* referencing;
    // Takes the place of the SET NULL given for this column in kExpectedForeignKeys. InnoDB checks
    // NO ACTION at once, so it refuses a delete just as RESTRICT does, but as text the two names
    // differ, and a comparison of strings will not treat them as equal.
    const char* onDelete;
};

// Each of these columns is NOT NULL in kExpectedTables and stands under SET NULL in
// kExpectedForeignKeys, and no other column has both properties. The two arrays have to be kept in
// step with this one: sld.Fach needs an entry, while sld.PVFach1, which accepts NULL, does not. If
// such a column becomes NOT NULL, it belongs here with the rule that then applies. A NOT NULL
// column under CASCADE, such as belfaecher.Fach, needs no entry, since its row is removed and
// never emptied.
inline const ForeignKeyRuleChange kNotNullRuleChanges[] = {
    {"kurse.Fach", "NO ACTION"},
    {"sld.Fach", "NO ACTION"},
    {"themen.Fach", "NO ACTION"},
    {"klassenlehrer.Lehrer", "CASCADE"},
};

// Columns whose collation differs from the description: a course
// abbreviation referencing kurse.Kuerzel has to compare exactly like it.
inline const char* const kBinaryAsReference[] = {"sld.AnfKurs"};

} // namespace orvik::testing
