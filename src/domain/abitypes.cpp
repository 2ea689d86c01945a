/*
 * Answers which subject categories are allowed or excluded as exam subjects under a regulation at
 * a kind of school, and supplies the conversions around it. The category tables are built once at
 * program start and then only read: klasseVon turns the regulation into a table index, gueltig
 * checks the school kind, and both throw on values outside their enumeration. The remaining
 * functions derive the regulation and school year from a pupil's record, and build or compare the
 * text keys and labels of semesters.
 */
#include "domain/abitypes.h"

#include "domain/exception.h"
#include "domain/fieldsource.h"

#include <cmath>

namespace orvik {

namespace {

using FKS = FachKategorienSet;
using PerSchulart = std::array<FachKategorienSet, SchulArtenCount>;

// Subjects that may always be exam subjects at advanced level (from 2005 on
// at every school kind, in 2002 at grammar schools).
constexpr FKS KatSetA = {fkDeutsch, fkEnglisch, fkFranzoesisch, fkLatein, fkKunst, fkMusik,
                         fkPolitik, fkGeschichte, fkErdkunde, fkKathReligion, fkEvReligion,
                         fkMathematik, fkPhysik, fkChemie, fkBiologie};

// Gives every school kind the same set, for regulations that make no difference between them.
PerSchulart alle(FKS s)
{
    PerSchulart a;
    a.fill(s);
    return a;
}

// One value for the comprehensive schools, the evening grammar school and the college.
void setzeGesamtschulen(PerSchulart& a, FKS s)
{
    a[saIGS] = s;
    a[saKGS_JG] = s;
    a[saAbendGymnasium] = s;
    a[saKolleg] = s;
}

// Builds the tables for VOGO2002, where the sets depend on the school kind. Each of the four
// tables must assign all ten kinds, six singly and four through setzeGesamtschulen; a kind left
// out would not get its set.
TKategorieTabellen tabellen2002()
{
    TKategorieTabellen t;

    PerSchulart& en = t.ENivErlaubt;
    en[saGymnasium] = KatSetA;
    // saKGS_SZ follows the grammar school in all four tables, whereas saKGS_JG is covered by
    // setzeGesamtschulen.
    en[saKGS_SZ] = KatSetA;
    en[saFGAgrar] = {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkMathematik, fkPhysik,
                     fkChemie, fkAgrartechnik};
    en[saFGHauswirtschaft] = {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkMathematik,
                              fkPhysik, fkBiologie, fkErnaehrungslehre};
    en[saFGWirtschaft] = {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkBetriebsVWL,
                          fkMathematik, fkPhysik, fkChemie, fkBiologie};
    en[saFGTechnik] = {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkMathematik, fkPhysik,
                       fkChemie, fkBiologie, fkTechnik};
    setzeGesamtschulen(en, {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkMathematik, fkPhysik});

    PerSchulart& gn = t.GNivErlaubt;
    gn[saGymnasium] = KatSetA | FKS{fkSport};
    gn[saKGS_SZ] = gn[saGymnasium];
    const FKS gAgrar = {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkKunst, fkMusik,
                        fkPolitik, fkGeschichte, fkErdkunde, fkWirtschaftslehre, fkKathReligion,
                        fkEvReligion, fkMathematik, fkPhysik, fkChemie, fkSport};
    gn[saFGAgrar] = gAgrar;
    // The agrarian set with chemistry exchanged for biology.
    gn[saFGHauswirtschaft] = (gAgrar - FKS{fkChemie}) | FKS{fkBiologie};
    gn[saFGWirtschaft] = {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkKunst, fkMusik,
                          fkPolitik, fkGeschichte, fkErdkunde, fkKathReligion, fkEvReligion,
                          fkMathematik, fkPhysik, fkChemie, fkBiologie, fkRechnungswesen, fkSport};
    gn[saFGTechnik] = gAgrar | FKS{fkBiologie};
    setzeGesamtschulen(gn, {fkDeutsch, fkEnglisch, fkFranzoesisch, fkSpanisch, fkKunst, fkMusik,
                            fkPolitik, fkGeschichte, fkErdkunde, fkKathReligion, fkEvReligion,
                            fkMathematik, fkPhysik, fkSport});

    // The "Nie" sets are not the complement of the "Erlaubt" sets. fkSport at saGymnasium, for
    // example, is in neither of the two advanced-level sets, so a caller must not conclude from a
    // missing permission that a subject is excluded.
    PerSchulart& enNie = t.ENivNie;
    enNie[saGymnasium] = {fkDarstellSpiel, fkBetriebsVWL, fkWerteNormen, fkAgrartechnik,
                          fkErnaehrungslehre, fkTechnik, fkRechnungswesen, fkErnaehrungChemie};
    enNie[saKGS_SZ] = enNie[saGymnasium];
    const FKS nieAgrar = {fkKunst, fkMusik, fkDarstellSpiel, fkPolitik, fkGeschichte, fkErdkunde,
                          fkPhilosophie, fkPaedagogik, fkPsychologie, fkWirtschaftslehre,
                          fkBetriebsVWL, fkKathReligion, fkEvReligion, fkWerteNormen, fkBiologie,
                          fkInformatik, fkErnaehrungslehre, fkTechnik, fkRechnungswesen};
    enNie[saFGAgrar] = nieAgrar;
    // Biology and fkErnaehrungslehre leave the excluded set because ENivErlaubt permits them at
    // this school kind; chemistry and fkAgrartechnik take their place.
    enNie[saFGHauswirtschaft] =
        (nieAgrar - FKS{fkBiologie, fkErnaehrungslehre}) | FKS{fkChemie, fkAgrartechnik};
    enNie[saFGWirtschaft] = {fkKunst, fkMusik, fkDarstellSpiel, fkPolitik, fkGeschichte,
                             fkErdkunde, fkPhilosophie, fkPaedagogik, fkPsychologie,
                             fkWirtschaftslehre, fkKathReligion, fkEvReligion, fkWerteNormen,
                             fkInformatik, fkAgrartechnik, fkErnaehrungslehre, fkTechnik,
                             fkRechnungswesen};
    enNie[saFGTechnik] = {fkKunst, fkMusik, fkDarstellSpiel, fkPolitik, fkGeschichte, fkErdkunde,
                          fkPhilosophie, fkPaedagogik, fkPsychologie, fkWirtschaftslehre,
                          fkBetriebsVWL, fkKathReligion, fkEvReligion, fkWerteNormen,
                          fkInformatik, fkAgrartechnik, fkErnaehrungslehre, fkRechnungswesen};
    setzeGesamtschulen(enNie, {fkKunst, fkMusik, fkDarstellSpiel, fkPolitik, fkGeschichte,
                               fkErdkunde, fkPhilosophie, fkPaedagogik, fkPsychologie,
                               fkWirtschaftslehre, fkKathReligion, fkEvReligion, fkWerteNormen,
                               fkInformatik, fkRechnungswesen});

    PerSchulart& gnNie = t.GNivNie;
    // Unlike the advanced-level set of the grammar school, this one does not contain
    // fkErnaehrungChemie.
    const FKS gNieGym = {fkDarstellSpiel, fkBetriebsVWL, fkWerteNormen, fkAgrartechnik,
                         fkErnaehrungslehre, fkTechnik, fkRechnungswesen};
    gnNie[saGymnasium] = gNieGym;
    gnNie[saFGTechnik] = gNieGym;
    gnNie[saKGS_SZ] = gNieGym;
    gnNie[saFGAgrar] = gNieGym | FKS{fkBiologie};
    gnNie[saFGHauswirtschaft] = gNieGym | FKS{fkChemie};
    gnNie[saFGWirtschaft] = {fkDarstellSpiel, fkWirtschaftslehre, fkBetriebsVWL, fkWerteNormen,
                             fkAgrartechnik, fkErnaehrungslehre, fkTechnik};
    setzeGesamtschulen(gnNie, {fkDarstellSpiel, fkBetriebsVWL, fkWerteNormen, fkAgrartechnik,
                               fkErnaehrungslehre, fkTechnik});
    return t;
}

// From VOGO2005 on the school kinds share their sets. The regulations differ just in the two
// arguments: what is excluded at basic level, and whether the college may also use fkInformatik
// there.
TKategorieTabellen tabellenAb2005(FKS gNivNie, bool mitKollegInformatik)
{
    TKategorieTabellen t;
    t.ENivErlaubt = alle(KatSetA);
    t.ENivNie = alle({fkDarstellSpiel, fkWerteNormen, fkErnaehrungChemie, fkSeminar});
    t.GNivErlaubt = alle(KatSetA);
    if (mitKollegInformatik)
        t.GNivErlaubt[saKolleg] = KatSetA | FKS{fkInformatik};
    t.GNivNie = alle(gNivNie);
    return t;
}

// One entry per regulation class: 2002, 2005, 2007, 2008, 2012 (and 2014), 2016.
struct TAlleTabellen
{
    // Indexed by klasseVon. There are six entries for seven regulations, since VOGO2012 and
    // VOGO2014 share entry 4.
    std::array<TKategorieTabellen, 6> klassen;
    // Depends on the school kind only, so it is kept outside the per-regulation tables.
    PerSchulart ohneEPhBelegung;

