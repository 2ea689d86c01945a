/*
 * Maps enumeration members to their names and back through one KolvisEnumInfo record per type.
 * Each macro use defines the kolvisEnumInfo specialisation for one enumeration; callers pass that
 * record to kolvisEnumFromName or kolvisEnumName. A member's ordinal is its index in the name
 * list, so both lookups depend on the list having the same order as the enum in the header. The
 * German status texts sit in a separate table under the same ordinal rule.
 */
#include "domain/kolvistypes.h"

namespace orvik {

namespace {
QStringList list(std::initializer_list<const char*> names)
{
    QStringList l;
    for (const char* n : names)
        l << QString::fromLatin1(n);
    return l;
}
} // namespace

// The names come in as variadic arguments because their number differs per type. #T turns the type
// into the typeName text. The function-local static is built on the first call; later calls return
// a reference to the same object, which lives until program exit.
#define ORVIK_KOLVIS_ENUM(T, emptyM, defaultM, ...)                                   \
    template <>                                                                        \
    const KolvisEnumInfo& kolvisEnumInfo<T>()                                          \
    {                                                                                  \
        static const KolvisEnumInfo info{#T, list({__VA_ARGS__}), emptyM, defaultM};   \
        return info;                                                                   \
    }

// The two arguments after the type are the empty and the default member, stored as ordinals:
// vaSonstige below becomes 10, not 0. A member added to an enum needs its name at the same
// position here, or the names after it shift by one ordinal.
ORVIK_KOLVIS_ENUM(TGeschlecht, gUnbestimmt, gUnbestimmt,
                  "gUnbestimmt", "gMaennlich", "gWeiblich", "gDivers")
ORVIK_KOLVIS_ENUM(TEmpfehlung, empfKeine, empfKeine,
                  "empfKeine", "empfHauptschule", "empfRealschule", "empfGymnasium", "empfIGS")
ORVIK_KOLVIS_ENUM(TVerantwortlichenArt, vaSonstige, vaSonstige,
                  "vaMutter", "vaVater", "vaGrossmutter", "vaGrossvater", "vaSchwester",
                  "vaBruder", "vaTante", "vaOnkel", "vaVormund", "vaJugendamt", "vaSonstige",
                  "vaPflegeMutter", "vaPflegeVater", "vaStiefMutter", "vaStiefVater",
                  "vaGastMutter", "vaGastVater")
ORVIK_KOLVIS_ENUM(TJahrgangsdatenStatus, jgdsNormal, jgdsNormal,
                  "jgdsNormal", "jgdsVersetzung", "jgdsUeberspringen", "jgdsAufruecken",
                  "jgdsAbgang", "jgdsNichtVersetzung", "jgdsWiederholung", "jgdsZuruecktreten",
                  "jgdsUebergang", "jgdsUeberweisung", "jgdsGruppenwechsel",
                  "jgdsUeberganginnerhalbSchule", "jgdsUeberweisungInnerhalbSchule",
                  "jgdsFortsetzungEingangsstufe", "jgdsFortsetzungSprachlernklasse")
ORVIK_KOLVIS_ENUM(TJGDKlassensprecher, jgkKeineFunktion, jgkKeineFunktion,
                  "jgkKeineFunktion", "jgkKlassensprecher", "jgkStellvertreter")
ORVIK_KOLVIS_ENUM(TJGDSchuelersprecher, jssKeineFunktion, jssKeineFunktion,
                  "jssKeineFunktion", "jssSchuelersprecher", "jssStellvertreter")
ORVIK_KOLVIS_ENUM(TJGDKreisschuelerrat, jskrKeineFunktion, jskrKeineFunktion,
                  "jskrKeineFunktion", "jskrKreisschuelerrat", "jskrStellvertreter")
ORVIK_KOLVIS_ENUM(TJGDStadtschuelerrat, jssrKeineFunktion, jssrKeineFunktion,
                  "jssrKeineFunktion", "jssrStadtschuelerrat", "jssrStellvertreter")
ORVIK_KOLVIS_ENUM(TKursNiveau, knGrundlegend, knGrundlegend,
                  "knGrundlegend", "knErhoeht", "knGKurs", "knEKurs", "knZKurs", "knUnbestimmt")
ORVIK_KOLVIS_ENUM(TBelegungsArt, baPflicht, baPflicht,
                  "baPflicht", "baWahlpflicht", "baWahlfrei", "baAG", "baSchwerpunkt", "baFoerder")
ORVIK_KOLVIS_ENUM(TFremdsprachenTyp, fstNichtZutreffend, fstNichtZutreffend,
                  "fstNichtZutreffend", "fstErste", "fstZweite", "fstDritte",
                  "fstHerkSprUnterricht", "fstSonstige")
ORVIK_KOLVIS_ENUM(TBewertungsArt, baUnbekannt, baUnbekannt,
                  "baKeine", "baWert", "baBefreit", "baUnbekannt")
ORVIK_KOLVIS_ENUM(TKontaktArt, kaTelefon, kaTelefon, "kaTelefon", "kaEMail", "kaBank", "kaFax")
ORVIK_KOLVIS_ENUM(TImportExportArt, ieaImportNoProgress, ieaImportNoProgress,
                  "ieaImportNoProgress", "ieaExportNoProgress", "ieaImportProgress",
                  "ieaExportProgress")

#undef ORVIK_KOLVIS_ENUM

int kolvisEnumFromName(const KolvisEnumInfo& info, const QString& text)
{
    for (int i = 0; i < info.names.size(); ++i)
        if (info.names[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    // Ordinals start at 0, so -1 cannot be mistaken for a member; check for it before casting the
    // result to an enum type.
    return -1;
}

QString kolvisEnumName(const KolvisEnumInfo& info, int value)
{
    return value >= 0 && value < info.names.size() ? info.names[value] : QString();
}

QString jahrgangsdatenStatusText(TJahrgangsdatenStatus status)
{
    static const char* const texts[] = {
        "Normal", "Versetzung", "Überspringen", "Aufrücken", "Abgang", "Nichtversetzung",
        "Wiederholung", "Zurücktreten", "Übergang", "Überweisung", "Wechseln der Gruppe",
        "Übergang innerhalb der Schule", "Überweisung innerhalb der Schule",
        "Fortsetzung der Eingangsstufe", "Fortsetzung der Sprachlernklasse"};
    const int i = static_cast<int>(status);
    // The bound comes from the table itself: with 15 texts, 14 gives the last one and 15 an empty
    // string. The umlauts take two bytes each in UTF-8, hence fromUtf8.
    return i >= 0 && i < int(std::size(texts)) ? QString::fromUtf8(texts[i]) : QString();
}

} // namespace orvik
