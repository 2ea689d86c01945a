/*
 * Supplies report templates with callable functions and named constants. Register hands the engine
 * one closure per entry of Declarations(); each forwards its arguments to CallMethod, which picks
 * a code table, the current TReportEnvironment or TGlobalDM by name. The constants come from
 * AbiConsts(). A function thus lives in two places, its declaration and its branch in CallMethod,
 * and both must use the same name.
 */
#include "functions.h"

#include "data/globaldm.h"
#include "domain/abiconsts.h"
#include "platform/reports/report.h"
#include "reports/reportenvironment.h"

namespace orvik {

const QString TFunctions::CatDekodierungen = QStringLiteral("Sv9-Dekodierungen");
const QString TFunctions::CatKonfiguration = QStringLiteral("Sv9-Konfiguration");
const QString TFunctions::CatLayoutPfad = QStringLiteral("Sv9-Layout Pfad");

// The position in each of these tables is the code, so inserting or reordering entries changes
// what a code prints. Here 2 and 8 both give "P3", 3 and 9 both give "P4", and 12 gives "--".
const QStringList TFunctions::PKTexte{"LK1", "LK2", "P3", "P4", "P4E", "PGK", "P1", "P2", "P3", "P4", "P5", "PE", "--"};
const QStringList TFunctions::KATexte{"normal", "Projektkurs", "Fachpraxiskurs"};
const QStringList TFunctions::WFTexte{"normal", "still", "Hucke-Pack", "Sport-Theorie", "Wahlfach", "Wahlpflichtfach",
                                      "keine Bewertung", "keine Anrechnung", "polyvalent", "Kompetenz", "regulär"};
const QStringList TFunctions::SPTexte{"Wahlsprache", "Wahlpflichtsprache", "Pflichtfremdsprache"};
const QStringList TFunctions::LATexte{"kein Latinum", "Kleines Latinum", "Latinum", "Großes Latinum"};
const QStringList TFunctions::MPATexte{"keine", "angesetzt", "freiwillig"};
const QStringList TFunctions::SWPTexte{"ohne", "sprachlich", "musisch-künstlerisch", "gesellschaftlich",
                                       "mathematisch-naturwissenschaftlicher", "sportlich"};
// Indexed by the number GetSchulart() yields in CallMethod: 5 is "Integrierte Gesamtschule", 10 is
// "sonstiges", and 11 would print an empty string.
const QStringList TFunctions::SchulformTexte{
    "gymnasiale Zedozerud", "Fachgymnasium Agrarwirtschaft", "Fachgymnasium Ernährung und Hauswirtschaft",
    "Fachgymnasium Wirtschaft", "Fachgymnasium Technik", "Integrierte Gesamtschule",
    "Kooperative Gesamtschule nach Schulzweigen", "Kooperative Gesamtschule nach Schuljahrgängen", "Abendgymnasium",
    "Kolleg", "sonstiges"};

const std::vector<TFunctions::Declaration>& TFunctions::Declarations()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The category strings are copied in at that moment and must already be
    // constructed.
    static const std::vector<Declaration> d{
        {"DecodeNote", "function DecodeNote(Note, Fach, cSemesterNote, Semester: Variant): String", CatDekodierungen,
         "Gibt eine Note formatiert aus. Format ist in den allgemeinen Einstellungen änderbar."},
        {"DecodePK", "function DecodePK(PKCode: integer): String", CatDekodierungen,
         "Dekodiert Prüfungsart-Kennung (LK1, LK2, ...)"},
        {"DecodeKT", "function DecodeKT(KTCode: integer): String", CatDekodierungen,
         "Dekodiert Kurstypen-Kennung (GK, LK, P3...)"},
        {"DecodeKA", "function DecodeKA(KACode: integer): String", CatDekodierungen,
         "Dekodiert Kursarten-Kennung (Fachpraxis, Projekt...)"},
        {"DecodeWF", "function DecodeWF(WFCode: integer): String", CatDekodierungen,
         "Dekodiert Wahlfunkions-Kennung (Huckepack, still...)"},
        {"DecodeSP", "function DecodeSP(SPCode: integer): String", CatDekodierungen,
         "Dekodiert Spachtypen-Kennung (Pflich, Wahl, Wahlpflicht...)"},
        {"DecodeLA", "function DecodeLA(LACode: integer): String", CatDekodierungen, "Dekodiert Latinum-Typ-Kennung"},
        {"DecodeMPA", "function DecodeMPA(MPACode: integer): String", CatDekodierungen,
         "Dekodiert Kennung für mdl. Prüfung (angesetzt, freiwillig,...)"},
        {"DecodeSWP", "function DecodeSWP(SWPCode: integer): String", CatDekodierungen,
         "Dekodiert Kennung für den Schwerpunkt"},
        {"SchulBez1", "function SchulBez1: String", CatKonfiguration, "erste Zeile der Schulbezeichnung"},
        {"SchulBez2", "function SchulBez2: String", CatKonfiguration, "zweite Zeile der Schulbezeichnung"},
        {"SchulleiterBez1", "function SchulleiterBez1: String", CatKonfiguration,
         "erste Zeile Schulleiter-Unterschrift-Bezeichnung"},
        {"SchulleiterBez2", "function SchulleiterBez2: String", CatKonfiguration,
         "zweite Zeile Schulleiter-Unterschrift-Bezeichnung"},
        {"SchulleiterBez3", "function SchulleiterBez3: String", CatKonfiguration,
         "dritte Zeile Schulleiter-Unterschrift-Bezeichnung"},
        {"AnSchulleiter", "function AnSchulleiter: String", CatKonfiguration,
         "an ... den Schulleiter bzw. die Schulleiterin"},
        {"ZeugnUnterschriftOrt", "function ZeugnUnterschriftOrt: String", CatKonfiguration, "Ort auf Zeugnissen"},
        {"PKVorsitzBez1", "function PKVorsitzBez1: String", CatKonfiguration, "1.Zeile Vorsitz der Prüfungskommission"},
        {"PKVorsitzBez2", "function PKVorsitzBez2: String", CatKonfiguration, "2.Zeile Vorsitz der Prüfungskommission"},
        {"PKVorsitzBez3", "function PKVorsitzBez3: String", CatKonfiguration, "3.Zeile Vorsitz der Prüfungskommission"},
        {"Koordinator", "function Koordinator: String", CatKonfiguration, "Koordinator bzw. Koordinatorin"},
        {"ZeugnSchulform", "function ZeugnSchulform: String", CatKonfiguration,
         "... hat sich nach dem Besuch ... der Abiturprüfung  unterzogen..."},
        {"Schulform", "function Schulform: String", CatKonfiguration, " Schulform"},
        {"Abitur", "function Abitur: String", CatKonfiguration, "Jahr, in dem die Abiturprüfung erfolgt"},
        {"StandardLayoutPfad", "function StandardLayoutPfad: String", CatLayoutPfad, "Der Pfad zu den standard Layouts"},
        {"LayoutPfad", "function LayoutPfad: String", CatLayoutPfad, "Der Pfad zu den eigenen Layouts"},
    };
    return d;
}