    TAlleTabellen()
    {
        const FKS nie2005 = {fkDarstellSpiel, fkWerteNormen, fkSeminar};
        // From VOGO2008 on, fkDarstellSpiel and fkWerteNormen are no longer excluded at basic
        // level; both remain in ENivNie.
        const FKS nie2008 = {fkSeminar};
        klassen[0] = tabellen2002();
        klassen[1] = tabellenAb2005(nie2005, false);
        klassen[2] = tabellenAb2005(nie2005, false);
        klassen[3] = tabellenAb2005(nie2008, false);
        klassen[4] = tabellenAb2005(nie2008, false);
        klassen[5] = tabellenAb2005(nie2008, true);

        PerSchulart& o = ohneEPhBelegung;
        o[saGymnasium] = {fkDeutsch, fkPolitik, fkGeschichte, fkErdkunde, fkKathReligion,
                          fkEvReligion, fkWerteNormen, fkMathematik};
        o[saKGS_SZ] = o[saGymnasium];
        const FKS agrar = {fkDeutsch, fkPolitik, fkGeschichte, fkWirtschaftslehre, fkKathReligion,
                           fkEvReligion, fkWerteNormen, fkMathematik, fkAgrartechnik};
        o[saFGAgrar] = agrar;
        o[saFGHauswirtschaft] = (agrar - FKS{fkAgrartechnik}) | FKS{fkErnaehrungslehre};
        o[saFGWirtschaft] = {fkDeutsch, fkPolitik, fkGeschichte, fkBetriebsVWL, fkKathReligion,
                             fkEvReligion, fkWerteNormen, fkMathematik, fkRechnungswesen};
        o[saFGTechnik] = (agrar - FKS{fkAgrartechnik}) | FKS{fkPhysik};
        setzeGesamtschulen(o, {fkDeutsch, fkPolitik, fkGeschichte, fkKathReligion, fkEvReligion,
                               fkWerteNormen, fkMathematik});
    }
};

// As a function-local static the tables exist at the first call, even if that comes from the
// initialisation of another source file.
const TAlleTabellen& alleTabellen()
{
    static const TAlleTabellen tabellen;
    return tabellen;
}

// Built when the program starts, before any window exists.
[[maybe_unused]] const TAlleTabellen& tabellenBeimStart = alleTabellen();

// The throw after the switch is reached by a number cast to GeltendeVOGO that matches no
// enumerator.
int klasseVon(GeltendeVOGO vogo)
{
    switch (vogo) {
    case VOGO2002: return 0;
    case VOGO2005: return 1;
    case VOGO2007: return 2;
    case VOGO2008: return 3;
    case VOGO2012:
    case VOGO2014: return 4;
    case VOGO2016: return 5;
    }
    throw Exception(QStringLiteral("Die für den Schüler geltende VOGO ist unbekannt"));
}

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

constexpr TextArray<10> ZiffernWorte = {"null", "eins", "zwei", "drei", "vier",
                                        "fünf", "sechs", "sieben", "acht", "neun"};

// Compares exactly, including case, and reads the entries as Latin-1.
bool enthaelt(const TextArray<8>& a, const QString& s)
{
    for (const char* e : a)
        if (s == QLatin1String(e))
            return true;
    return false;
}

} // namespace

// The reference points into the static tables and stays valid while the program runs.
const TKategorieTabellen& KategorieTabellen(GeltendeVOGO vogo)
{
    return alleTabellen().klassen[klasseVon(vogo)];
}

// The school kind is used directly as an array index, and operator[] does not check it, so each
// lookup below passes through here first.
static SchulArten gueltig(SchulArten schulart)
{
    if (schulart < 0 || schulart >= SchulArtenCount)
        throw Exception(QStringLiteral("Unbekannte Schulart %1").arg(int(schulart)));
    return schulart;
}

FachKategorienSet KatENivErlaubt(GeltendeVOGO vogo, SchulArten schulart)
{
    return KategorieTabellen(vogo).ENivErlaubt[gueltig(schulart)];
}

FachKategorienSet KatENivNie(GeltendeVOGO vogo, SchulArten schulart)
{
    return KategorieTabellen(vogo).ENivNie[gueltig(schulart)];
}

FachKategorienSet KatGNivErlaubt(GeltendeVOGO vogo, SchulArten schulart)
{
    return KategorieTabellen(vogo).GNivErlaubt[gueltig(schulart)];
}

FachKategorienSet KatGNivNie(GeltendeVOGO vogo, SchulArten schulart)
{
    return KategorieTabellen(vogo).GNivNie[gueltig(schulart)];
}

FachKategorienSet KatOhneEPhBelegung(SchulArten schulart)
{
    return alleTabellen().ohneEPhBelegung[gueltig(schulart)];
}

QString VOGOBezeichnung(GeltendeVOGO vogo, SchulArten schulart)
{
    klasseVon(vogo); // rejects an index outside the enumeration
    const int i = int(vogo);
    // The evening grammar school and the college have their own names for the same regulations, at
    // the same index.
    if (schulart == saAbendGymnasium || schulart == saKolleg)
        return text(VOAKNamen[i]);
    return text(VOGONamen[i]);
}

// Accepts the names of both lists. An unknown or empty name silently becomes VOGO2016, whereas
// GeltendeVOGOVonSchueler throws for an unknown one.
GeltendeVOGO GeltendeVOGOVonName(const QString& name)
{
    for (int i = 0; i < GeltendeVOGOCount; ++i)
        if (name == text(VOGONamen[i]) || name == text(VOAKNamen[i]))
            return GeltendeVOGO(i);
    return VOGO2016;
}

// Works out the regulation from the pupil's record. The order of the checks matters: a row without
// SchuelerNr returns before VOGO is looked at, so a new pupil causes no error, while an existing
// pupil with a missing or unknown VOGO does.
GeltendeVOGO GeltendeVOGOVonSchueler(const TFieldSource& schueler)
{
    const QVariant nr = schueler.value(QStringLiteral("SchuelerNr"));
    if (nr.isNull() || nr.toString().isEmpty())
        return VOGO2016; // an empty new row follows the newest regulation
    const QVariant vogo = schueler.value(QStringLiteral("VOGO"));
    if (vogo.isNull())
        throw Exception(QStringLiteral("Der Schüler hat keine für ihn geltende VOGO"));
    const QString name = vogo.toString();
    for (int i = 0; i < GeltendeVOGOCount; ++i)
        if (name == text(VOGONamen[i]) || name == text(VOAKNamen[i]))
            return GeltendeVOGO(i);
    throw Exception(QStringLiteral("Die für den Schüler geltende VOGO ist unbekannt"));
}

// All school kinds other than the evening grammar school and the college share index 0.
int VOAKIndex(SchulArten schulart)
{
    switch (schulart) {
    case saAbendGymnasium: return 1;
    case saKolleg: return 2;
    default: return 0;
    }
}

// Before VOGO2007 the stage is fixed at 11. Later it lies two years before the end of schooling,
// so 12 years give 10 and 13 years give 11. Errors from GeltendeVOGOVonSchueler pass through
// unchanged.
int EPhJahrgangsstufe(const TFieldSource& schueler)
{
    const QString fehler = QStringLiteral("Die Jahrgangsstufe der EPhase kann nicht bestimmt werden.");
    // Checked first, because everything after it reads fields of the record.
    if (!schueler.isOpen())
        throw Exception(fehler);
    if (GeltendeVOGOVonSchueler(schueler) < VOGO2007)
        return 11;
    bool ok = false;
    const int dauer = schueler.value(QStringLiteral("DauerBildungsgang")).toInt(&ok);
    if (!ok) // no length of schooling: no school year to derive
        throw Exception(fehler);
    return dauer - 2;
}

int AbiBedingungenToInt(AbiBedingungenSet s)
{
    // 7 is binary 111, so just the three lowest bits of the mask count; bits 0 and 2 set give 5.
    return int(s.mask() & 7);
}

int AbiBloeckeToInt(AbiBloeckeSet s)
{
    return int(s.mask() & 7);
}

AbiBedingungenSet IntToAbiBedingungen(int value)
{
    // Higher bits are dropped without an error: 9 is binary 1001 and becomes 1. The cast makes a
    // negative number usable as a mask, so -1 becomes 7.
    return AbiBedingungenSet::fromMask(std::uint64_t(value) & 7);
}

AbiBloeckeSet IntToAbiBloecke(int value)
{
    return AbiBloeckeSet::fromMask(std::uint64_t(value) & 7);
}

// Translates the digits 0 to 9 only, '7' giving "sieben". For other characters the caller gets
// bisher back, so its previous text survives.
QString ZifferAlsWort(QChar ziffer, const QString& bisher)
{
    const char16_t c = ziffer.unicode();
    if (c >= u'0' && c <= u'9')
        return text(ZiffernWorte[c - u'0']);
    return bisher;
}

// The same for a number; from 10 upwards and below 0 the result is bisher.
QString ZahlAlsWort(int zahl, const QString& bisher)
{
    if (zahl >= 0 && zahl <= 9)
        return text(ZiffernWorte[zahl]);
    return bisher;
}

int ZweistelligesJahr(int jahr)
{
    const double v = jahr / 100.0;
    // Rounding is needed because the division is not exact: 1999 gives about 0.99 as the fraction
    // and slightly less than 99 after multiplying, which a plain cast would cut to 98.
    const double rest = (v - std::trunc(v)) * 100.0;
    const double gerundet = std::nearbyint(rest); // ties to even
    if (!std::isfinite(gerundet))
        return jahr;
    return int(gerundet);
}

QString SemesterBezeichnung(int jahrgangsstufe, int nummer)
{
    // The prefixes are all two characters wide and the number is padded to two, so labels align:
    // stage jgsQPh1 with number 3 gives "Q1 3". A stage other than jgsEPh and jgsQPh1 falls into
    // "Q2".
    const char* prefix = jahrgangsstufe == jgsEPh ? "E " : (jahrgangsstufe == jgsQPh1 ? "Q1" : "Q2");
    return QString::asprintf("%s%2d", prefix, nummer);
}

// Joins phase, course kind, aufgabenfeld, two-digit position, subject and a final digit that is 0
// for an advanced course. With false, 0, "A", true, "DE" and 3 the result is "20A 3DE0". As text,
// these keys put the EPh first and, with all else equal, the advanced course before the other.
QString SemesterKennungLang(bool istEPh, int kursart, const QString& aufgabenfeld, bool istLK,
                            const QString& fach, int zeugnisPos)
{
    QString prefix = QLatin1String(istEPh ? "1" : "2");
    prefix += QLatin1String(kursart != 0 ? "1" : "0");
    return prefix + aufgabenfeld + QString::asprintf("%2d", zeugnisPos) + fach
           + QLatin1String(istLK ? "0" : "1");
}

QString SemesterKennung(const QString& aufgabenfeld, int zeugnisPos, const QString& fach, bool istLK)
{
    // Drops the digits for phase and course kind, so "20A 3DE0" becomes "A 3DE0"; the two fixed
    // arguments therefore do not show in the result.
    return SemesterKennungLang(false, 0, aufgabenfeld, istLK, fach, zeugnisPos).mid(2);
}

QString SemesterKennungKurz(const QString& aufgabenfeld, int zeugnisPos, const QString& fach)
{
    // Cuts off the last digit as well, leaving "A 3DE", so the value passed for istLK has no
    // effect.
    return SemesterKennung(aufgabenfeld, zeugnisPos, fach, false).chopped(1);
}

// Compares a short key with a long one, ignoring the phase digit and whatever follows the seventh
// character. For "A 3DE" and "20A 3DE0" both sides are "0A 3DE" and the result is 0. The leading
// "0" stands against the course kind, so a long key with "1" there is never equal, nor is a short
// key of more than five characters.
int VergleicheKennung(const QString& kennung, const QString& text)
{
    const int c = QString::compare(QLatin1String("0") + kennung, text.mid(1, 6), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString ListeMitKomma(int von, int bis, const QString& platzhalter, const QStringList& eintraege)
{
    QStringList teile;
    bool alleLeer = true;
    for (int i = von; i <= bis; ++i) {
        // von and bis count from 1, the list from 0. Positions outside the list are treated as
        // empty entries, so a range beyond its end is allowed.
        const QString e = (i >= 1 && i <= eintraege.size()) ? eintraege.at(i - 1) : QString();
        if (!e.isEmpty())
            alleLeer = false;
        teile << (e.isEmpty() ? platzhalter : e);
    }
    // The placeholder fills gaps only if at least one entry has text: "A", "" and "C" with "-"
    // give "A, -, C", but three empty entries give an empty string and not a row of placeholders.
    // The same holds when von is greater than bis.
    return alleLeer ? QString() : teile.join(QStringLiteral(", "));
}

QString FachKuerzelNormieren(const QString& kuerzel)
{
    // Only the exact "PO" is replaced; "po" or a longer code is returned unchanged.
    return kuerzel == QLatin1String("PO") ? QStringLiteral("POWI") : kuerzel;
}

bool IstFesteNation(const QString& schluessel)
{
    return enthaelt(FesteNationen, schluessel);
}

bool IstFesteReligion(const QString& schluessel)
{
    for (const char* e : FesteReligionen)
        if (schluessel == QLatin1String(e))
            return true;
    return false;
}

} // namespace orvik
