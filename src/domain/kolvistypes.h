#pragma once

// Enumerations of the school administration data model and of its exchange
// file, member names in ordinal order (the exchange file writes members by
// name), and the empty date.

#include <QDate>
#include <QString>
#include <QStringList>

namespace orvik {

enum TGeschlecht : int { gUnbestimmt, gMaennlich, gWeiblich, gDivers };

enum TEmpfehlung : int { empfKeine, empfHauptschule, empfRealschule, empfGymnasium, empfIGS };

enum TVerantwortlichenArt : int {
    vaMutter, vaVater, vaGrossmutter, vaGrossvater, vaSchwester, vaBruder, vaTante, vaOnkel,
    vaVormund, vaJugendamt, vaSonstige, vaPflegeMutter, vaPflegeVater, vaStiefMutter,
    vaStiefVater, vaGastMutter, vaGastVater
};

enum TJahrgangsdatenStatus : int {
    jgdsNormal, jgdsVersetzung, jgdsUeberspringen, jgdsAufruecken, jgdsAbgang,
    jgdsNichtVersetzung, jgdsWiederholung, jgdsZuruecktreten, jgdsUebergang, jgdsUeberweisung,
    jgdsGruppenwechsel, jgdsUeberganginnerhalbSchule, jgdsUeberweisungInnerhalbSchule,
    jgdsFortsetzungEingangsstufe, jgdsFortsetzungSprachlernklasse
};

enum TJGDKlassensprecher : int { jgkKeineFunktion, jgkKlassensprecher, jgkStellvertreter };
enum TJGDSchuelersprecher : int { jssKeineFunktion, jssSchuelersprecher, jssStellvertreter };
enum TJGDKreisschuelerrat : int { jskrKeineFunktion, jskrKreisschuelerrat, jskrStellvertreter };
enum TJGDStadtschuelerrat : int { jssrKeineFunktion, jssrStadtschuelerrat, jssrStellvertreter };

enum TKursNiveau : int { knGrundlegend, knErhoeht, knGKurs, knEKurs, knZKurs, knUnbestimmt };

enum TBelegungsArt : int { baPflicht, baWahlpflicht, baWahlfrei, baAG, baSchwerpunkt, baFoerder };

enum TFremdsprachenTyp : int {
    fstNichtZutreffend, fstErste, fstZweite, fstDritte, fstHerkSprUnterricht, fstSonstige
};

enum TBewertungsArt : int { baKeine, baWert, baBefreit, baUnbekannt };

enum TKontaktArt : int { kaTelefon, kaEMail, kaBank, kaFax };

enum TImportExportArt : int {
    ieaImportNoProgress, ieaExportNoProgress, ieaImportProgress, ieaExportProgress
};

// Names, empty member and default member of one enumeration type.
struct KolvisEnumInfo
{
    const char* typeName;           // "TGeschlecht"
    QStringList names;              // member names, ordinal 0 first
    int emptyMember;                // not written unless required
    int defaultMember;              // read when the element is missing
};

template <typename E>
const KolvisEnumInfo& kolvisEnumInfo();
template <> const KolvisEnumInfo& kolvisEnumInfo<TGeschlecht>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TEmpfehlung>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TVerantwortlichenArt>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TJahrgangsdatenStatus>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TJGDKlassensprecher>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TJGDSchuelersprecher>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TJGDKreisschuelerrat>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TJGDStadtschuelerrat>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TKursNiveau>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TBelegungsArt>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TFremdsprachenTyp>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TBewertungsArt>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TKontaktArt>();
template <> const KolvisEnumInfo& kolvisEnumInfo<TImportExportArt>();

// The member whose name equals the text without regard to case; -1 when none.
int kolvisEnumFromName(const KolvisEnumInfo& info, const QString& text);
// The member's name; "" outside the range.
QString kolvisEnumName(const KolvisEnumInfo& info, int value);

// German display text of a year-data status ("Normal", "Versetzung", ...).
QString jahrgangsdatenStatusText(TJahrgangsdatenStatus status);

// The date that is not set: value 0 of the date scale, 30 December 1899.
inline QDate emptyDate() { return QDate(1899, 12, 30); }

} // namespace orvik
