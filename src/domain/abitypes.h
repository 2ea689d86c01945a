#pragma once

// Shared vocabulary of the school domain: enumerations, their set types and
// German texts, fixed category sets, the subject-category tables per
// regulation and school kind, and small conversions.
// Texts are UTF-8 (QString::fromUtf8).

#include "domain/enumset.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace orvik {

class TFieldSource;

// ---- Enumerations (ordinals are stored in the database) -------------------

enum TJahrgangsstufe : int { jgsEPh, jgsQPh1, jgsQPh2, jgsAbi };
constexpr int TJahrgangsstufeCount = 4;

enum FachKategorien : int {
    fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkLatein, fkGriechisch,
    fkHebraeisch, fkSonstFremdsprache, fkKunst, fkMusik, fkDarstellSpiel,
    fkPolitik, fkGeschichte, fkErdkunde, fkRechtskunde, fkPhilosophie,
    fkPaedagogik, fkPsychologie, fkWirtschaftslehre, fkBetriebsVWL,
    fkKathReligion, fkEvReligion, fkWerteNormen, fkMathematik, fkPhysik,
    fkChemie, fkBiologie, fkInformatik, fkAgrartechnik, fkErnaehrungslehre,
    fkTechnik, fkRechnungswesen, fkErnaehrungChemie, fkSport, fkSeminar, fkIslam
};
constexpr int FachKategorienCount = 36;

enum TAbiColors : int { aclUnimportant, aclP12, aclP3, aclP4, aclP5, aclPErsatz };
constexpr int TAbiColorsCount = 6;

enum TAbiColorKind : int { ackVG, ackHG };
constexpr int TAbiColorKindCount = 2;

enum SprachTypen : int { spWahl, spWahlpflicht, spPflicht };
constexpr int SprachTypenCount = 3;

enum mdlPruefungsArten : int { mpaKeine, mpaAngesetzt, mpaFreiwillig };
constexpr int mdlPruefungsArtenCount = 3;

enum LatinumArten : int { lakein, laklein, lanormal, lagross };
constexpr int LatinumArtenCount = 4;

enum AbiBedingungen : int { abLK25Punkte, abPK25Punkte, ab100Punkte };
constexpr int AbiBedingungenCount = 3;

// 0..5 serve regulation 2002, 6..11 the later ones
enum PKennungen : int {
    PLK1, PLK2, PP3, PP4, PP4Ersatz, PGK,
    pkP1, pkP2, pkP3, pkP4, pkP5, pkPErsatz, pkOhne
};
constexpr int PKennungenCount = 13;

enum KursTypen : int { ktLK, ktP3, ktP4, ktGK, ktENiv, ktGNiv3, ktGNiv2 };
constexpr int KursTypenCount = 7;

enum OptModi : int { omErsteLeiste, omZweiteLeiste, omBeideLeisten };
constexpr int OptModiCount = 3;

enum OptGruppen : int { ogLK, ogGK, ogKeine };
constexpr int OptGruppenCount = 3;

enum OptJahrg : int { oj11, oj12, oj13 };
constexpr int OptJahrgCount = 3;

enum KursArten : int { kaNormal, kaProjekt, kaFachpraxis };
constexpr int KursArtenCount = 3;

enum WahlFunktionen : int {
    wfNormal, wfStill, wfHuckePack, wfSportTheorie, wfWahlfach, wfWahlpflichtfach
};
constexpr int WahlFunktionenCount = 6;

enum CheckStaende : int { csPositiv, csNegativ, csUnbekannt };
constexpr int CheckStaendeCount = 3;

enum BelBeruecksichtigungen : int { belIgnorieren, belSeparat, belAusElf };
constexpr int BelBeruecksichtigungenCount = 3;

enum ZeitPunkte : int {
    zpJahrgAng, zpVorkurse, zp11Wahlen, zp11Kurse, zp111, zpZeugnKonf,
    zpWahlen, zpKurse, zpKursverteilungFertig, zp112, zpVersKonf, zpSem1,
    zp13erKurse, zpSem2, zpSem3, zpSem4, zpZulassung, zpP4Noten,
    zpKlausurNoten, zpAngesetzteP, zpFreiwilligeP, zpAbgeschlossen
};
constexpr int ZeitPunkteCount = 22;

