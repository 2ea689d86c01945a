/*
 * Holds the whole main menu as constant data: one table of entries and one of the actions that
 * entries can be bound to. A bound entry leaves its caption empty and names its action, and the
 * static methods merge the two rows, each property by its own precedence. Callers should therefore
 * ask Caption, Regel, Art, GuardCodes and HatFlag instead of reading the fields of a row. The
 * order of the entry rows is the order in the menu, and each menu stands before its children.
 * Names are the keys for openers, rights and lookups.
 */
#include "ui/main/hauptmenuetabelle.h"

#include "domain/abitypes.h"

#include <QHash>

namespace orvik {

namespace {

using R = TMenueRegel;
// Stands on separators, on rows bound to an action, whose kind then comes from that action, and on
// unbound rows without behaviour such as Test1. An unbound row of this kind stays disabled as long
// as no opener is registered under its name.
constexpr auto Keine = TMenueAktionsArt::Keine;
// Marks a row as a submenu. THauptmenue creates a QMenu for it and files that under the row's
// name, which is what later rows refer to in their parent column. Such a row needs no opener; its
// rule alone decides whether it is enabled, before the user's rights are applied.
constexpr auto Menue = TMenueAktionsArt::Untermenue;
// The opener must supply a function that creates the window. An instance that already exists is
// brought up again instead of creating a second one.
constexpr auto Fenster = TMenueAktionsArt::Fenster;
// The opener must supply a function that creates the dialog. It is created anew on each run and
// deleted after closing, so nothing in the dialog object itself survives until the next run.
constexpr auto Modal = TMenueAktionsArt::Modal;
// Runs exactly as a plain command does, through the opener's befehl function. The separate kind
// records in the table what the entry is, and ausfuehren makes no distinction.
constexpr auto Bericht = TMenueAktionsArt::Bericht;
// Also used for entries that toggle a setting, such as KWToggle: the command does the work, while
// the tick is set again from the state at the next update.
constexpr auto Befehl = TMenueAktionsArt::Befehl;

// A hidden row is still a full entry. It gets an action, is listed for the rights, and can be run
// by its shortcut if it has one and an opener. The rules cannot make it visible, because Zustand
// combines their result with this flag.
constexpr unsigned H = THauptmenueEintrag::Versteckt;
// The log row is written after the opener has returned and carries the caption from the table,
// including its "&" but without the replacements made in Zustand.
constexpr unsigned L = THauptmenueEintrag::Log;
// Without this flag a window is taken out of the minimised or maximised state each time its entry
// is run. Rows that carry it leave the window state as it is.
constexpr unsigned OW = THauptmenueEintrag::OhneWiederherstellen;
// Makes the action checkable. The tick itself follows from the rule: only Kursplaner,
// DirekteUeberp, Docking and Kartei set it in Zustand, so a checkable row with any other rule
// would be unticked at each update.
constexpr unsigned A = THauptmenueEintrag::Abhakbar;
// Switches the check before running on; the codes column has an effect only together with this
// flag. In both tables a row has non-zero codes exactly when it carries the flag, and a new row
// should set both or neither.
constexpr unsigned G = THauptmenueEintrag::Guard;

// Turns an error code into a mask with a single bit, so that several accepted codes can be joined
// with "|" in one column. A code with the value 3 gives binary 1000, which is 8. The 1 is widened
// to 64 bits before the shift, since a plain int would overflow for larger codes. Codes must lie
// between 0 and 63.
constexpr std::uint64_t code(FehlerCodes c) { return std::uint64_t(1) << int(c); }
// Sets one bit for each error code. With a count of 5, the shift gives binary 100000 and
// subtracting 1 leaves 11111, the bits 0 to 4. The count must stay below 64, because a shift by
// the full width is undefined. New codes counted by FehlerCodesCount are included automatically,
// so rows with this mask accept them as well.
constexpr std::uint64_t Alle = (std::uint64_t(1) << FehlerCodesCount) - 1;
// Used alone for the minutes of the first conference, and joined with NEb for the results of the
// P5 and additional examinations. Rows that do not list it do not name this code as accepted to
// the guard.
constexpr std::uint64_t KZ = code(fcKeineZulassung);
// Differs from NEt by one letter in the table but stands for another code: NEb is the condition
// that cannot be fulfilled, NEt the one that is not fulfilled. Mixing them up compiles without
// complaint and changes which error codes the guard is told to accept.
constexpr std::uint64_t NEb = code(fcAbiBedNichtErfuellbar);
// Appears in the tables only together with NEb, in the rows for the third conference and for the
// overview of those who did not pass. Earlier steps, such as the second conference, list NEb
// alone.
constexpr std::uint64_t NEt = code(fcAbiBedNichtErfuellt);

// parent, name, caption, shortcut, flags, rule, kind, action, guard codes
const std::vector<THauptmenueEintrag> kEintraege = {
    {"", "DateiItem", "&Datei", "", 0, R::Immer, Menue, "", 0},
    {"DateiItem", "NeuerJahrgItem", "&Neuen Jahrgang erstellen", "", 0, R::Immer, Modal, "", 0},
    {"DateiItem", "AndererJahrgangItem", "Anderer &Jahrgang", "", 0, R::Immer, Fenster, "", 0},
    {"DateiItem", "JahrgngeaufltereVOGOzurcksetzen1", "Jahrgang auf VOGO2008 zurücksetzen...", "", H, R::Immer, Keine, "", 0},
    {"DateiItem", "N3", "-", "", H, R::Immer, Keine, "", 0},
    {"DateiItem", "BeispielJahrgangffnen1", "Beispiel Jahrgang öffnen (jg1612)", "", 0, R::Immer, Befehl, "", 0},
    {"DateiItem", "N32", "-", "", H, R::Immer, Keine, "", 0},
    {"DateiItem", "NotenExport1", "Noten Import/Export (Markelo)", "", 0, R::Immer, Modal, "", 0},
    {"DateiItem", "N6", "-", "", 0, R::Immer, Keine, "", 0},
    {"DateiItem", "Importieren1", "Importieren", "", 0, R::Immer, Menue, "", 0},
    {"Importieren1", "AllgemeinerImport1", "Allgemeiner Import", "", H, R::Immer, Menue, "", 0},
    {"AllgemeinerImport1", "AllgemeinPersonalImportItem", "Personaldaten importieren...", "", 0, R::Immer, Keine, "", 0},
    {"AllgemeinerImport1", "allgemeinSprachImportItem", "Sprachinformationen importieren...", "", 0, R::Immer, Keine, "", 0},
    {"Importieren1", "SibWinImportItem", "SibWin-Daten importieren...", "", H, R::Immer, Modal, "", 0},
    {"Importieren1", "SibAbgleichItem", "Abgleich der Personaldaten mit Sibank für Windows", "", H, R::Immer, Modal, "", 0},
    {"Importieren1", "N36", "-", "", H, R::Immer, Keine, "", 0},
    {"Importieren1", "ImportSibankCSV1", "Import Schülerinnen und Schüler (CSV)", "", L, R::Immer, Befehl, "", 0},
    {"Importieren1", "KolViSImportItem", "KolViS Import", "", L, R::Immer, Modal, "", 0},
    {"Importieren1", "N20", "-", "", H, R::Immer, Keine, "", 0},
    {"Importieren1", "KolViSDatenabgleich1", "", "", 0, R::Immer, Keine, "acKolvisAbgleich", 0},
    {"DateiItem", "Datensicherung1", "Datensicherung", "", 0, R::Immer, Menue, "", 0},
    {"Datensicherung1", "DatensicherungItem", "&Datensicherung des akt. Jahrgangs", "", H, R::O, Keine, "", 0},
    {"Datensicherung1", "WiederherstellenItem", "Wiederherstellen &gesicherter Daten", "", H, R::O, Keine, "", 0},
    {"Datensicherung1", "Passwortschutzitem", "&Passwortschutz einrichten", "", H, R::O, Keine, "", 0},
    {"Datensicherung1", "N25", "-", "", H, R::Immer, Keine, "", 0},
    {"Datensicherung1", "miSaveData", "Datensicherung des akt. Jahrgangs (ZIP-Archiv *.sv9m)...", "", 0, R::O, Befehl, "", 0},
    // also without a year group, so that a new installation can restore a backup
    {"Datensicherung1", "miRestoreData", "Wiederherstellen gesicherter Daten (ZIP-Archiv *.sv9m)...", "", 0, R::Immer, Befehl, "", 0},
    {"Datensicherung1", "WiederherstellengesicherterRckgngerdatenZIP1", "Wiederherstellen gesicherter Rückgängerdaten (ZIP-Archiv *.sv9m)...", "", 0, R::O, Befehl, "", 0},
    {"Datensicherung1", "WiederherstellengesicherterPlanungsdaten", "Wiederherstellen gesicherter Planungsdaten (ZIP)...", "", H, R::O, Keine, "", 0},
    {"DateiItem", "N18", "-", "", 0, R::Immer, Keine, "", 0},
    {"DateiItem", "mnAssistent", "MySQL-Assistent starten...", "", 0, R::Immer, Befehl, "", 0},
    {"DateiItem", "N35", "-", "", 0, R::Immer, Keine, "", 0},
    {"DateiItem", "Benutzerabmelden1", "Benutzer abmelden", "", 0, R::Immer, Befehl, "", 0},
    {"DateiItem", "miJahrgangSchliessen", "Jahrgang schließen", "", 0, R::O, Befehl, "", 0},
    {"DateiItem", "N31", "-", "", 0, R::Immer, Keine, "", 0},
    {"DateiItem", "BeendenItem", "&Beenden", "", 0, R::Immer, Befehl, "", 0},
    {"DateiItem", "Test1", "Test", "", H, R::Immer, Keine, "", 0},

    {"", "BearbeitenItem", "Bearbeiten", "", 0, R::Immer, Menue, "", 0},
    {"BearbeitenItem", "KurseItem", "&Kurse", "", 0, R::OundK, Menue, "", 0},
    {"KurseItem", "KurskarteiItem", "Kurs-Kartei", "Ctrl+K", 0, R::Immer, Fenster, "", 0},
    {"KurseItem", "KursUebersItem", "Kurs-Übersicht", "", 0, R::OundK, Fenster, "", 0},
    {"KurseItem", "KursListeItem", "neue Kurs-&Liste", "", OW, R::Immer, Fenster, "", 0},
    {"KurseItem", "N37", "-", "", 0, R::Immer, Keine, "", 0},
    {"KurseItem", "KursKarteiimportieren1", "&Kurs-Kartei importieren", "", 0, R::Immer, Modal, "", 0},
    {"KurseItem", "ScannerImportItem", "Scanner-Import", "", L, R::Immer, Modal, "", 0},
    {"KurseItem", "N9", "-", "", 0, R::Immer, Keine, "", 0},
    {"KurseItem", "Kurswahlenvorbereiten1", "Kurswahlen vorbereiten", "", 0, R::Immer, Befehl, "", 0},
    {"BearbeitenItem", "KursplanerItem", "Kurs&planer", "", 0, R::O, Menue, "", 0},
    {"KursplanerItem", "KWToggle", "Kursplaner &aktiv", "", A, R::Kursplaner, Befehl, "", 0},
    {"KursplanerItem", "N29", "-", "", 0, R::Immer, Keine, "", 0},
    {"KursplanerItem", "RefreshKWItem", "Informationen neu &berechnen", "", 0, R::K, Befehl, "", 0},
    {"KursplanerItem", "FaecherWahlUebersItem", "&Fächer-Wahl-Übersicht", "", 0, R::K, Fenster, "", 0},
    {"KursplanerItem", "ungesetzteWahlenItem", "&ungesetzte Wahlen", "", 0, R::K, Fenster, "", 0},
    {"KursplanerItem", "N23", "-", "", 0, R::Immer, Keine, "", 0},
    {"KursplanerItem", "PlanungsstandItem", "&Planungsstand", "", 0, R::K, Menue, "", 0},
    {"PlanungsstandItem", "StandSpeichernItem", "&speichern", "", 0, R::Immer, Modal, "", 0},
    {"PlanungsstandItem", "StandLadenItem", "&laden", "", 0, R::Immer, Modal, "", 0},
    {"PlanungsstandItem", "StandLoeschenItem", "l&öschen", "", 0, R::Immer, Modal, "", 0},
    {"KursplanerItem", "OptimierungItem", "&Optimierung", "", 0, R::K, Menue, "", 0},
    {"OptimierungItem", "OptimierungFlexKurse", "Optimierung Flex-Kurse (EPh.)", "", 0, R::Immer, Fenster, "", 0},
    {"OptimierungItem", "LKOptimierungItem", "LK-Optimierung", "", H, R::Immer, Keine, "", 0},
    {"OptimierungItem", "GKOptimierungItem", "QPh-Optimierung", "", 0, R::Immer, Fenster, "", 0},
    {"OptimierungItem", "N10", "-", "", 0, R::Immer, Keine, "", 0},
    {"OptimierungItem", "AllgOptimierungItem", "allg. &Optimierung", "", 0, R::Immer, Fenster, "", 0},
    {"KursplanerItem", "N21", "-", "", 0, R::Immer, Keine, "", 0},
    {"KursplanerItem", "KWEinstellungenItem", "&Einstellungen", "", 0, R::K, Modal, "", 0},
    {"BearbeitenItem", "ThemenItem", "&Themen", "", 0, R::O, Fenster, "", 0},
    {"BearbeitenItem", "N5", "-", "", 0, R::Immer, Keine, "", 0},
    {"BearbeitenItem", "KlassenItem", "K&lassen", "", 0, R::O, Menue, "", 0},
    {"KlassenItem", "KlassenLehrerItem", "Klassen-Lehrkraft festlegen", "", L, R::Immer, Fenster, "", 0},
    {"KlassenItem", "Leistg11LehrerItem", "Lehrkräfte zu Unterricht im Klassenverband", "", L, R::Immer, Fenster, "", 0},
    {"BearbeitenItem", "LeistenItem", "&Leisten", "", 0, R::OundK, Fenster, "", 0},
    {"BearbeitenItem", "N8", "-", "", 0, R::Immer, Keine, "", 0},
    {"BearbeitenItem", "FaecherItem", "&Fächer", "Ctrl+F", 0, R::O, Modal, "", 0},
    {"BearbeitenItem", "SportartenItem", "&Sportarten", "", 0, R::O, Fenster, "", 0},
    {"BearbeitenItem", "N13", "-", "", 0, R::Immer, Keine, "", 0},
    {"BearbeitenItem", "ArbeitsVerhaltenItem", "Standard-Einträge für Arbeitsverhalten", "", 0, R::Verhalten11, Fenster, "", 0},
    {"BearbeitenItem", "SozialVerhaltenItem", "Standard-Einträge für Sozialverhalten", "", 0, R::Verhalten11, Fenster, "", 0},
    {"BearbeitenItem", "ZeugnBemerkItem", "Vorlagen für Zeugnisbemerkungen", "", 0, R::Immer, Fenster, "", 0},
    {"BearbeitenItem", "N11", "-", "", 0, R::Immer, Keine, "", 0},
    {"BearbeitenItem", "ReligionenItem", "&Religionen", "", 0, R::O, Fenster, "", 0},
    {"BearbeitenItem", "NationenItem", "&Nationen", "", 0, R::O, Fenster, "", 0},
    {"BearbeitenItem", "Herkunftsarten", "Herkunftsarten", "", 0, R::O, Fenster, "", 0},
    {"BearbeitenItem", "N4", "-", "", 0, R::Immer, Keine, "", 0},
    {"BearbeitenItem", "Datenschutz1", "Datenschutz", "", 0, R::Immer, Menue, "", 0},
    {"Datenschutz1", "JahrgangLoeschenItem", "Jahrgang &löschen", "", 0, R::Immer, Befehl, "", 0},

    {"", "SchuelerDatenItem", "Personen", "", 0, R::O, Menue, "", 0},
    {"SchuelerDatenItem", "SchuelerKarteiItem", "&Schülerinnen und Schüler", "Ctrl+S", 0, R::Immer, Fenster, "", 0},
    {"SchuelerDatenItem", "Jahrg11Item", "Einführungsphase", "Ctrl+E", H, R::Immer, Fenster, "", 0},
    {"SchuelerDatenItem", "SchuelerKurswahlenItem", "Kurswahlen", "Ctrl+W", H, R::OundK, Fenster, "", 0},
    {"SchuelerDatenItem", "SchuelerWahlUebersItem", "Wahl-Übersicht", "Ctrl+U", H, R::OundK, Fenster, "", 0},
    {"SchuelerDatenItem", "SchuelerSemesterNotenItem", "Semester-Noten", "Ctrl+N", H, R::Immer, Fenster, "", 0},
    {"SchuelerDatenItem", "SchuelerPruefungsfachItem", "Prüfungsfach-Leistungen", "Ctrl+P", H, R::Immer, Fenster, "", 0},
    {"SchuelerDatenItem", "SchuelerAbiturDatenItem", "Abitur-Daten", "Ctrl+A", H, R::Immer, Fenster, "", 0},
    {"SchuelerDatenItem", "N33", "-", "", 0, R::Immer, Keine, "", 0},
    {"SchuelerDatenItem", "AblageItem", "Jahrgangswechsel... (Ablage)", "F3", H, R::Immer, Fenster, "", 0},
    {"SchuelerDatenItem", "RueckgaengerItem", "Jahrgang wechseln...", "", 0, R::Immer, Modal, "", 0},
    {"SchuelerDatenItem", "N2", "-", "", 0, R::Immer, Keine, "", 0},
    {"SchuelerDatenItem", "SchuelerFilterItem", "F&ilter bearbeiten", "Ctrl+I", 0, R::Immer, Modal, "", 0},
    {"SchuelerDatenItem", "N38", "-", "", 0, R::Immer, Keine, "", 0},
    {"SchuelerDatenItem", "KursNotenErfassungItem", "Notenerfassung (im Klassenverband/&kursweise/PGR-weise)", "", 0, R::Immer, Modal, "", 0},
    {"SchuelerDatenItem", "EingliedernItem", "&Eingliedern der Sport- P- Theorie-Noten", "", 0, R::Z10bis15, Modal, "", 0},
    {"SchuelerDatenItem", "N42", "-", "", 0, R::Immer, Keine, "", 0},
    {"SchuelerDatenItem", "automatischPKSetzenItem", "automatisch &Prüfungsfächer setzen", "", H, R::K, Keine, "", 0},
    {"SchuelerDatenItem", "AutomSetTutor", "&automatisches Setzen des Tutors", "", H, R::Immer, Keine, "", 0},
    {"SchuelerDatenItem", "PGRSetzenItem", "", "", 0, R::Immer, Keine, "acPGRSetzen", 0},
    {"SchuelerDatenItem", "N39", "-", "", 0, R::Immer, Keine, "", 0},
    {"SchuelerDatenItem", "LeistungenKlassenverband11Item", "Leistungen im Klassenverband EPh. importieren", "", H, R::Immer, Keine, "", 0},
    {"SchuelerDatenItem", "WahlImportItem", "Wahldaten / Semesternoten importieren", "", H, R::Immer, Keine, "", 0},
    {"SchuelerDatenItem", "BelFaecherImportierenItem", "Belegte Fächer-Informationen importieren", "", H, R::Immer, Keine, "", 0},
    {"SchuelerDatenItem", "CaroImportItem", "Caro-Import", "", H, R::Immer, Keine, "", 0},
    {"SchuelerDatenItem", "N40", "-", "", 0, R::Immer, Keine, "", 0},
    {"SchuelerDatenItem", "LehrerItem", "&Lehrkraft", "Ctrl+L", 0, R::O, Fenster, "", 0},
    {"SchuelerDatenItem", "LehrerSperrenItem", "Lehrkraft-&Sperren", "", 0, R::OundK, Fenster, "", 0},

    {"", "UeberpruefungItem", "&Überprüfen", "", 0, R::O, Menue, "", 0},
    {"UeberpruefungItem", "AbiturItem", "&--Abitur", "", H, R::O, Keine, "", 0},
    {"UeberpruefungItem", "abiturVorbereitungItem", "Abfragen zur Abiturvorbereitung", "", 0, R::Immer, Menue, "", 0},
    {"UeberpruefungItem", "N30", "-", "", 0, R::Immer, Keine, "", 0},
    {"UeberpruefungItem", "P5PlanItem", "&P5-Plan", "", 0, R::OundZ15oder16, Menue, "", 0},
    {"P5PlanItem", "MehrfachpruefungenItem", "", "", 0, R::Immer, Keine, "acMehrfachpruefungen", 0},
    {"P5PlanItem", "PPEditorItemP4", "", "", 0, R::Immer, Keine, "acPPEditor", 0},
    {"P5PlanItem", "PPUeberpruefenItemP4", "", "", 0, R::Immer, Keine, "acPPUeberpruefen", 0},
    {"P5PlanItem", "PPLehrerListeItemP4", "", "", 0, R::Immer, Keine, "acPPLehrerListe", 0},
    {"P5PlanItem", "PPTageslisteDruckenItemP4", "", "", 0, R::Immer, Keine, "acPPTageslisteDrucken", 0},
    {"P5PlanItem", "P5ErgebnisseItem", "", "", 0, R::Immer, Keine, "acP5Ergebnisse", 0},
    {"UeberpruefungItem", "ZusatzpruefungenItem", "&Zusatzprüfungen", "", 0, R::OundZ18bis20, Menue, "", 0},
    {"ZusatzpruefungenItem", "PPEditorItemZusatz", "&Editor öffnen", "", 0, R::Immer, Befehl, "", 0},
    {"ZusatzpruefungenItem", "PPUeberpruefenItemZusatz", "akt. Plan &überprüfen", "", 0, R::Immer, Befehl, "", 0},
    {"ZusatzpruefungenItem", "N41", "-", "", 0, R::Immer, Keine, "", 0},
    {"ZusatzpruefungenItem", "PPLehrerListeItemZusatz", "Lehrkräfte", "", 0, R::Immer, Modal, "", 0},
    {"ZusatzpruefungenItem", "PPTagesListeDruckenItemZusatz", "Tagesliste drucken", "", 0, R::Immer, Modal, "", 0},
    {"ZusatzpruefungenItem", "N43", "-", "", 0, R::Immer, Keine, "", 0},
    {"ZusatzpruefungenItem", "ZusatzErgebnisseItem", "Prüfungsergebnisse von Zusatzprüfungen", "", G, R::Z20, Modal, "", KZ | NEb},
    {"UeberpruefungItem", "N44", "-", "", 0, R::Immer, Keine, "", 0},
    {"UeberpruefungItem", "PGRErstellenItem", "", "", 0, R::Immer, Keine, "acPGRErstellen", 0},
    {"UeberpruefungItem", "PruefungsgruppenItem", "", "", 0, R::Immer, Keine, "acPruefungsgruppen", 0},
    {"UeberpruefungItem", "PruefungsraeumeItem", "", "", 0, R::Immer, Keine, "acPruefungsraeume", 0},
    {"UeberpruefungItem", "N45", "-", "", 0, R::Immer, Keine, "", 0},
    {"UeberpruefungItem", "Niederschrift1PKKonferenzItem", "", "", 0, R::Immer, Keine, "acUeberpruefenNiederschrift1PKKonferenz", 0},
    {"UeberpruefungItem", "ZeugnisVorentwurfItem", "", "", 0, R::Immer, Keine, "acUeberpruefenZeugnisVorentwurf", 0},
    {"UeberpruefungItem", "PFachUebersichtItem", "", "", 0, R::Immer, Keine, "acUeberpruefenPFachUebersicht", 0},
    {"UeberpruefungItem", "N34", "-", "", 0, R::Immer, Keine, "", 0},
    {"UeberpruefungItem", "PKKonferenz2Item", "", "", 0, R::Immer, Keine, "acUeberpruefenPKKonferenz2", 0},
    {"UeberpruefungItem", "Niederschrift2PKKonferenzItem", "", "", 0, R::Immer, Keine, "acUeberpruefenNiederschrift2PKKonferenz", 0},
    {"UeberpruefungItem", "SchuelerMitteilungItem", "", "", 0, R::Immer, Keine, "acUeberpruefenSchuelerMitteilung", 0},
    {"UeberpruefungItem", "WeitereMdlsItem", "", "", 0, R::Immer, Keine, "acUeberpruefenWeitereMdlsItem", 0},
    {"UeberpruefungItem", "MindestpunkteItem", "", "", 0, R::Immer, Keine, "acUeberpruefenMindestpunkteItem", 0},
    {"UeberpruefungItem", "N22", "-", "", 0, R::Immer, Keine, "", 0},
    {"UeberpruefungItem", "PKKonferenz3Item", "", "", 0, R::Immer, Keine, "acUeberpruefenPKKonferenz3", 0},
    {"UeberpruefungItem", "Niederschrift3PKKonferenzItem", "", "", 0, R::Immer, Keine, "acUeberpruefenNiederschrift3PKKonferenz", 0},
    {"UeberpruefungItem", "PGRUebersItem", "", "", 0, R::Immer, Keine, "acPGRUebers", 0},
    {"UeberpruefungItem", "N14", "-", "", 0, R::Immer, Keine, "", 0},
    {"UeberpruefungItem", "DirekteUeberpItem", "Schülerinnen und Schüler nach Bearbeitung überprüfen", "", A, R::DirekteUeberp, Befehl, "", 0},
    {"UeberpruefungItem", "AktZeitpunktVeraendernItem", "akt. Zeitpunkt verändern", "", OW, R::Immer, Fenster, "", 0},
    {"UeberpruefungItem", "berprfungsstandzeigen1", "Überprüfungsstand zeigen", "", L, R::Immer, Befehl, "", 0},
    {"UeberpruefungItem", "N17", "-", "", 0, R::Immer, Keine, "", 0},
    {"UeberpruefungItem", "ValenzenOptimierungItem", "Valenzen-Optimierung", "", 0, R::Immer, Modal, "", 0},

    {"", "AbiturMenuItem", "Abitur", "", 0, R::AbiturMenue, Menue, "", 0},
    {"AbiturMenuItem", "abiturVorbereitungCopyItem", "Abfragen zur Abiturvorbereitung", "", 0, R::Immer, Menue, "", 0},
    {"AbiturMenuItem", "P5PlanItem2", "P5-Plan", "", 0, R::OundZ15oder16, Menue, "", 0},
    {"P5PlanItem2", "Mehrfachprfungen1", "", "", 0, R::Immer, Keine, "acMehrfachpruefungen", 0},
    {"P5PlanItem2", "Editorffnen1", "", "", 0, R::Immer, Keine, "acPPEditor", 0},
    {"P5PlanItem2", "aktPlanberprfen1", "", "", 0, R::Immer, Keine, "acPPUeberpruefen", 0},
    {"P5PlanItem2", "Lehrkrfte1", "", "", 0, R::Immer, Keine, "acPPLehrerListe", 0},
    {"P5PlanItem2", "ageslistedrucken1", "", "", 0, R::Immer, Keine, "acPPTageslisteDrucken", 0},
    {"P5PlanItem2", "P5Prfungsergebnisse1", "", "", 0, R::Immer, Keine, "acP5Ergebnisse", 0},
    {"AbiturMenuItem", "automSetzenderPGR1", "", "", 0, R::Immer, Keine, "acPGRSetzen", 0},
    {"AbiturMenuItem", "PGRErstellenItem2", "", "", 0, R::Immer, Keine, "acPGRErstellen", 0},
    {"AbiturMenuItem", "PruefungsgruppenItem2", "", "", 0, R::Immer, Keine, "acPruefungsgruppen", 0},
    {"AbiturMenuItem", "PruefungsraeumeItem2", "", "", 0, R::Immer, Keine, "acPruefungsraeume", 0},
    {"AbiturMenuItem", "Niederschrift1PKKonferenzItem2", "", "", 0, R::Immer, Keine, "acUeberpruefenNiederschrift1PKKonferenz", 0},
    {"AbiturMenuItem", "ZeugnisVorentwurfItem2", "", "", 0, R::Immer, Keine, "acUeberpruefenZeugnisVorentwurf", 0},
    {"AbiturMenuItem", "PFachUebersichtItem2", "", "", 0, R::Immer, Keine, "acUeberpruefenPFachUebersicht", 0},
    {"AbiturMenuItem", "PKKonferenz2Item2", "", "", 0, R::Immer, Keine, "acUeberpruefenPKKonferenz2", 0},
    {"AbiturMenuItem", "Niederschrift2PKKonferenzItem2", "", "", 0, R::Immer, Keine, "acUeberpruefenNiederschrift2PKKonferenz", 0},
    {"AbiturMenuItem", "SchuelerMitteilungItem2", "", "", 0, R::Immer, Keine, "acUeberpruefenSchuelerMitteilung", 0},
    {"AbiturMenuItem", "WeitereMdlsItem2", "", "", 0, R::Immer, Keine, "acUeberpruefenWeitereMdlsItem", 0},
    {"AbiturMenuItem", "MindestpunkteItem2", "", "", 0, R::Immer, Keine, "acUeberpruefenMindestpunkteItem", 0},
    {"AbiturMenuItem", "PKKonferenz3Item2", "", "", 0, R::Immer, Keine, "acUeberpruefenPKKonferenz3", 0},
    {"AbiturMenuItem", "Niederschrift3PKKonferenzItem2", "", "", 0, R::Immer, Keine, "acUeberpruefenNiederschrift3PKKonferenz", 0},
    {"AbiturMenuItem", "PGRUebersItem2", "", "", 0, R::Immer, Keine, "acPGRUebers", 0},
    {"AbiturMenuItem", "AbiturzeugnisseItem2", "", "", 0, R::Immer, Keine, "acAbiturzeugnisse", 0},
    {"AbiturMenuItem", "UebersichtDurchschnittsnotenItem2", "", "", 0, R::Immer, Keine, "acStatistikUebersichtDurchschnittsnoten", 0},

    {"", "ListenItem", "Be&richte", "", 0, R::O, Menue, "", 0},
    {"ListenItem", "KlassenListeItem", "Klassenliste", "", 0, R::S2oder3, Modal, "", 0},
    {"ListenItem", "SchuelerListeEPhItem", "Listen der Schülerinnen und Schüler (EPhase)", "", 0, R::S2oder3, Modal, "", 0},
    {"ListenItem", "VorkursZeugnis1", "Vorkurs Zeugnis", "", 0, R::Vorkurs, Modal, "", 0},
    {"ListenItem", "LeistgEPhUebersItem", "Leistungsübersicht EPhase", "", 0, R::Zbis10, Modal, "", 0},
    {"ListenItem", "N28", "-", "", 0, R::Immer, Keine, "", 0},
    {"ListenItem", "EPhaseAbgangszeugnisItem", "--- Abgangszeugnis EPhase", "", H, R::Z4bis10, Keine, "", 0},
    {"ListenItem", "EPhaseStudienbuchsItem", "Studienbuch (Zeugnis) und Abgangszeugnis EPhase", "", 0, R::Z4bis10, Fenster, "", 0},
    {"ListenItem", "EPhaseZeugnisItem", "--- Zeugnis EPhase", "", H, R::Z4bis10, Keine, "", 0},
    {"ListenItem", "N7", "-", "", 0, R::Immer, Keine, "", 0},
    {"ListenItem", "SchuelerListeKursweiseItem", "Listen der &Schülerinnen und Schüler (kursweise)", "", 0, R::Zueber5, Modal, "", 0},
    {"ListenItem", "ListePruefungsGruppenweiseItem", "Listen der Schülerinnen und Schüler (&prüfungsgruppenweise)", "", 0, R::Zueber5, Modal, "", 0},
    {"ListenItem", "LeistungsUebersItem", "Leistungsübersicht (Tutorien)", "", 0, R::Zueber5, Modal, "", 0},
    {"ListenItem", "WahlUebersItem", "Wahl-Übersicht", "", 0, R::Immer, Modal, "", 0},
    {"ListenItem", "BelegMatrixItem", "Belegmatrix drucken", "", 0, R::K, Modal, "", 0},
    {"ListenItem", "SchuelerMitteilungenItem", "Mitteilungen", "", 0, R::Immer, Modal, "", 0},
    {"ListenItem", "SchuelerUmwahlenItem", "Umwahlen", "", 0, R::Zueber10, Modal, "", 0},
    {"ListenItem", "QPhaseAbgangszeugnisItem", "--- Abgangszeugnis QPhase", "", H, R::Z11bis15, Keine, "", 0},
    {"ListenItem", "QPhaseStudienbuchItem", "Studienbuch (Zeugnis) und Abgangszeugnis QPhase", "", 0, R::Z11bis15, Fenster, "", 0},
    {"ListenItem", "AbiturzeugnisseItem", "", "", 0, R::Immer, Keine, "acAbiturzeugnisse", 0},
    {"ListenItem", "FHReifeZeugnisItem", "Bescheinigung der Fachhochschulreife", "", G, R::Immer, Modal, "", Alle},
    {"ListenItem", "SemesterzeugnisItem", "Semesterzeugnisse", "", H, R::Z11bis15, Keine, "", 0},
    {"ListenItem", "ZeugnisDatumItem", "--- Zeugnisdatum setzen", "", H, R::Zab18, Keine, "", 0},
    {"ListenItem", "AbgangszeugnisItem", "--- Abgangszeugnisse QPhase", "", H, R::Zueber10, Keine, "", 0},
    {"ListenItem", "ThemenUebersichtItem", "Themen-Übersicht", "", 0, R::Immer, Modal, "", 0},
    {"ListenItem", "StundenplanItem", "Stundenpläne", "", 0, R::Immer, Modal, "", 0},
    {"ListenItem", "BeginUserListsSep", "-", "", 0, R::Immer, Keine, "", 0},
    {"ListenItem", "StandardAbfrageItem", "Standardabfragen", "", 0, R::Immer, Menue, "", 0},
    {"ListenItem", "BenutzerdefinierteAbfrageItem", "benutzerdefinierte Abfragen", "", 0, R::Immer, Menue, "", 0},
    {"ListenItem", "N24", "-", "", 0, R::Immer, Keine, "", 0},
    {"ListenItem", "Abfragenbearbeiten1", "Abfragen bearbeiten", "", 0, R::Immer, Menue, "", 0},
    {"Abfragenbearbeiten1", "NeueAbfrageItem", "&neu...", "", 0, R::Immer, Befehl, "", 0},
    {"Abfragenbearbeiten1", "AbfrageLadenItem", "&laden...", "", 0, R::Immer, Befehl, "", 0},
    {"Abfragenbearbeiten1", "N12", "-", "", 0, R::Immer, Keine, "", 0},
    {"Abfragenbearbeiten1", "AbfrageImportierenItem", "&importieren...", "", 0, R::Immer, Befehl, "", 0},
    {"Abfragenbearbeiten1", "AbfragenOrdnerffnenItem", "Ordner für Abfragen öffnen...", "", 0, R::Immer, Befehl, "", 0},
    {"ListenItem", "alteListen1", "alte Listen", "", H, R::Immer, Menue, "", 0},
    {"alteListen1", "Old_neueAbfrageItem", "neue Abfrage", "", 0, R::Immer, Keine, "", 0},
    {"alteListen1", "Old_AbfrageLadenItem", "Abfrage laden", "", 0, R::Immer, Keine, "", 0},

    {"", "Ansicht1", "Ansicht", "", 0, R::Immer, Menue, "", 0},
    {"Ansicht1", "AlleDatenaktualisieren1", "Alle Daten aktualisieren", "F5", 0, R::Immer, Befehl, "", 0},
    {"Ansicht1", "N1", "-", "", H, R::Immer, Keine, "", 0},
    {"Ansicht1", "ZeugnisKonfItem", "", "", 0, R::Z4, Keine, "acZeugnisKonf", 0},
    {"Ansicht1", "VersetzungsKonferenzItem", "", "", 0, R::Z9, Keine, "acVersetzungsKonferenz", 0},
    {"Ansicht1", "N26", "-", "", 0, R::Immer, Keine, "", 0},
    {"Ansicht1", "Unterkurserot1", "", "", 0, R::Immer, Keine, "acPersonenUnterkurseRot", 0},
    {"Ansicht1", "Blockverteilunggelb1", "", "", 0, R::Immer, Keine, "acPersonenBlockverteilungGelb", 0},
    {"Ansicht1", "Personenbersichteinfrben1", "", "", 0, R::Immer, Keine, "acPersonenUebersichteinfaerben", 0},
    {"Ansicht1", "Farbeinstellungen1", "", "", 0, R::Immer, Keine, "acFarbeinstellungen", 0},
    {"Ansicht1", "N27", "-", "", H, R::Immer, Keine, "", 0},
    {"Ansicht1", "FensterMechanismusDockingItem", "Fensterdocking aktivieren", "Shift+Ctrl+F10", H | A, R::Docking, Befehl, "", 0},
    {"Ansicht1", "Fenster1", "Fenster", "", 0, R::Immer, Menue, "", 0},
    {"Fenster1", "Speichern1", "Speichern", "", 0, R::Immer, Befehl, "", 0},
    {"Fenster1", "Laden1", "Laden", "", 0, R::Immer, Befehl, "", 0},
    {"Ansicht1", "FensterHilfeItem", "Hilfe", "", 0, R::Immer, Befehl, "", 0},

    {"", "StatistikItem", "S&tatistik", "", 0, R::O, Menue, "", 0},
    {"StatistikItem", "bestandenItem", "&bestanden-Übersicht", "", G | L, R::OundZ21, Bericht, "", Alle},
    {"StatistikItem", "NichtBestandenItem", "&nicht bestanden-Übersicht", "", G | L, R::OundZ21, Bericht, "", NEb | NEt},
    {"StatistikItem", "UebersichtDurchschnittsnotenItem", "", "", 0, R::Immer, Keine, "acStatistikUebersichtDurchschnittsnoten", 0},
    {"StatistikItem", "N19", "-", "", 0, R::Immer, Keine, "", 0},
    {"StatistikItem", "KlausurNotenImportierenItem", "Klausurnoten importieren", "", L, R::Immer, Modal, "", 0},
    {"StatistikItem", "miExportNachQVZStabil", "Export nach qvz-Stabil", "", L, R::Immer, Modal, "", 0},

    {"", "Extras1", "Extras", "", 0, R::Immer, Menue, "", 0},
    {"Extras1", "OptionenItem", "&Optionen", "", 0, R::Immer, Menue, "", 0},
    {"OptionenItem", "AllgEinstellungenItem", "allgemeine &Einstellungen", "", 0, R::Immer, Befehl, "", 0},
    {"OptionenItem", "JahrgEinstellungenItem", "&Jahrgangs-Einstellungen", "", 0, R::O, Befehl, "", 0},
    {"OptionenItem", "MySQLEinstellungenItem", "MySQL-Einstellungen", "", 0, R::Immer, Modal, "", 0},
    {"Extras1", "Benutzerverwaltung1", "Rechte bearbeiten", "", 0, R::Immer, Befehl, "", 0},
    {"Extras1", "Netzwerkverzecihniseinrichten1", "Netzwerkverzeichnis &einrichten", "", H, R::Immer, Keine, "", 0},
    {"Extras1", "Netzwerkverzeichnissetzen1", "Netzwerkverzeichnis &setzen", "", H, R::Immer, Keine, "", 0},
    {"Extras1", "ResetNetworkDir", "Netzwerkverzeichnis &zurücksetzen", "", H, R::Immer, Keine, "", 0},
    {"Extras1", "OpenDataDir", "&Datenverzeichnis anzeigen", "", H, R::Immer, Keine, "", 0},
    {"Extras1", "SonderanpassungenItem", "&Sonderanpassungen", "", H, R::O, Keine, "", 0},
    {"Extras1", "N15", "-", "", 0, R::Immer, Keine, "", 0},
    {"Extras1", "Jahrganganonymisieren1", "Jahrgang anonymisieren", "", 0, R::Immer, Modal, "", 0},
    {"Extras1", "LogOff1", "Log Off", "Shift+Ctrl+L", H, R::Immer, Keine, "", 0},
    {"Extras1", "AktuellenFensterNamenAnzeigen", "Aktuellen Fenster-, Reiternamen anzeigen", "Shift+Ctrl+F11", H, R::Immer, Befehl, "", 0},
    {"Extras1", "AktuellesFensterinsRechtesystembernehmen1", "Aktuelles Fenster ins Rechtesystem übernehmen", "Shift+Ctrl+F12", H, R::Immer, Befehl, "", 0},

    {"", "HilfeItem", "&?", "", 0, R::Immer, Menue, "", 0},
    {"HilfeItem", "HilfeInhaltItem", "&Inhalt", "F1", 0, R::Immer, Befehl, "", 0},
    {"HilfeItem", "HilfeEPhaseItem", "&Einführungsphase", "", 0, R::Immer, Befehl, "", 0},
    {"HilfeItem", "HilfeKurseItem", "&Kursplanung", "", 0, R::Immer, Befehl, "", 0},
    {"HilfeItem", "FastReport4Hilfe", "Fast&Report 4 Hilfe", "", H, R::Immer, Keine, "", 0},
    {"HilfeItem", "N16", "-", "", 0, R::Immer, Keine, "", 0},
    {"HilfeItem", "btnPeltoWebsite", "pelto", "", 0, R::Immer, Befehl, "", 0},
    {"HilfeItem", "WebsiteItem", "&Schulverwaltung auf dem Quoris", "", 0, R::Immer, Befehl, "", 0},
    {"HilfeItem", "ForumItem", "&Forum Sevrano9", "", 0, R::Immer, Befehl, "", 0},
    {"HilfeItem", "ListenpoolItem", "&Listenpool", "", 0, R::Immer, Befehl, "", 0},
    {"HilfeItem", "Updates1", "Auf Updates prüfen...", "", 0, R::Immer, Befehl, "", 0},
    {"HilfeItem", "Fehlermelden1", "Fehler melden...", "", 0, R::Immer, Befehl, "", 0},
    {"HilfeItem", "Versionshinweiseffnen1", "Versionshinweise öffnen", "", 0, R::Immer, Befehl, "", 0},
    {"HilfeItem", "InfoItem", "I&nfo", "", 0, R::Immer, Modal, "", 0},
};

// list, name, category, caption, flags, rule, kind, guard codes
const std::vector<THauptmenueAktion> kAktionen = {
    {"actionListDefault", "acKolvisAbgleich", "Daten", "KolViS Schülerdatenabgleich", L, R::KolvisAbgleich, Fenster, 0},
    {"actionListDefault", "acPersonenUnterkurseRot", "Personenkartei", "Unterkurse rot", A, R::Kartei, Befehl, 0},
    {"actionListDefault", "acPersonenBlockverteilungGelb", "Personenkartei", "Blockverteilung gelb", A, R::Kartei, Befehl, 0},
    {"actionListDefault", "acPersonenUebersichteinfaerben", "Personenkartei", "Personenübersicht einfärben", A, R::Kartei, Befehl, 0},
    {"actionListDefault", "acFarbeinstellungen", "Einstellungen", "Farbeinstellungen", 0, R::Immer, Befehl, 0},
    {"actionListAbitur", "acMehrfachpruefungen", "P5-Plan", "&Mehrfachprüfungen", 0, R::Immer, Fenster, 0},
    {"actionListAbitur", "acPPEditor", "P5-Plan", "&Editor öffnen", 0, R::Immer, Befehl, 0},
    {"actionListAbitur", "acPPUeberpruefen", "P5-Plan", "akt. Plan über&prüfen", 0, R::Immer, Befehl, 0},
    {"actionListAbitur", "acPPLehrerListe", "P5-Plan", "&Lehrkräfte", 0, R::Immer, Modal, 0},
    {"actionListAbitur", "acPPTageslisteDrucken", "P5-Plan", "&Tagesliste drucken", 0, R::Immer, Modal, 0},
    {"actionListAbitur", "acP5Ergebnisse", "P5-Plan", "P5-Prüfungsergebnisse", G, R::Immer, Modal, KZ | NEb},
    {"actionListAbitur", "acPGRErstellen", "Prüfungsgruppen", "Prüfungsgruppen &erstellen", 0, R::O, Modal, 0},
    {"actionListAbitur", "acPruefungsgruppen", "Prüfungsgruppen", "&Prüfungsgruppen", 0, R::O, Fenster, 0},
    {"actionListAbitur", "acPruefungsraeume", "Prüfungsgruppen", "Prüfungs&räume", 0, R::O, Fenster, 0},
    {"actionListAbitur", "acPGRUebers", "Prüfungsgruppen", "Prüfungsgremien", 0, R::Immer, Modal, 0},
    {"actionListAbitur", "acUeberpruefenNiederschrift1PKKonferenz", "Ueberpruefen", "Niederschrift 1.PK-Konferenz", G, R::Z16, Bericht, KZ},
    {"actionListAbitur", "acUeberpruefenZeugnisVorentwurf", "Ueberpruefen", "Zeugnis&vorentwurf", G, R::Zab16, Modal, Alle},
    {"actionListAbitur", "acUeberpruefenPFachUebersicht", "Ueberpruefen", "Prüfungsfach-Übersicht zur P5-Prüfung", 0, R::Z16, Bericht, 0},
    {"actionListAbitur", "acUeberpruefenPKKonferenz2", "Ueberpruefen", "Abitur-Übersicht für 2.PK-Konferenz", G, R::Z18oder19, Bericht, NEb},
    {"actionListAbitur", "acUeberpruefenNiederschrift2PKKonferenz", "Ueberpruefen", "Niederschrift 2.PK-Konferenz", G, R::Z18oder19, Bericht, NEb},
    {"actionListAbitur", "acUeberpruefenSchuelerMitteilung", "Ueberpruefen", "&Mitteilung (schriftl. Ergebnisse)", G, R::Z19, Modal, NEb},
    {"actionListAbitur", "acUeberpruefenWeitereMdlsItem", "Ueberpruefen", "&weitere mündliche Prüfungen", 0, R::Zab19, Bericht, 0},
    {"actionListAbitur", "acUeberpruefenMindestpunkteItem", "Ueberpruefen", "&Mindestpunktzahlliste", G, R::Z20, Bericht, Alle},
    {"actionListAbitur", "acUeberpruefenPKKonferenz3", "Ueberpruefen", "Abitur-Übersicht für 3.PK-Konferenz", G, R::Zab20, Bericht, NEb | NEt},
    {"actionListAbitur", "acUeberpruefenNiederschrift3PKKonferenz", "Ueberpruefen", "Niederschrift 3.PK-Konferenz", G, R::Z21, Bericht, NEb | NEt},
    {"actionListAbitur", "acAbiturzeugnisse", "Zeugnis", "&Abiturzeugnisse", G, R::Z21, Modal, Alle},
    {"actionListAbitur", "acZeugnisKonf", "Konferenz", "Zeugniskonferenz", OW, R::Immer, Fenster, 0},
    {"actionListAbitur", "acVersetzungsKonferenz", "Konferenz", "Versetzungskonferenz", OW, R::Immer, Fenster, 0},
    {"actionListAbitur", "acStatistikUebersichtDurchschnittsnoten", "Statistik", "&Durchschnittsnoten", L, R::OundZ21, Modal, 0},
    {"actionListAbitur", "acPGRSetzen", "Personen", "autom. Setzen der &PGR", 0, R::Immer, Modal, 0},
};

// Builds the lookup by name for either table; the row type only needs a `name` member. The hash
// stores pointers to the rows, not copies, so the vector must outlive the hash and must never
// change. Both tables meet this because they are constants with static lifetime.
template <typename T>
QHash<QString, const T*> index(const std::vector<T>& rows)
{
    // Every row gets a key, including separators, which therefore have names of their own such as
    // N3 or BeginUserListsSep.
    QHash<QString, const T*> h;
    // Iterating by reference is essential: with a copy, &r would be the address of a loop variable
    // that is gone after each pass. If two rows had the same name, the later one would replace the
    // earlier one here, so names must be unique within a table.
    for (const T& r : rows)
        h.insert(QString::fromLatin1(r.name), &r);
    return h;
}

} // namespace

// Tells what the row is in the menu, as opposed to THauptmenueTabelle::Art, which tells how its
// opener is run. N3 gives Trenner, DateiItem gives Menue, and PGRSetzenItem gives Eintrag. Only
// the row itself is read, not its action, so binding an action cannot turn an entry into a submenu
// or a separator.
TMenueArt THauptmenueEintrag::Art() const
{
    // Compares the text and not the pointers, since equal literals need not share an address. This
    // test comes first, so a row with the caption "-" is a separator whatever kind it carries.
    if (qstrcmp(caption, "-") == 0)
        return TMenueArt::Trenner;
    // Depends on the row's own kind, so a submenu has to be marked in the entry table itself.
    if (art == TMenueAktionsArt::Untermenue)
        return TMenueArt::Menue;
    // Everything else is an entry that can be run, including bound rows with an empty caption and
    // rows of the kind Keine. Whether it really does something depends on its opener.
    return TMenueArt::Eintrag;
}

// Callers rely on the order: THauptmenue looks up the parent of each row while it builds, so a row
// placed before its menu would trip its assertion or, if it is itself a menu, land in the bar. The
// table is filled during static initialisation of this source file, so the initialiser of a static
// object elsewhere must not depend on it.
const std::vector<THauptmenueEintrag>& THauptmenueTabelle::Eintraege() { return kEintraege; }
// An action is no menu entry by itself. It becomes visible only through entry rows that name it,
// and several rows may name the same one: PPEditorItemP4 and Editorffnen1 both use acPPEditor.
const std::vector<THauptmenueAktion>& THauptmenueTabelle::Aktionen() { return kAktionen; }

// Returns null for an unknown name, and also for the name of an action: "acPPEditor" is found by
// Aktion and not here. The pointer leads into the constant table and stays valid while the program
// runs, so callers may keep it.
const THauptmenueEintrag* THauptmenueTabelle::Eintrag(const QString& name)
{
    // Built on the first call and never refreshed, which is enough because the table does not
    // change. The language guarantees that a local static is initialised only once, even if
    // several threads arrive here together.
    static const QHash<QString, const THauptmenueEintrag*> h = index(kEintraege);
    // value() returns a null pointer for a missing key and, unlike the non-const operator[], adds
    // nothing to the hash.
    return h.value(name);
}

// Searches only the action table. The two tables have separate lookups, so their names do not
// compete for the same key, although THauptmenueOeffner keeps openers of entries and actions in
// one common registry.
const THauptmenueAktion* THauptmenueTabelle::Aktion(const QString& name)
{
    // Follows the same pattern as in Eintrag, with its own hash because the row type differs.
    static const QHash<QString, const THauptmenueAktion*> h = index(kAktionen);
    return h.value(name);
}

namespace {

// The one place where an entry is resolved to its action; Caption, Regel, Art, GuardCodes and
// HatFlag all build on it. Null means that the row stands on its own.
const THauptmenueAktion* aktionVon(const THauptmenueEintrag& e)
{
    // An unbound row has an empty string here, not a null pointer, so reading its first character
    // is enough and spares the lookup. A misspelt action name also ends in null: the row then
    // counts as unbound and shows its own, usually empty, caption.
    return *e.aktion ? THauptmenueTabelle::Aktion(QString::fromLatin1(e.aktion)) : nullptr;
}

} // namespace

// The action's caption wins whenever there is one, even over a caption in the row. ZeugnisKonfItem
// has none of its own and appears as "Zeugniskonferenz" from acZeugnisKonf, and entries that share
// an action share its wording too. The result is the fixed text; captions that depend on the
// situation are put in by THauptmenueRegeln::Zustand.
QString THauptmenueTabelle::Caption(const THauptmenueEintrag& e)
{
    // Captions contain umlauts and are decoded as UTF-8, whereas names are plain ASCII and can go
    // through fromLatin1. Decoding a caption as Latin-1 would garble words such as
    // "Prüfungsräume".
    if (const THauptmenueAktion* a = aktionVon(e))
        return QString::fromUtf8(a->caption);
    // A separator returns its "-" from here, so callers that must not show it test for
    // TMenueArt::Trenner first.
    return QString::fromUtf8(e.caption);
}

// Here the row takes precedence, unlike in Caption, Art and GuardCodes. ZeugnisKonfItem carries Z4
// and keeps it although its action says Immer. Niederschrift1PKKonferenzItem carries Immer and so
// takes Z16 from its action. The two rules are never combined.
TMenueRegel THauptmenueTabelle::Regel(const THauptmenueEintrag& e)
{
    // Fetched even when the row has a rule of its own; the result is then simply not used.
    const THauptmenueAktion* a = aktionVon(e);
    // Immer acts as "nothing stated" in a bound row. Such a row therefore cannot lift a stricter
    // rule of its action by writing Immer. The condition groups as (rule is Immer and there is an
    // action) before the "?" is applied.
    return e.regel == TMenueRegel::Immer && a ? a->regel : e.regel;
}

// For a bound row the kind comes from the action alone. Unterkurserot1 has Keine in its row and
// yields Befehl through acPersonenUnterkurseRot, which is how ausfuehren learns which part of the
// opener to use.
TMenueAktionsArt THauptmenueTabelle::Art(const THauptmenueEintrag& e)
{
    const THauptmenueAktion* a = aktionVon(e);
    // The row's own kind is ignored once an action is found, so changing it in a bound row has no
    // effect on how the entry is run.
    return a ? a->art : e.art;
}

// Returns a mask with one bit per accepted error code, to be handed to the guard hook.
// P5ErgebnisseItem has 0 in its row and yields KZ | NEb from acP5Ergebnisse; the second entry for
// the same action, P5Prfungsergebnisse1, yields the same.
std::uint64_t THauptmenueTabelle::GuardCodes(const THauptmenueEintrag& e)
{
    const THauptmenueAktion* a = aktionVon(e);
    // The masks are not joined: codes written in a bound row would be dropped in favour of the
    // action's, even where the action has 0.
    return a ? a->codes : e.codes;
}

// Flags add up, so a row can add to its action's flags but cannot take one away.
// KolViSDatenabgleich1 has no flags and is still logged, because acKolvisAbgleich carries Log.
// Visibility does not go through here: versteckt() reads the row's own flags alone, so Versteckt
// has to stand in the entry row and would do nothing in an action.
bool THauptmenueTabelle::HatFlag(const THauptmenueEintrag& e, THauptmenueEintrag::Flag f)
{
    const THauptmenueAktion* a = aktionVon(e);
    // The row is tested first, so an unbound row is decided by its own flags and the null action
    // is never dereferenced.
    return e.hat(f) || (a && (a->flags & f));
}

} // namespace orvik
