// Regulation 2005: exam subjects, their combinations by focus, the precheck
// and the consistency of exam subjects with the course choices.
#include "rules/schuelervogo2005.h"

#include "domain/rulesettings.h"
#include "rules/echeck.h"
#include "rules/kursevogo2005auswaehler.h"
#include "rules/regelhilfen.h"
#include "rules/versueberpschueler2005.h"

namespace orvik {

using regeln::t;
using regeln::gleichesFach;

namespace {
// Indexes the text table without a range check, so pk must be a valid code.
QString langText(PKennungen pk)
{
    return QString::fromUtf8(PKennungenText[static_cast<std::size_t>(pk)]);
}

// Subjects of these categories do not count as field B subjects in BFachUnterPFaechern, even if
// their field is B.
constexpr FachKategorienSet KatBerufsprofil = {fkWirtschaftslehre, fkBetriebsVWL, fkAgrartechnik,
                                               fkErnaehrungslehre, fkTechnik,     fkRechnungswesen};
} // namespace

// ---- simple operations --------------------------------------------------------

TPFLeistungen* TSchuelerVOGO2005::GetPfL(PKennungen APKennung)
{
    // Guards the direct array access below. The error text uses the short name if the code lies
    // within the name table and the bare number otherwise, so building the message cannot read
    // outside the table.
    if (APKennung < pkP1 || APKennung > pkPErsatz) {
        const int i = static_cast<int>(APKennung);
        const QString kurz = (i >= 0 && i < PKennungenCount)
            ? QString::fromUtf8(PKennungenKurzText[static_cast<std::size_t>(i)])
            : QString::number(i);
        throw Exception(t("Prüfungsfachkennung %1 für diese VOGO nicht gültig").arg(kurz));
    }
    return FPfL[static_cast<std::size_t>(APKennung)];
}

// Swaps the entry and hands back the previous pointer, which is not deleted here. GetPfL checks
// the code first, so an invalid one throws before anything is written.
TPFLeistungen* TSchuelerVOGO2005::SetPfL(PKennungen APKennung, TPFLeistungen* AValue)
{
    TPFLeistungen* alt = GetPfL(APKennung);
    FPfL[static_cast<std::size_t>(APKennung)] = AValue;
    return alt;
}

TKurseAuswaehlerClass TSchuelerVOGO2005::AuswaehlerKlasse() const
{
    return &TKurseVOGO2005Auswaehler::Create;
}

// The caller owns the returned object.
std::unique_ptr<TVersUeberpSchueler> TSchuelerVOGO2005::ErzeugeVersUeberpSchueler() const
{
    return std::make_unique<TVersUeberpSchueler2005>();
}

// Does nothing but throw, so this step must not be reached with this implementation.
void TSchuelerVOGO2005::VorKurseCheckBelegung()
{
    throw Exception(t("Abstrakter Fehler: VorKurseCheckBelegung"));
}

// This is an average per semester. PruefeVorUeberpruefung compares four times the value with the
// sum of four semesters, for example 4 * 22 = 88 hours at an evening school.
int TSchuelerVOGO2005::MindestWochenstunden() const
{
    switch (SchulArt) {
    case saAbendGymnasium: return 22;
    case saKolleg: return 30;
    default: return 32;
    }
}

// For the two school types named first the answer is false whatever the subjects are. For the
// others one field B subject outside KatBerufsprofil is enough.
bool TSchuelerVOGO2005::BFachUnterPFaechern()
{
    if (SchulArt == saGymnasium || SchulArt == saKGS_SZ)
        return false;
    for (int i = 0; i < 5; ++i) {
        const TPFLeistungen* p = PF(i);
        if (p->aufgabenfeld == QLatin1String("B") && !KatBerufsprofil.contains(p->kategorie))
            return true;
    }
    return false;
}

bool TSchuelerVOGO2005::IstKategorieUnterPFaechern(FachKategorien kat)
{
    return IstKategorieMengeUnterPFaechern(FachKategorienSet{kat});
}

bool TSchuelerVOGO2005::IstKategorieMengeUnterPFaechern(FachKategorienSet kats)
{
    for (int i = 0; i < 5; ++i) {
        const int k = static_cast<int>(PF(i)->kategorie);
        // A category outside the enumeration throws instead of passing as not contained. The
        // search ends at the first hit, so later slots are then not checked.
        if (k < 0 || k >= FachKategorienCount)
            throw Exception(t("Fachkategorie %1 außerhalb des gültigen Bereichs").arg(k));
        if (kats.contains(PF(i)->kategorie))
            return true;
    }
    return false;
}

// ---- exam subjects ----------------------------------------------------------------

void TSchuelerVOGO2005::PruefeAnforderungsniveauWaehlbar()
{
    // P1 to P3 are taken at the higher level and need lfWaehlbar; P4 and P5 need pfWaehlbar. The
    // first unsuitable subject ends the check.
    for (int i = 0; i < 3; ++i) {
        if (!PF(i)->lfWaehlbar)
            throw EZulassung(t("Das Fach ") + PF(i)->fach
                             + t(" kann nicht als Prüfungsfach mit erhöhtem Anforderungsniveau gewählt werden"));
    }
    for (int i = 3; i < 5; ++i) {
        if (!PF(i)->pfWaehlbar)
            throw EZulassung(t("Das Fach ") + PF(i)->fach
                             + t(" kann nicht als Prüfungsfach mit grundlegendem Anforderungsniveau gewählt werden"));
    }
}

// The approval in PFNicht11BelGenehmigung waives this check for all five subjects at once.
void TSchuelerVOGO2005::PruefePruefungsfaecherVorstufe()
{
    if (PFNicht11BelGenehmigung)
        return;
    for (int i = 0; i < 5; ++i) {
        const TPFLeistungen* p = PF(i);
        if (!IstBelegungBeruecksichtigt(p->fach, p->kategorie, false))
            throw EZulassung(t("Das Prüfungsfach ") + p->fach
                             + t(" wurde in der Vorstufe nicht hinreichend lange belegt. Eine Genehmigung des "
                                 "Schulleiters ist erforderlich."));
    }
}

void TSchuelerVOGO2005::PruefeFremdspracheAlsPruefungsfach(const TPFLeistungen* p, PKennungen pk)
{
    if (!KatFremdsprachen.contains(p->kategorie))
        return;
    const TFremdsprache* fs = FindeFremdsprache(p->fach);
    // Missing language data is reported as EFalscheDaten, unlike a language that is known but not
    // admissible, which gives EZulassung.
    if (!fs)
        throw EFalscheDaten(t("Es wurden keine Vorinformationen zur Fremdsprache ") + p->fach + t(" angegeben"));
    const int j = FEPhJGStufe;
    const bool schriftlichLF = pk >= pkP1 && pk <= pkP3;
    const bool hier = FJahrgang11Teilgenommen;
    const bool pflicht = fs->sprachtyp == spWahlpflicht || fs->sprachtyp == spPflicht;
    // Continued means begun at least two grades before j and kept up to j. With j = 11 that is a
    // start in grade 9 or earlier and an end no earlier than 11.
    const bool fortgefuehrt = fs->von <= j - 2 && fs->bis >= j;
    // A continued compulsory language is enough for P4 and P5. For P1 to P3 the student must also
    // have attended grade 11 here or have begun four grades before j, so by grade 7 if j is 11.
    bool erlaubt = fortgefuehrt && pflicht && (!schriftlichLF || hier || fs->von <= j - 4);
    // An elective language must also show marks of 4 or better at both points. For P1 to P3 an
    // early start does not replace attendance here.
    if (!erlaubt && fortgefuehrt && fs->sprachtyp == spWahl)
        erlaubt = fs->CheckNote112() <= 4 && fs->CheckNote10() <= 4 && (!schriftlichLF || hier);
    // A language begun only in grade j is possible as P4 or P5 alone, given a mark of 4 or better.
    if (!erlaubt && (pk == pkP4 || pk == pkP5) && fs->von == j)
        erlaubt = fs->CheckNote112() <= 4;
    if (!erlaubt)
        throw EZulassung(t("Die Fremdsprache ") + p->fach + t(" kann nicht als ") + langText(pk)
                         + t(" gewählt werden"));
}

void TSchuelerVOGO2005::PruefeAufgabenfelderAbgedeckt()
{
    // Each of the three fields needs at least one of the five subjects; the first field without
    // one throws.
    for (const char* feld : {"A", "B", "C"}) {
        bool da = false;
        for (int i = 0; i < 5; ++i)
            da = da || PF(i)->aufgabenfeld == QLatin1String(feld);
        if (!da)
            throw EZulassung(t("Durch die Prüfungsfächer werden nicht alle Aufgabenfelder abgedeckt"));
    }
}

void TSchuelerVOGO2005::PruefeZweiKernfaecher()
{
    // Counts kinds, not subjects: two foreign languages without German and mathematics make one of
    // three and are rejected.
    bool de = false;
    bool fs = false;
    bool ma = false;
    for (int i = 0; i < 5; ++i) {
        const FachKategorien kat = PF(i)->kategorie;
        de = de || kat == fkDeutsch;
        fs = fs || KatFremdsprachen.contains(kat);
        ma = ma || kat == fkMathematik;
    }
    if ((de ? 1 : 0) + (fs ? 1 : 0) + (ma ? 1 : 0) < 2)
        throw EZulassung(t("Unter den Prüfungsfächern müssen zwei der drei Fächer Deutsch, Fremdsprache, "
                           "Mathematik sein."));
}

// The order of the first two subjects matters, so the caller tries P1 and P2 both ways round. The
// third is looked at only for the social science focus and keeps its place.
bool TSchuelerVOGO2005::IstPKombinationZulaessig(const TPFLeistungen* erste, const TPFLeistungen* zweite,
                                                 const TPFLeistungen* dritte, TSchwerpunkt swp)
{
    const FachKategorien a = erste->kategorie;
    const FachKategorien b = zweite->kategorie;
    const FachKategorien c = dritte->kategorie;
    switch (swp) {
    case swpSprachlich:
        return KatFremdsprachen.contains(a) && (KatFremdsprachen.contains(b) || b == fkDeutsch);
    case swpMusischKuenstlerisch:
        return (a == fkKunst || a == fkMusik) && b == fkDeutsch;
    case swpGesellschaftlich:
        return a == fkGeschichte
            && (b == fkDeutsch || b == fkMathematik || KatFremdsprachen.contains(b) || KatNaturwissenschaften.contains(b))
            && FachKategorienSet{fkPolitik, fkErdkunde, fkPhilosophie, fkKathReligion, fkEvReligion}.contains(c);
    case swpNaturwissenschaftlich:
        return KatNaturwissenschaften.contains(a)
            && (KatNaturwissenschaften.contains(b) || b == fkInformatik || b == fkMathematik);
    case swpSportlich:
        // A replacement subject lifts the sport condition on the first subject, but the second
        // must still be a natural science.
        return (a == fkSport || FBenutzeErsatzfach) && KatNaturwissenschaften.contains(b);
    // Without a focus no combination can be judged, so this leaves the switch for the exception
    // instead of returning false.
    case swpOhne:
        break;
    }
    throw Exception(t("Der Schwerpunkt des Schülers ist (noch) nicht bekannt."));
}

// The first failed check throws and decides the message. The combination is tested before
// languages, fields and core subjects, and duplicates are left to PruefePruefungsfaecher.
void TSchuelerVOGO2005::PruefePruefungsfaecherBisKernfaecher()
{
    PruefePruefungsfaecherAnfang();
    // 5.
    if (!IstPKombinationZulaessig(PF(0), PF(1), PF(2), FSchwerpunkt)
        && !IstPKombinationZulaessig(PF(1), PF(0), PF(2), FSchwerpunkt))
        throw EZulassung(t("Die Fächer %1, %2 und %3 sind beim gewählten Schwerpunkt in dieser Kombination nicht als "
                           "P1, P2 und P3 zulässig")
                             .arg(PF(0)->fach, PF(1)->fach, PF(2)->fach));
    // 6.
    for (int i = 0; i < 5; ++i)
        PruefeFremdspracheAlsPruefungsfach(PF(i), static_cast<PKennungen>(pkP1 + i));
    // 7.
    PruefeAufgabenfelderAbgedeckt();
    // 8.
    PruefeZweiKernfaecher();
}

// The preliminary stage matters only to students who attended grade 11, and not at all with
// belIgnorieren. The sport theory course is demanded only with belAusElf and sport as P1, P2 or
// P5.
void TSchuelerVOGO2005::PruefePruefungsfaecherAnfang()
{
    // 1.
    PruefeAnforderungsniveauWaehlbar();
    // 2.
    if (PF(3)->kategorie == fkSport)
        throw EZulassung(t("Sport kann nicht als P4 belegt werden."));
    // 3.
    if (belBerueck != belIgnorieren && FJahrgang11Teilgenommen)
        PruefePruefungsfaecherVorstufe();
    // 4.
    if (FJahrgang11Teilgenommen && belBerueck == belAusElf
        && (PF(0)->kategorie == fkSport || PF(1)->kategorie == fkSport || PF(4)->kategorie == fkSport)
        && !TheorieKursIn11)
        throw EZulassung(t("In der EPhase wurde kein Sport-Theoriekurs belegt"));
}

// Compares each pair once and ignores case. Two empty names also count as equal, so all five slots
// should be filled before this runs.
void TSchuelerVOGO2005::PruefeKeinFachDoppelt()
{
    for (int i = 0; i < 5; ++i) {
        for (int j = i + 1; j < 5; ++j) {
            if (PF(i)->fach.compare(PF(j)->fach, Qt::CaseInsensitive) == 0)
                throw EZulassung(t("Das Fach %1 kann nur einmal als Prüfungsfach belegt werden").arg(PF(i)->fach));
        }
    }
}

void TSchuelerVOGO2005::PruefePruefungsfaecher()
{
    PruefePruefungsfaecherBisKernfaecher();
    PruefeKeinFachDoppelt();
}

// ---- precheck -------------------------------------------------------------------

bool TSchuelerVOGO2005::VorUeberpruefung()
{
    return VorUeberpruefungMit([this] { PruefeVorUeberpruefung(); });
}

void TSchuelerVOGO2005::PruefeVorUeberpruefung()
{
    // The durations are calculated before PruefePruefungsfaecher, which looks up the languages for
    // its checks.
    for (TFremdsprache* fs : Sprachen())
        fs->CalcDauer();
    PruefePruefungsfaecher();
    // 1. weekly hours
    int stunden = 0;
    for (const TCheckKurs* k : FAlleKurse) {
        if (k->sem >= 1 && k->sem <= 4)
            stunden += k->FStunden;
    }
    // Comparing sums avoids rounding an average: with a minimum of 32, 127 hours fail against 128,
    // although 31.75 would round to 32.
    if (stunden < 4 * MindestWochenstunden()) {
        const QString text = t("Es wurden nicht durchschnittlich %1 Wochenstunden belegt").arg(MindestWochenstunden());
        // The setting decides whether too few hours reject the student or only leave a note, after
        // which the sport check still runs.
        if (ruleSettings().GetKSCheckStunden())
            throw EZulassung(text);
        VorUeberpInfoText.add(text);
    }
    // 2. sport hours
    PruefeSportstunden();
}

void TSchuelerVOGO2005::PruefeSportstunden()
{
    // Sport as P1 or P2 brings the stricter rule of five hours, as P5 four. Without sport in these
    // slots there is nothing to check.
    const bool lf = PF(0)->kategorie == fkSport || PF(1)->kategorie == fkSport;
    const bool p5 = PF(4)->kategorie == fkSport;
    if (!lf && !p5)
        return;
    // For P1 and P2 only courses at the higher level count; P5 accepts the basic types too.
    const KursTypenSet typen = lf ? KursTypenSet{ktENiv} : KursTypenSet{ktENiv, ktGNiv3, ktGNiv2};
    // Each semester must reach the hours by itself; a surplus in one does not help another.
    for (int h = 1; h <= 4; ++h) {
        int p = 0;
        int th = 0;
        for (const TCheckKurs* k : FAlleKurse) {
            if (k->sem != h || !typen.contains(k->typ))
                continue;
            if (k->funktion == wfSportTheorie) {
                // Parallel courses are not added up. The longest one counts, so theory courses of
                // 2 and 1 hours give 2.
                th = std::max(th, k->FStunden);
            } else if (k->funktion == wfNormal || k->funktion == wfWahlpflichtfach) {
                bool sport = false;
                // A course can stand for several subjects; one sport entry among them makes it a
                // sport course.
                for (const TValenz* v : k->valenzen)
                    sport = sport || v->kategorie == fkSport;
                if (sport)
                    p = std::max(p, k->FStunden);
            }
        }
        if (lf) {
            // Theory fills at most one hour: 4 + 2 counts as 4 + 1 and passes, 3 + 2 counts as 4
            // and fails.
            th = std::min(th, 1);
            if (p + th < 5)
                throw EZulassung(t("Im Halbjahr ") + QString::number(h) + t(" wurden keine fünf Stunden ")
                                 + QString::fromUtf8(KursTypenText[ktENiv])
                                 + t(" Sport belegt (%1+%2). Es wird maximal eine Theoriestunde berücksichtigt.")
                                       .arg(p)
                                       .arg(th));
        } else {
            // Here two theory hours may count: 2 + 2 passes, while 1 + 3 is cut to 1 + 2 and
            // fails.
            th = std::min(th, 2);
            if (p + th < 4)
                throw EZulassung(t("Im Halbjahr ") + QString::number(h)
                                 + t(" wurden keine vier Stunden Sport belegt (%1+%2). Es werden maximal zwei "
                                     "Theoriestunden berücksichtigt.")
                                       .arg(p)
                                       .arg(th));
        }
    }
}

// ---- exam subjects against course choices ------------------------------------------

void TSchuelerVOGO2005::PruefePFachUndKurswahlenKonsistenz()
{
    PruefePFachPassendeKurswahl();
    constexpr FachKategorienSet vierstuendig =
        KatFremdsprachen | FachKategorienSet{fkMathematik, fkPhysik, fkChemie, fkBiologie};
    for (const TCheckKurs* k : FAlleKurse) {
        // Courses without a subject entry are skipped here, because the next condition reads k->v.
        if (k->art != kaNormal || (k->funktion != wfNormal && k->funktion != wfWahlpflichtfach) || !k->v)
            continue;
        if (vierstuendig.contains(k->v->kategorie) && k->typ != ktENiv && k->typ != ktGNiv3)
            throw EFalscheDaten(t("Ein Kurs für das Fach %1 muss einen vierstündigen Kurstypen haben").arg(k->fach));
    }
}

void TSchuelerVOGO2005::PruefePFachPassendeKurswahl()
{
    // Includes the replacement subject, unlike the loops over five slots elsewhere. The codes from
    // pkP1 to pkPErsatz must stay consecutive for this.
    for (int c = pkP1; c <= pkPErsatz; ++c) {
        const auto pk = static_cast<PKennungen>(c);
        const TPFLeistungen* p = GetPfL(pk);
        // An unfilled slot needs no course.
        if (p->fach.isEmpty())
            continue;
        KursTypenSet typen;
        if (pk <= pkP3 || pk == pkPErsatz)
            typen.include(ktENiv);
        // The replacement subject falls under both conditions and so may have either type, while
        // P1 to P3 stay limited to ktENiv.
        if (pk == pkP4 || pk == pkP5 || pk == pkPErsatz)
            typen = typen | KursTypenSet{ktENiv, ktGNiv3};
        // Matches PruefeSportstunden, which also accepts this type for sport as P5.
        if (pk == pkP5 && p->kategorie == fkSport)
            typen.include(ktGNiv2);
        bool gefunden = false;
        // Only a course in the fourth semester proves the choice; one dropped earlier does not
        // count. The test of k->v must stay before its use.
        for (const TCheckKurs* k : FAlleKurse)
            gefunden = gefunden || (k->sem == 4 && k->v && gleichesFach(k->v->fach, p->fach) && typen.contains(k->typ));
        if (!gefunden)
            throw EFalscheDaten(t("Zum angegebenen Prüfungsfach ") + p->fach
                                + t(" wurde keine passende Kurswahl gefunden.\n\r")
                                + t("Bitte passen Sie die Prüfungsfach-Angabe den Wahlen an."));
    }
}

} // namespace orvik