enum AktSemester : int {
    asVorkurs, asVorbereitung, as111, as112, as121, as122, as131, as132
};
constexpr int AktSemesterCount = 8;

enum Verwendungen : int {
    vwNichtBewertbar, vwNichtAnrechenbar, vwPolyvalent, vwKompetenz, vwRegulaer
};
constexpr int VerwendungenCount = 5;

enum SchulArten : int {
    saGymnasium, saFGAgrar, saFGHauswirtschaft, saFGWirtschaft, saFGTechnik,
    saIGS, saKGS_SZ, saKGS_JG, saAbendGymnasium, saKolleg
};
constexpr int SchulArtenCount = 10;

enum PPlanTypen : int { ptP4, ptZusatz };
constexpr int PPlanTypenCount = 2;

enum FehlerCodes : int {
    fcSonstiges, fcFalscheDaten, fc11BelegungNichtErfuellt, fcKeineZulassung,
    fcAbiBedNichtErfuellbar, fcAbiBedNichtErfuellt, fcVorkursBelegungNichtErfuellt
};
constexpr int FehlerCodesCount = 7;

enum AbiBloecke : int { abBlock1, abBlock2, abBlock3 };
constexpr int AbiBloeckeCount = 3;

enum VorschlaegeVersKonferenz : int { vvKein, vvNormal, vvKernFachMitKernFach };
constexpr int VorschlaegeVersKonferenzCount = 3;

enum TSchwerpunkt : int {
    swpOhne, swpSprachlich, swpMusischKuenstlerisch, swpGesellschaftlich,
    swpNaturwissenschaftlich, swpSportlich
};
constexpr int TSchwerpunktCount = 6;

enum TFHREinbringung : int { ebKeine, ebGesamt, ebZusaetzlich };
constexpr int TFHREinbringungCount = 3;

enum TFHRStatus : int { fhrUnbekannt, fhrBestanden, fhrNichtBestanden };
constexpr int TFHRStatusCount = 3;

enum GeltendeVOGO : int {
    VOGO2002, VOGO2005, VOGO2007, VOGO2008, VOGO2012, VOGO2014, VOGO2016
};
constexpr int GeltendeVOGOCount = 7;

// Half-years of the qualification phase, 1..4 (stored as bits 1..4).
using Semester = int;
constexpr Semester SemesterMin = 1;
constexpr Semester SemesterMax = 4;

// ---- Set types -------------------------------------------------------------

using FachKategorienSet = EnumSet<FachKategorien>;
using AbiBedingungenSet = EnumSet<AbiBedingungen>;
using PKennungenSet = EnumSet<PKennungen>;
using SemesterSet = EnumSet<Semester>;
using KursTypenSet = EnumSet<KursTypen>;
using OptGruppenSet = EnumSet<OptGruppen>;
using OptJahrgSet = EnumSet<OptJahrg>;
using KursArtenSet = EnumSet<KursArten>;
using WahlFunktionenSet = EnumSet<WahlFunktionen>;
using CheckStaendeSet = EnumSet<CheckStaende>;
using AktSemesterSet = EnumSet<AktSemester>;
using FehlerCodesSet = EnumSet<FehlerCodes>;
using AbiBloeckeSet = EnumSet<AbiBloecke>;
using TSchwerpunktSet = EnumSet<TSchwerpunkt>;

constexpr SemesterSet AlleSemester = SemesterSet::range(1, 4);

// ---- Member texts (UTF-8, in member order) ---------------------------------

template <std::size_t N>
using TextArray = std::array<const char*, N>;

// One entry of a text array as a QString.
inline QString abiText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

constexpr TextArray<TJahrgangsstufeCount> JahrgangsstufeText = {"EPh", "QPh1", "QPh2", "Abi"};

constexpr TextArray<FachKategorienCount> FachKategorienText = {
    "Deutsch", "Englisch", "Französisch", "Spanisch", "Latein", "Griechisch",
    "Hebräisch", "sonstige Fremdsprache", "Kunst", "Musik", "Darstellendes Spiel",
    "Politik", "Geschichte", "Erdkunde", "Rechtskunde", "Philosophie", "Pädagogik",
    "Psychologie", "Wirtschaftslehre", "Betriebs- und Volkswirtschaftslehre",
    "kath. Religion", "ev. Religion", "Werte und Normen", "Mathematik", "Physik",
    "Chemie", "Biologie", "Informatik", "Agrartechnik", "Ernährungslehre", "Technik",
    "Rechnungswesen", "Ernährungslehre mit Chemie", "Sport", "Seminarfach", "Islam"};