QString TFunctions::CodeText(const QStringList& table, const QVariant& code)
{
    // A missing argument arrives as an invalid variant and fails the conversion, so it gives an
    // empty string instead of entry 0. With MPATexte, 1 gives "angesetzt", while 3 and -1 give an
    // empty string.
    bool ok = false;
    const int i = code.toInt(&ok);
    return ok && i >= 0 && i < table.size() ? table[i] : QString();
}

QString TFunctions::CallMethod(const QString& name, const QVariantList& args)
{
    auto is = [&name](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    // Too few arguments do not index past the list: the gap becomes an invalid variant, which
    // toInt() reads as 0 and toString() as an empty string.
    auto arg = [&args](int i) { return i < args.size() ? args[i] : QVariant(); };
    TReportEnvironment& env = TReportEnvironment::Current();
    // The template's four arguments do not map one to one: an empty string goes in as the third
    // parameter, so cSemesterNote and Semester move to the fourth and fifth.
    if (is("DecodeNote"))
        return TGlobalDM::DecodeNote(arg(0), arg(1).toString(), QString(), arg(2).toInt(), arg(3).toInt());
    if (is("DecodePK"))
        return CodeText(PKTexte, arg(0));
    // Course types come from the environment and not from a fixed table, so CodeText cannot be
    // used. The conversion is checked here, the range of the code is not.
    if (is("DecodeKT")) {
        bool ok = false;
        const int code = arg(0).toInt(&ok);
        return ok ? env.getKTText(code) : QString();
    }
    if (is("DecodeKA"))
        return CodeText(KATexte, arg(0));
    if (is("DecodeWF"))
        return CodeText(WFTexte, arg(0));
    if (is("DecodeSP"))
        return CodeText(SPTexte, arg(0));
    if (is("DecodeLA"))
        return CodeText(LATexte, arg(0));
    if (is("DecodeMPA"))
        return CodeText(MPATexte, arg(0));
    if (is("DecodeSWP"))
        return CodeText(SWPTexte, arg(0));
    // For these names the function name is also the key of the configured text. The spelling in
    // this list is passed on, not the caller's, so a call in another case still looks up the exact
    // key.
    for (const char* key : {"SchulBez1", "SchulBez2", "SchulleiterBez1", "SchulleiterBez2", "SchulleiterBez3",
                            "AnSchulleiter", "ZeugnUnterschriftOrt"})
        if (is(key))
            return env.GetAllgInfoString(QLatin1String(key));
    // Same scheme, but these texts are read through GetJahrgInfoString; a key moved to the other
    // list would be looked up in the wrong place.
    for (const char* key : {"PKVorsitzBez1", "PKVorsitzBez2", "PKVorsitzBez3", "Koordinator"})
        if (is(key))
            return env.GetJahrgInfoString(QLatin1String(key));
    // Kept out of the loops because its key differs from the function name.
    if (is("ZeugnSchulform"))
        return env.GetAllgInfoString(QStringLiteral("ZeugnSchulFormText"));
    if (is("Schulform"))
        return CodeText(SchulformTexte, env.GetSchulart());
    // The result carries the word as well as the year: an AktJahrgang() of 2023 gives "Abitur
    // 2025".
    if (is("Abitur"))
        return QStringLiteral("Abitur %1").arg(env.AktJahrgang() + 2);
    if (is("StandardLayoutPfad"))
        return env.StandLayoutVerzeichnis();
    if (is("LayoutPfad"))
        return env.LayoutVerzeichnis();
    return QString();
}

void TFunctions::Register()
{
    for (const Declaration& d : Declarations()) {
        // The closure keeps its own copy of the name, since the engine calls it long after this
        // loop. CallMethod fetches the environment on each call, so reports see the texts of that
        // moment and not those at registration.
        const QString name = d.name;
        Report::registerGlobalFunction(name, [name](const QVariantList& args) { return QVariant(CallMethod(name, args)); });
    }
    const TAbiConsts& c = AbiConsts();
    for (int i = 0; i < c.getCount(); ++i) {
        // Receives a value nobody reads; just the return value counts. The lookup covers whatever
        // the engine already holds, so a constant registered earlier under the same name also
        // wins.
        QVariant existing;
        // the first entry of a name holds
        if (!Report::globalConstant(c.getID(i), existing))
            Report::registerGlobalConstant(c.getID(i), c.getCode(i));
    }
}

void TFunctions::Unregister()
{
    for (const Declaration& d : Declarations())
        Report::unregisterGlobalFunction(d.name);
    const TAbiConsts& c = AbiConsts();
    // Goes through the whole table by name without knowing which entries Register added, so a name
    // listed twice is unregistered twice.
    for (int i = 0; i < c.getCount(); ++i)
        Report::unregisterGlobalConstant(c.getID(i));
}

} // namespace orvik