constexpr TextArray<SprachTypenCount> SprachTypenText = {
    "Wahlsprache", "Wahlpflichtsprache", "Pflichtfremdsprache"};

constexpr TextArray<mdlPruefungsArtenCount> mdlPruefungsArtenText = {"keine", "angesetzt", "freiwillig"};
constexpr TextArray<mdlPruefungsArtenCount> mdlPruefungsArtenKurzText = {"-", "A", "F"};

constexpr TextArray<LatinumArtenCount> LatinumArtenText = {
    "kein Latinum", "Kleines Latinum", "Latinum", "Großes Latinum"};

constexpr TextArray<PKennungenCount> PKennungenKurzText = {
    "LK1", "LK2", "P3", "P4", "P4E", "PGK", "P1", "P2", "P3", "P4", "P5", "PE", "--"};
constexpr TextArray<PKennungenCount> PKennungenText = {
    "1. Leistungsfach", "2. Leistungsfach", "3. Prüfungsfach", "4. Prüfungsfach",
    "Ersatz für 4. Prüfungsfach", "Grundkurs", "1. Prüfungsfach", "2. Prüfungsfach",
    "3. Prüfungsfach", "4. Prüfungsfach", "5. Prüfungsfach", "Prüfungsersatzfach", "keins"};

// first form
constexpr TextArray<KursTypenCount> KursTypenKurzText = {"LK", "P3", "P4", "GK", "eN", "g3/4", "g2"};
constexpr TextArray<KursTypenCount> KursTypenText = {
    "Leistungskurs", "P3-Kurs", "P4-Kurs", "Grundkurs", "e-Niv.-Kurs",
    "g-Niv. 3/4Std.", "g-Niv. 2Std."};
// second form
constexpr TextArray<KursTypenCount> KursTypenKurzText2 = {"LK", "P3", "P4", "GK", "eN", "g4", "g2"};
constexpr TextArray<KursTypenCount> KursTypenText2 = {
    "Leistungskurs", "P3-Kurs", "P4-Kurs", "Grundkurs", "e-Niv.-Kurs",
    "g-Niv. 4Std.", "g-Niv. 2Std."};

constexpr TextArray<OptGruppenCount> OptGruppenText = {
    "e-Niveau-Kurse", "g-Niveau-Kurse", "keine Gruppe"};

constexpr TextArray<KursArtenCount> KursArtenText = {"normal", "Projektkurs", "Fachpraxiskurs"};
constexpr TextArray<KursArtenCount> KursArtenKurzText = {"", "PJ", "FP"};

constexpr TextArray<WahlFunktionenCount> WahlFunktionenText = {
    "normal", "still", "Hucke-Pack", "Sport-Theorie", "Wahlfach", "Wahlpflichtfach"};

constexpr TextArray<VerwendungenCount> VerwendungenText = {
    "keine Bewertung", "keine Anrechnung", "polyvalent", "Kompetenz", "regulär"};

constexpr TextArray<SchulArtenCount> SchulArtenText = {
    "gymnasiale Zedozerud", "Fachgymnasium Agrarwirtschaft",
    "Fachgymnasium Ernährung und Hauswirtschaft", "Fachgymnasium Wirtschaft",
    "Fachgymnasium Technik", "Integrierte Gesamtschule",
    "Kooperative Gesamtschule nach Schulzweigen",
    "Kooperative Gesamtschule nach Schuljahrgängen", "Abendgymnasium", "Kolleg"};

constexpr TextArray<FehlerCodesCount> FehlerCodesText = {
    "sonstiges", "falsche Daten", "Belegungsverpflichtungen (11) nicht erfüllt",
    "keine Zulassung", "Abi-Bed. nicht erfüllbar", "Abi-Bed. nicht erfüllt",
    "Belegungsverpflichtungen Vorkurs nicht erfüllt"};

constexpr TextArray<6> WochentagText = {
    "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};

// kinds of E-phase certificate entries
constexpr TextArray<3> Zeugnis11KategorienText = {"Standard", "als Fach", "als Kurs"};

constexpr TextArray<TSchwerpunktCount> TSchwerpunktText = {
    "ohne", "sprachlich", "musisch-künstlerisch", "gesellschaftlich",
    "mathematisch-naturwissenschaftlicher", "sportlich"};
constexpr TextArray<TSchwerpunktCount> TSchwerpunktAdjText = {
    "ohne", "sprachlichen", "musisch-künstlerischen", "gesellschaftlichen",
    "mathematisch-naturwissenschaftlichen", "sportlichen"};

constexpr TextArray<TFHREinbringungCount> TFHREinbringungText = {"keine", "Gesamt", "Zusätzlich"};
constexpr TextArray<TFHRStatusCount> TFHRStatusText = {"--", "Bestanden", "Nicht bestanden"};

// Regulation names by GeltendeVOGO; the second list for evening grammar
// schools and colleges ("VO-AK2018" stands at the index of VOGO2016).
constexpr TextArray<GeltendeVOGOCount> VOGONamen = {
    "VOGO2002", "VOGO2005", "VOGO2007", "VOGO2008", "VOGO2012", "VOGO2014", "VOGO2016"};
constexpr TextArray<GeltendeVOGOCount> VOAKNamen = {
    "VO-AK2002", "VO-AK2005", "VO-AK2007", "VO-AK2008", "VO-AK2012", "VO-AK2014", "VO-AK2018"};

// ---- Fixed category sets ---------------------------------------------------

constexpr FachKategorienSet KatFremdsprachen = FachKategorienSet::range(fkEnglisch, fkSonstFremdsprache);
constexpr FachKategorienSet KatKernfaecher =
    FachKategorienSet{fkDeutsch, fkMathematik} | KatFremdsprachen;
constexpr FachKategorienSet KatNaturwissenschaften = {fkPhysik, fkChemie, fkBiologie};
constexpr FachKategorienSet KatReligion = {fkKathReligion, fkEvReligion};
constexpr FachKategorienSet KatProfilfaecher = {
    fkWirtschaftslehre, fkBetriebsVWL, fkAgrartechnik, fkErnaehrungslehre, fkTechnik, fkRechnungswesen};
constexpr FachKategorienSet KatGeschichteErdkunde = {fkGeschichte, fkErdkunde};
constexpr FachKategorienSet KatPolitikGeschichte = {fkPolitik, fkGeschichte};

constexpr std::array<FachKategorienSet, 8> KatDNotenGruppen = {
    FachKategorienSet{fkRechtskunde, fkPhilosophie, fkPaedagogik, fkPsychologie},
    FachKategorienSet{fkRechtskunde, fkPaedagogik, fkPsychologie},
    FachKategorienSet{fkRechtskunde, fkPaedagogik, fkPsychologie},
    FachKategorienSet{fkRechtskunde, fkPaedagogik, fkPsychologie},
    FachKategorienSet{fkErdkunde, fkRechtskunde, fkPhilosophie, fkPaedagogik, fkPsychologie},
    FachKategorienSet{fkErdkunde, fkRechtskunde, fkPaedagogik, fkPsychologie},
    FachKategorienSet{fkErdkunde, fkRechtskunde, fkPaedagogik, fkPsychologie},
    FachKategorienSet{fkErdkunde, fkRechtskunde, fkPaedagogik, fkPsychologie}};

// ---- Other constants -------------------------------------------------------

constexpr AbiBedingungenSet AbiBedAlle = {abLK25Punkte, abPK25Punkte, ab100Punkte};

// Block-I course counts per course-count group (see VOAKIndex).
constexpr std::array<int, 3> MinKurseBlock1 = {32, 22, 28};
constexpr std::array<int, 3> MaxKurseBlock1 = {36, 24, 32};

// Default colours as 0xRRGGBB; AbiFarbeStandard means the control's default.
constexpr std::int32_t AbiFarbeStandard = -1;
constexpr std::array<std::array<std::int32_t, TAbiColorKindCount>, TAbiColorsCount> AbiStandardFarben = {{
    {{0x808080, AbiFarbeStandard}}, // aclUnimportant: gray / default
    {{0x000000, 0xFF00FF}},         // aclP12: black / fuchsia
    {{0xFFFFFF, 0x800080}},         // aclP3: white / purple
    {{0xFFFFFF, 0x008000}},         // aclP4: white / green
    {{0xFFFFFF, 0x0000FF}},         // aclP5: white / blue
    {{0x000000, 0xA6CAF0}},         // aclPErsatz: black / sky blue
}};

// Separates the lines of collected rule notes.
constexpr char InfoZeilenTrenner = '\r';

// Built-in keys whose rows may not be deleted.
constexpr TextArray<8> FesteNationen = {"DE", "TK", "RU", "SE", "SA", "SF", "VI", "PO"};
constexpr TextArray<6> FesteReligionen = {"RK", "EV", "IS", "SO", "OH", "OA"};

// ---- Subject-category tables per regulation and school kind ----------------

// The four tables of one regulation class, indexed by SchulArten.
struct TKategorieTabellen
{
    std::array<FachKategorienSet, SchulArtenCount> ENivErlaubt; // KatENivErlaubt
    std::array<FachKategorienSet, SchulArtenCount> ENivNie;     // KatENivNie
    std::array<FachKategorienSet, SchulArtenCount> GNivErlaubt; // KatGNivErlaubt
    std::array<FachKategorienSet, SchulArtenCount> GNivNie;     // KatGNivNie
};

// Tables of a regulation (VOGO2014 shares those of VOGO2012).
const TKategorieTabellen& KategorieTabellen(GeltendeVOGO vogo);
FachKategorienSet KatENivErlaubt(GeltendeVOGO vogo, SchulArten schulart);
FachKategorienSet KatENivNie(GeltendeVOGO vogo, SchulArten schulart);
FachKategorienSet KatGNivErlaubt(GeltendeVOGO vogo, SchulArten schulart);
FachKategorienSet KatGNivNie(GeltendeVOGO vogo, SchulArten schulart);
// categories that count as taken without an E-phase course
FachKategorienSet KatOhneEPhBelegung(SchulArten schulart);

// ---- Conversions -----------------------------------------------------------

// "VO-AK…" name for evening grammar schools and colleges, else "VOGO…".
QString VOGOBezeichnung(GeltendeVOGO vogo, SchulArten schulart);
// Index whose "VOGO…" or "VO-AK…" name equals the text exactly; VOGO2016 otherwise.
GeltendeVOGO GeltendeVOGOVonName(const QString& name);
// Regulation of the pupil row (fields "SchuelerNr", "VOGO"); throws Exception.
GeltendeVOGO GeltendeVOGOVonSchueler(const TFieldSource& schueler);
// Course-count group: saAbendGymnasium 1, saKolleg 2, else 0.
int VOAKIndex(SchulArten schulart);
// School year of the E-phase (11, or "DauerBildungsgang" - 2); throws Exception.
int EPhJahrgangsstufe(const TFieldSource& schueler);

int AbiBedingungenToInt(AbiBedingungenSet s);
int AbiBloeckeToInt(AbiBloeckeSet s);
AbiBedingungenSet IntToAbiBedingungen(int value);
AbiBloeckeSet IntToAbiBloecke(int value);

// Digit as a German word; any other character gives `bisher` back.
QString ZifferAlsWort(QChar ziffer, const QString& bisher = QString());
// 0..9 as a German word; any other number gives `bisher` back.
QString ZahlAlsWort(int zahl, const QString& bisher = QString());
// Last two digits of a year (2016 -> 16).
int ZweistelligesJahr(int jahr);

// "E  1", "Q1 2", "Q2 3", ...
QString SemesterBezeichnung(int jahrgangsstufe, int nummer);
// Sort keys of a course.
QString SemesterKennungLang(bool istEPh, int kursart, const QString& aufgabenfeld,
                            bool istLK, const QString& fach, int zeugnisPos);
QString SemesterKennung(const QString& aufgabenfeld, int zeugnisPos, const QString& fach, bool istLK);
QString SemesterKennungKurz(const QString& aufgabenfeld, int zeugnisPos, const QString& fach);
// Compares "0" + kennung with characters 2..7 of text: -1, 0 or 1.
int VergleicheKennung(const QString& kennung, const QString& text);
// Entries von..bis (1-based) joined with ", ", empty entries as the
// placeholder; empty when every entry in the range is empty.
QString ListeMitKomma(int von, int bis, const QString& platzhalter, const QStringList& eintraege);
// "PO" -> "POWI"
QString FachKuerzelNormieren(const QString& kuerzel);
bool IstFesteNation(const QString& schluessel);
bool IstFesteReligion(const QString& schluessel);

} // namespace orvik
