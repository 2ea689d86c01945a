// Regulation 2002: exam subjects, course obligations of the qualification
// and introductory phases.
#include "rules/schuelervogo2002.h"

#include "domain/rulesettings.h"
#include "rules/echeck.h"
#include "rules/kursevogo2002auswaehler.h"
#include "rules/kurssuche.h"
#include "rules/regelhilfen.h"
#include "rules/versueberpschueler2002.h"

namespace orvik {

using regeln::t;
using regeln::gleichesFach;

namespace {
// Treats a language as compulsory when it is marked either spPflicht or spWahlpflicht; spWahl is
// the case the callers want to keep out. The pointer is dereferenced unchecked, so callers test
// for null first.
bool pflichtOderWahlpflicht(const TFremdsprache* fs)
{
    return fs->sprachtyp == spWahlpflicht || fs->sprachtyp == spPflicht;
}

// The order is a contract: indexes 0 and 1 are the two Leistungsfächer, 2 and 3 are PP3 and PP4.
// The checks below address these roles by bare index ranges, so reordering the array would
// silently swap the rules applied to each subject.
const PKennungen VierPF[4] = {PLK1, PLK2, PP3, PP4};
constexpr FachKategorienSet KatKunstMusikDS = {fkKunst, fkMusik, fkDarstellSpiel};
// Used both for the religion stage of the course pairs and for the introductory phase. It holds
// the two religion categories plus the alternatives Werte und Normen and Philosophie, so a change
// here affects both phases.
constexpr FachKategorienSet KatReliWNPhilo = {fkKathReligion, fkEvReligion, fkWerteNormen, fkPhilosophie};
} // namespace

// ---- simple operations ------------------------------------------------------

TPFLeistungen* TSchuelerVOGO2002::GetPfL(PKennungen APKennung)
{
    // The enum value is used directly as index into FPfL, so this range test has to come before
    // the access. Both ends, PLK1 and PGK, are valid.
    if (APKennung < PLK1 || APKennung > PGK)
        throw Exception(QString::fromUtf8("Prüfungsfachkennung %1 für diese VOGO nicht gültig")
                            .arg(QString::fromUtf8(PKennungenKurzText[static_cast<std::size_t>(APKennung)])));
    return FPfL[static_cast<std::size_t>(APKennung)];
}

// Swaps the entry and hands back the previous pointer without deleting it. What happens to the old
// object is left to the caller.
TPFLeistungen* TSchuelerVOGO2002::SetPfL(PKennungen APKennung, TPFLeistungen* AValue)
{
    // Reading the old entry through GetPfL also validates the index: an invalid APKennung throws
    // here, before FPfL is written.
    TPFLeistungen* alt = GetPfL(APKennung);
    FPfL[static_cast<std::size_t>(APKennung)] = AValue;
    return alt;
}

// The parameter is unnamed because no value is acceptable under this regulation; each call ends in
// the exception.
void TSchuelerVOGO2002::SetSchwerpunkt(TSchwerpunkt)
{
    throw Exception(t("Ein Schwerpunkt wird von der VOGO 2002 nicht unterstützt"));
}

TKurseAuswaehlerClass TSchuelerVOGO2002::AuswaehlerKlasse() const
{
    return &TKurseVOGO2002Auswaehler::Create;
}

// Returns a fresh object on each call, owned by the caller through the unique_ptr.
std::unique_ptr<TVersUeberpSchueler> TSchuelerVOGO2002::ErzeugeVersUeberpSchueler() const
{
    return std::make_unique<TVersUeberpSchueler2002>();
}

void TSchuelerVOGO2002::VorKurseCheckBelegung()
{
    throw Exception(t("Ein Vorkurs wird von der VOGO 2002 nicht unterstützt"));
}

// ---- precheck ---------------------------------------------------------------

bool TSchuelerVOGO2002::VorUeberpruefung()
{
    return VorUeberpruefungMit([this] { PruefeVorUeberpruefung(); });
}

// Runs the precheck in a fixed order and reports the first violation by throwing; softer findings
// are collected in VorUeberpInfoText by PruefeHalbjahresSummen. A bool result exists only one
// level up, in VorUeberpruefung.
void TSchuelerVOGO2002::PruefeVorUeberpruefung()
{
    // Done before the exam subject checks, because these compare the von and bis years of the
    // languages.
    for (TFremdsprache* fs : Sprachen())
        fs->CalcDauer();
    PruefePruefungsfaecher();
    PruefeHalbjahresSummen();
    // Sport as fourth exam subject needs a theory course in each of the four half-years. Theory in
    // 1, 2 and 4 alone, for example, is rejected with the message for half-year 3.
    if (GetPfL(PP4)->kategorie == fkSport) {
        for (int n = 1; n <= 4; ++n) {
            bool theorie = false;
            for (const TCheckKurs* k : FAlleKurse)
                theorie = theorie || (k->sem == n && k->funktion == wfSportTheorie);
            if (!theorie)
                throw EZulassung(t("Im Halbjahr %1 wurde kein Sport-Theorie-Kurs belegt").arg(n));
        }
    }
}

// Collects the four exam subjects once in VierPF order and passes them to the five checks. Since
// each check throws, the user sees the first broken rule, and later checks can build on earlier
// ones having passed.
void TSchuelerVOGO2002::PruefePruefungsfaecher()
{
    VierPruefungsfaecher pf;
    for (int i = 0; i < 4; ++i)
        pf[static_cast<std::size_t>(i)] = GetPfL(VierPF[i]);
    PruefeWaehlbarkeit(pf);         // 1. and 2.
    PruefeVorstufenbelegung(pf);    // 3. and 4.
    PruefeAbdeckung(pf);            // 5. to 7.
    PruefeLeistungsfaecher(pf);     // 8.
    PruefeFachgymnasiumFaecher(pf); // 9.
}

// Step 1 looks at the general eligibility flags, with a separate flag for Leistungsfächer and for
// PP3/PP4. Step 2 then adds the stricter history rules for a foreign language chosen as
// Leistungsfach; languages in PP3 or PP4 are not examined there.
void TSchuelerVOGO2002::PruefeWaehlbarkeit(const VierPruefungsfaecher& pf)
{
    const bool gym = SchulArt == saGymnasium || SchulArt == saKGS_SZ;
    // True when the student took part in year 11 here. It decides whether rules on year 11
    // attendance can be applied at all.
    const bool hier = FJahrgang11Teilgenommen;
    // 1.
    for (int i = 0; i < 2; ++i) {
        if (!pf[static_cast<std::size_t>(i)]->lfWaehlbar)
            throw EZulassung(t("Das Fach ") + pf[static_cast<std::size_t>(i)]->fach + t(" kann nicht als Leistungsfach gewählt werden"));
    }
    for (int i = 2; i < 4; ++i) {
        if (!pf[static_cast<std::size_t>(i)]->pfWaehlbar)
            throw EZulassung(t("Das Fach ") + pf[static_cast<std::size_t>(i)]->fach + t(" kann nicht als Prüfungsfach gewählt werden"));
    }
    // 2.
    for (int i = 0; i < 2; ++i) {
        if (!KatFremdsprachen.contains(pf[static_cast<std::size_t>(i)]->kategorie))
            continue;
        // A language without stored history cannot be judged, so this counts as wrong input data
        // (EFalscheDaten) and not as a refused admission (EZulassung).
        const TFremdsprache* fs = FindeFremdsprache(pf[static_cast<std::size_t>(i)]->fach);
        if (!fs)
            throw EFalscheDaten(t("Es wurden keine Vorinformationen zur Fremdsprache ") + pf[static_cast<std::size_t>(i)]->fach
                                + t(" angegeben"));
        bool erlaubt;
        if (hier) {
            // First alternative: a compulsory language begun by year 9 at a Gymnasium or KGS, by
            // year 7 elsewhere, and continued beyond year 10. One begun in year 9 and kept to year
            // 11 passes at a Gymnasium but fails at a Fachgymnasium. The grades are optional
            // values, so each is tested for presence before it is read; a missing grade makes that
            // alternative false.
            erlaubt = (((gym && fs->von <= 9) || fs->von <= 7) && fs->bis > 10 && pflichtOderWahlpflicht(fs))
                || (gym && fs->von <= 9 && fs->bis >= 11 && fs->sprachtyp == spWahl && fs->note112
                    && *fs->note112 >= 5 && fs->note10 && *fs->note10 >= 4)
                || (gym && fs->von == 11 && fs->note112 && *fs->note112 > 4);
        } else {
            // Without year 11 data neither the end year nor grades are consulted; the start year
            // and the compulsory status decide alone.
            erlaubt = (fs->von <= 7 || (gym && fs->von <= 9)) && pflichtOderWahlpflicht(fs);
        }
        if (!erlaubt)
            throw EZulassung(t("Die Fremdsprache ") + pf[static_cast<std::size_t>(i)]->fach + t(" kann nicht als Leistungsfach gewählt werden"));
    }
}

// Step 3 tests all four exam subjects for sufficient attendance in the preliminary stage. It is
// skipped when belBerueck is belIgnorieren, when year 11 was not attended here, or when
// PFNicht11BelGenehmigung is set. Step 4 concerns sport in the fourth position and applies under
// belAusElf alone; the approval flag does not lift it.
void TSchuelerVOGO2002::PruefeVorstufenbelegung(const VierPruefungsfaecher& pf)
{
    const bool hier = FJahrgang11Teilgenommen;
    // 3.
    if (belBerueck != belIgnorieren && hier && !PFNicht11BelGenehmigung) {
        for (const TPFLeistungen* p : pf) {
            if (!IstBelegungBeruecksichtigt(p->fach, p->kategorie, false))
                throw EZulassung(t("Das Prüfungsfach ") + p->fach
                                 + t(" wurde in der Vorstufe nicht hinreichend lange belegt.")
                                 + t("Eine Genehmigung des Schulleiters ist erforderlich."));
        }
    }
    // 4.
    if (belBerueck == belAusElf && pf[3]->kategorie == fkSport && !TheorieKursIn11)
        throw EZulassung(t("In der 11. Jahrgangsstufe wurde kein Sport-Theoriekurs belegt"));
}

// These rules look at the four subjects as a set, so the position of a subject does not matter
// here. Steps 6 and 7 overlap but neither replaces the other: Mathematics satisfies 7 and not 6,
// while a late-begun language can satisfy 6 and not 7.
void TSchuelerVOGO2002::PruefeAbdeckung(const VierPruefungsfaecher& pf)
{
    const bool gym = SchulArt == saGymnasium || SchulArt == saKGS_SZ;
    // 5.
    for (const char* feld : {"A", "B", "C"}) {
        bool da = false;
        for (const TPFLeistungen* p : pf)
            da = da || p->aufgabenfeld == QLatin1String(feld);
        if (!da)
            throw EZulassung(t("Durch die Prüfungsfächer werden nicht alle Aufgabenfelder abgedeckt"));
    }
    // 6.
    bool deutschOderFS = false;
    // The category alone counts here; the start and end years of a language are first looked at in
    // step 7.
    for (const TPFLeistungen* p : pf)
        deutschOderFS = deutschOderFS || p->kategorie == fkDeutsch || KatFremdsprachen.contains(p->kategorie);
    if (!deutschOderFS)
        throw EZulassung(t("Unter den Prüfungsfächern muss Deutsch oder eine Fremdsprache sein"));
    // 7.
    bool kern = false;
    for (const TPFLeistungen* p : pf) {
        if (p->kategorie == fkDeutsch || p->kategorie == fkMathematik) {
            kern = true;
        } else if (KatFremdsprachen.contains(p->kategorie)) {
            // A language counts as continued if it was begun by year 9 (Gymnasium, KGS) or by year
            // 11 (other school types) and lasted beyond year 10. A language running from year 11
            // thus helps at a Fachgymnasium but not at a Gymnasium. If no history is found, the
            // subject simply does not count and no data error is raised.
            if (const TFremdsprache* fs = FindeFremdsprache(p->fach))
                kern = kern || ((gym ? fs->von <= 9 : fs->von <= 11) && fs->bis > 10);
        }
    }
    if (!kern)
        throw EZulassung(t("Unter den Prüfungsfächern muss Deutsch, Mathematik oder eine (weitergeführte) Fremdsprache sein"));
}

// One Leistungsfach must be Mathematics, a natural science or a compulsory language begun by year
// 9 and continued beyond year 10. German is a fallback that needs support from PP3 or PP4.
// Example: German and Mathematics pass at once; German and History pass with Mathematics as PP3;
// History and Politics are refused.
void TSchuelerVOGO2002::PruefeLeistungsfaecher(const VierPruefungsfaecher& pf)
{
    // 8.
    bool lkOk = false;
    // Kept apart from lkOk because German by itself does not satisfy the rule; it merely opens the
    // second route below.
    bool lkDeutsch = false;
    for (int i = 0; i < 2; ++i) {
        const TPFLeistungen* p = pf[static_cast<std::size_t>(i)];
        if (p->kategorie == fkMathematik || KatNaturwissenschaften.contains(p->kategorie)) {
            lkOk = true;
        } else if (KatFremdsprachen.contains(p->kategorie)) {
            const TFremdsprache* fs = FindeFremdsprache(p->fach);
            // The existing value of lkOk is kept, so an unsuitable language in second place does
            // not undo a suitable first subject.
            lkOk = lkOk || (fs && fs->von <= 9 && fs->bis > 10 && pflichtOderWahlpflicht(fs));
        }
        lkDeutsch = lkDeutsch || p->kategorie == fkDeutsch;
    }
    if (!lkOk) {
        if (lkDeutsch) {
            bool ergaenzt = false;
            // Indexes 2 and 3, that is PP3 and PP4, are searched for the subject that has to
            // accompany German.
            for (int i = 2; i < 4; ++i)
                ergaenzt = ergaenzt || pf[static_cast<std::size_t>(i)]->kategorie == fkMathematik || KatFremdsprachen.contains(pf[static_cast<std::size_t>(i)]->kategorie);
            if (!ergaenzt)
                throw EZulassung(t("Zu Deutsch als Leistungsfach muss bei dieser Wahl Mathematik oder eine fortgef. "
                                   "Fremdsprache als Prüfungsfach gewählt werden"));
        } else {
            throw EZulassung(t("Ein Leistungsfach muss Deutsch, Mathematik, eine Fremdsprache oder eine "
                               "Naturwissenschaft sein"));
        }
    }
}

// Adds the compulsory and excluded subjects of each Fachgymnasium branch. Other school types fall
// through to default and have no extra rule.
void TSchuelerVOGO2002::PruefeFachgymnasiumFaecher(const VierPruefungsfaecher& pf)
{
    // 9.
    const auto pfIn = [&](int von, int bis, FachKategorien kat) {
        for (int i = von; i <= bis; ++i) {
            if (pf[static_cast<std::size_t>(i)]->kategorie == kat)
                return true;
        }
        return false;
    };
    const auto pruefe = [](bool ok, const char* text) {
        if (!ok)
            throw EZulassung(t(text));
    };
    switch (SchulArt) {
    case saFGAgrar:
        pruefe(pfIn(2, 3, fkWirtschaftslehre), "Im Fachgymnasium Agrarwirtschaft ist Wirtschaftslehre "
                                              "(Agrarwirtschaft) verbindliches Prüfungsfach");
        pruefe(pfIn(0, 1, fkAgrartechnik), "Im Fachgymnasium Agrarwirtschaft ist Agrartechnik verbindliches "
                                          "Leistungsfach");
        // The exclusion covers PP3 and PP4 only, so this line does not object to Biologie as a
        // Leistungsfach.
        pruefe(!pfIn(2, 3, fkBiologie), "Im Fachgymnasium Agrarwirtschaft kann Biologie nicht als Prüfungsfach "
                                       "gewählt werden");
        break;
    case saFGHauswirtschaft:
        pruefe(pfIn(2, 3, fkWirtschaftslehre), "Im Fachgymnasium Ernährung und Hauswirtschaft ist Wirtschaftslehre "
                                              "(Ernährung und Hauswirtschaft) verbindliches Prüfungsfach");
        pruefe(pfIn(0, 1, fkErnaehrungslehre), "Im Fachgymnasium Ernährung und Hauswirtschaft ist Ernährungslehre "
                                              "verbindliches Leistungsfach");
        pruefe(!pfIn(2, 3, fkChemie), "Im Fachgymnasium Ernährung und Hauswirtschaft kann Chemie nicht als "
                                     "Prüfungsfach gewählt werden");
        break;
    case saFGWirtschaft:
        pruefe(pfIn(0, 1, fkBetriebsVWL), "Im Fachgymnasium Wirtschaft ist Betriebs- und Volkswirtschaftslehre "
                                         "verbindliches Leistungsfach");
        pruefe(pfIn(2, 3, fkRechnungswesen), "Im Fachgymnasium Wirtschaft ist Rechnungswesen verbindliches "
                                            "Prüfungsfach");
        break;
    case saFGTechnik:
        // One of the three subjects is enough here, but Technik is demanded as Leistungsfach as
        // well. Together the two rules fix both Leistungsfächer: Technik plus Mathematics, Physics
        // or Chemistry.
        pruefe(pfIn(0, 1, fkMathematik) || pfIn(0, 1, fkPhysik) || pfIn(0, 1, fkChemie),
               "Im Fachgymnasium Technik ist eines der Fächer Mathematik, Physik oder Chemie verbindliches "
               "Leistungsfach");
        pruefe(pfIn(2, 3, fkWirtschaftslehre), "Im Fachgymnasium Technik ist Wirtschaftslehre (Technik) "
                                              "verbindliches Prüfungsfach");
        pruefe(pfIn(0, 1, fkTechnik), "Im Fachgymnasium Technik ist Technik verbindliches Leistungsfach");
        break;
    default:
        break;
    }
}

// Sums the courses of each half-year from FAlleKurse. Findings differ in weight: too few
// Leistungskurse reject the student, too few Grundkurse or too many hours merely add a note, and
// too few hours do one or the other depending on the setting.
void TSchuelerVOGO2002::PruefeHalbjahresSummen()
{
    // GetKSCheckStunden decides whether fewer than 24 weekly hours are an error or just a note.
    const bool streng = ruleSettings().GetKSCheckStunden();
    for (int n = 1; n <= 4; ++n) {
        int lks = 0;
        int gks = 0;
        int stunden = 0;
        bool praxis = false;
        for (const TCheckKurs* k : FAlleKurse) {
            if (k->sem != n)
                continue;
            if (k->lk)
                ++lks;
            else
                ++gks;
            stunden += k->FStunden;
            praxis = praxis || k->art == kaFachpraxis;
        }
        if (lks < 2)
            throw EZulassung(t("Im Halbjahr %1 müssen mindestens 2 Leistungskurse belegt sein").arg(n));
        // Half-years 1 and 2 are expected to have six Grundkurse, 3 and 4 five. Falling short is
        // not an error.
        const int mindestGK = n <= 2 ? 6 : 5;
        if (gks < mindestGK)
            VorUeberpInfoText.add(t("Im Halbjahr %1 sollten mindestens %2 Grundkurse belegt sein").arg(n).arg(mindestGK));
        if (stunden < 24) {
            const QString text = t("Die Wochenstundenzahl im Halbjahr %1 von 24 Stunden wurde unterschritten").arg(n);
            if (streng)
                throw EZulassung(text);
            VorUeberpInfoText.add(text);
        }
        // Above 36 hours the note appears in any case; 35 and 36 hours are tolerated if one of the
        // courses is kaFachpraxis. So 35 hours give a note without such a course and none with it,
        // while 37 hours give one either way.
        if ((stunden > 34 && !praxis) || stunden > 36)
            VorUeberpInfoText.add(t("Die Wochenstundenzahl im Halbjahr %1 beträgt %2").arg(n).arg(stunden)
                                  + QChar(InfoZeilenTrenner)
                                  + t("Hierzu ist die Genehmigung des Schulleiters / der Schulleiterin "
                                      "erforderlich (10.3 VO-GOF)"));
    }
}

// ---- obligations of the qualification phase ------------------------------------

void TSchuelerVOGO2002::PruefeBelegungsverpflichtungen(const TAuswahlParameter& P)
{
    BelegInfoText.clear();
    // The subject index and the flags are rebuilt on each call, because the courses keep their
    // flags from an earlier run and would otherwise distort this one.
    FFaecher.Clear();
    for (TCheckKurs* k : Kurse) {
        FFaecher.AddKurs(k);
        k->Benutzt = false;
        k->ohnehinBelegt = false;
    }
    PruefeStundenUndAnzahl();
    PruefePflichtPruefungsfaecher();        // 1. and 2.
    // 3.
    for (TCheckKurs* k : Kurse) {
        if (k->Benutzt) {
            k->ohnehinBelegt = true;
            k->Benutzt = false;
        }
    }
    // 4. German
    {
        TBelegungsSuche s({1, 2, 3, 4}, P[kkgDE]);
        if (!BelegeNach(s, KategorieFilter({fkDeutsch})))
            throw EZulassung(t("Deutsch wurde nicht durchgehend belegt"));
    }
    PruefeFremdspracheDurchgehend(P);       // 5.
    // 6. mathematics
    {
        TBelegungsSuche s({1, 2, 3, 4}, P[kkgMA]);
        if (!BelegeNach(s, KategorieFilter({fkMathematik})))
            throw EZulassung(t("Mathematik wurde nicht durchgehend belegt"));
    }
    PruefeNaturwissenschaftUndSport();      // 7. and 8.
    PruefeProfilfaecher();                  // 9.
    // 10. consecutive pairs
    PruefeAufeinanderfolgendeKurse();
}

// Builds a predicate over subject indexes of FFaecher for use with BelegeNach. The set is copied
// into the lambda, so a temporary may be passed in; the object itself is captured by pointer and
// has to outlive the predicate.
std::function<bool(int)> TSchuelerVOGO2002::KategorieFilter(FachKategorienSet kats)
{
    return [this, kats](int i) { return kats.contains(FFaecher.GetKategorie(i)); };
}

// Offers the course lists of all subjects accepted by istKandidat to the search and marks the
// result as used if it succeeds. On failure no course is marked, and the caller chooses the error
// message.
bool TSchuelerVOGO2002::BelegeNach(TBelegungsSuche& s, const std::function<bool(int)>& istKandidat)
{
    for (int i = 0; i < FFaecher.Count(); ++i) {
        if (istKandidat(i))
            s.SucheFach(*FFaecher.GetKursListe(i));
    }
    if (s.Gefunden())
        s.SetzeBenutzt(true);
    return s.Gefunden();
}

// Weekly hours of every course and the number of courses with a mark.
void TSchuelerVOGO2002::PruefeStundenUndAnzahl()
{
    const bool streng = ruleSettings().GetKSCheckStunden();
    // Reports a deviation as an error or as a note, depending on the setting. In strict mode the
    // first deviation ends the check; otherwise they accumulate in BelegInfoText.
    const auto schaltbar = [&](const QString& text) {
        if (streng)
            throw EZulassung(text);
        BelegInfoText.add(text);
    };
    const QString& sp11 = FSprache11->fach();

    // hours and number
    int mitNote = 0;
    for (const TCheckKurs* k : Kurse) {
        const FachKategorien kat = k->v->kategorie;
        const bool istSprache11 = gleichesFach(sp11, k->v->fach);
        if (k->lk) {
            if (kat != fkSport && k->FStunden != 5)
                schaltbar(t("Ein Leistungskurs im Fach ") + k->fach + t(" ist nicht 5stündig"));
            else if (kat == fkSport && k->FStunden != 6)
                schaltbar(t("Ein Leistungskurs im Fach Sport ist nicht 6stündig"));
        } else if (kat == fkSport) {
            if (k->FStunden != 2)
                schaltbar(t("Ein Grundkurs Sport ist nicht 2stündig"));
        } else if (istSprache11) {
            // The expected hours change over time: four in half-years 1 and 2, three in 3 and 4.
            if (k->sem <= 2 && k->FStunden != 4)
                schaltbar(t("Ein Kurs in einer neu begonnen Fremdsprache muss in den ersten beiden Halbjahren "
                            "4stündig erteilt werden"));
            else if (k->sem >= 3 && k->FStunden != 3)
                schaltbar(t("Ein Kurs in einer neu begonnen Fremdsprache muss in den letzten beiden Halbjahren "
                            "3stündig erteilt werden"));
        } else if (k->FStunden != 3) {
            // A two-hour Grundkurs outside the foreign languages gives a note even in strict mode.
            // Two hours of History are thus noted, whereas two hours of an ordinary foreign
            // language or four hours of History go through schaltbar.
            if (k->FStunden == 2 && !KatFremdsprachen.contains(kat))
                BelegInfoText.add(t("Der Grundkurs im Fach ") + k->fach + t(" im Halbjahr %1 ist nur 2stündig").arg(k->sem));
            else
                schaltbar(t("Ein Grundkurs im Fach ") + k->fach
                          + t(" (Halbjahr %1) hat die falsche Stundenanzahl").arg(k->sem));
        }
        // Courses whose note() is 0 do not count towards the minimum of 33.
        if (k->note() != 0)
            ++mitNote;
    }
    // Independent of the strict setting: 32 counted courses are refused in either mode.
    if (mitNote < 33)
        throw EZulassung(t("Es müssen mindestens 33 Kurse belegt werden"));
    for (const TCheckKurs* k : Kurse) {
        // A Grundkurs in the same subject as one of the Leistungsfächer is accepted, but the user
        // is told that it needs to be released as a supplement.
        if (!k->lk && (gleichesFach(GetPfL(PLK1)->fach, k->v->fach) || gleichesFach(GetPfL(PLK2)->fach, k->v->fach)))
            BelegInfoText.add(t("Ein Grundkurs im Leistungskurs ") + k->v->fach
                              + t(" muß als auf den Leistungskurs bezogene Ergänzung freigegeben sein (12.1 VO-GOF)"));
    }
}

// Demands courses in all four half-years for each exam subject and for a compulsory language begun
// in year 11. At the end the courses found are recorded as ohnehinBelegt, meaning they are taken
// anyway.
void TSchuelerVOGO2002::PruefePflichtPruefungsfaecher()
{
    const QString& sp11 = FSprache11->fach();
    // 1. exam subjects
    for (int i = 0; i < 4; ++i) {
        const TPFLeistungen* p = GetPfL(VierPF[i]);
        TBelegungsSuche s({1, 2, 3, 4}, 1000, i < 2);
        // A subject without any course has no list; the search then stays empty and the Gefunden
        // test below reports it.
        if (TKursListe* kl = FFaecher.FindFach(p->fach))
            s.SucheFach(*kl);
        if (!s.Gefunden())
            throw EZulassung(t("Es wurden keine 4 Kurse im Prüfungsfach ") + p->fach + t(" gefunden"));
        s.SetzeBenutzt(true);
    }
    // 2. language begun in year 11
    if (!sp11.isEmpty() && FSprache11->sprachtyp != spWahl) {
        bool istPF = false;
        for (PKennungen pk : VierPF)
            istPF = istPF || gleichesFach(GetPfL(pk)->fach, sp11);
        // If the new language is an exam subject, the loop above has already demanded its four
        // courses, so a second search is unnecessary.
        if (!istPF) {
            TBelegungsSuche s({1, 2, 3, 4});
            if (TKursListe* kl = FFaecher.FindFach(sp11))
                s.SucheFach(*kl);
            if (!s.Gefunden())
                throw EZulassung(t("Es wurden keine 4 Kurse in der neu begonnen (Wahl-)Pflichtfremdsprache ") + sp11
                                 + t(" gefunden"));
            s.SetzeBenutzt(true);
        }
    }
    // 3.
    for (TCheckKurs* k : Kurse) {
        // Turns the marks into ohnehinBelegt and clears Benutzt, so that the general obligations
        // start with unmarked courses. The information which courses were required by exam
        // subjects survives in the other flag.
        if (k->Benutzt) {
            k->ohnehinBelegt = true;
            k->Benutzt = false;
        }
    }
}

// First collects the languages that may fulfil the obligation, then searches for one of them in
// all four half-years. With no eligible language the predicate accepts nothing and the method ends
// in the error.
void TSchuelerVOGO2002::PruefeFremdspracheDurchgehend(const TAuswahlParameter& P)
{
    const QString& sp11 = FSprache11->fach();
    // Four slots are enough: up to three from the loop over the languages of years 5, 7 and 9, and
    // one for the language begun in year 11.
    std::array<const TFremdsprache*, 4> kandidaten{};
    int anz = 0;
    for (const TFremdsprache* fs : {FSprache5, FSprache7, FSprache9}) {
        if (fs->fach().isEmpty() || !fs->pfwaehlbar)
            continue;
        // With year 11 attended here, the language must have lasted until then. Otherwise reaching
        // year 10 is enough, but the language must have been compulsory.
        if (FJahrgang11Teilgenommen ? fs->bis >= 11 : (fs->bis >= 10 && pflichtOderWahlpflicht(fs)))
            kandidaten[static_cast<std::size_t>(anz++)] = fs;
    }
    if (FJahrgang11Teilgenommen && !sp11.isEmpty() && FSprache11->pfwaehlbar)
        kandidaten[static_cast<std::size_t>(anz++)] = FSprache11;
    TBelegungsSuche s({1, 2, 3, 4}, P[kkgFS]);
    const bool ok = BelegeNach(s, [&](int i) {
        for (int j = 0; j < anz; ++j) {
            if (gleichesFach(kandidaten[static_cast<std::size_t>(j)]->fach(), FFaecher.Key(i)))
                return true;
        }
        return false;
    });
    if (!ok)
        throw EZulassung(t("Es wurde keine Fremdsprache durchgehend belegt, die mind. in der 11. "
                           "Jahrgangsstufe begonnen wurde und als Prüfungsfach genehmigt ist"));
}

void TSchuelerVOGO2002::PruefeNaturwissenschaftUndSport()
{
    // 7. a natural science
    {
        TBelegungsSuche s({1, 2, 3, 4});
        const bool ok = BelegeNach(s, [&](int i) {
            const FachKategorien kat = FFaecher.GetKategorie(i);
            // If year 11 was attended here, a science counts only when its attendance in the
            // preliminary stage is recognised; without year 11 the category suffices.
            return KatNaturwissenschaften.contains(kat)
                && (!FJahrgang11Teilgenommen || IstBelegungBeruecksichtigt(FFaecher.Key(i), kat, false));
        });
        if (!ok)
            throw EZulassung(t("Es wurde keine Naturwissenschaft durchgehend belegt"));
    }
    // 8. sport
    for (int n = 1; n <= 4; ++n) {
        // SportBefreit is indexed by the half-year number, 1 to 4. Excused half-years are skipped
        // here and compensated later by replacement courses in the last stage of PaarStufe.
        if (SportBefreit[static_cast<std::size_t>(n)])
            continue;
        // Each half-year gets its own search, so excused and attended half-years can be mixed
        // freely.
        TBelegungsSuche s({n});
        if (!BelegeNach(s, KategorieFilter({fkSport})))
            throw EZulassung(t("Im Halbjahr %1 wurde kein Sport-Kurs belegt").arg(n));
    }
}

void TSchuelerVOGO2002::PruefeProfilfaecher()
{
    // 9. profile subjects
    const auto profil = [&](FachKategorien kat, const char* text) {
        TBelegungsSuche s({1, 2, 3, 4});
        if (!BelegeNach(s, KategorieFilter({kat})))
            throw EZulassung(t(text));
    };
    switch (SchulArt) {
    case saFGAgrar:
        profil(fkAgrartechnik, "Agrartechnik wurde nicht durchgehend belegt");
        profil(fkWirtschaftslehre, "Wirtschaftslehre wurde nicht durchgehend belegt");
        break;
    case saFGHauswirtschaft:
        profil(fkErnaehrungslehre, "Ernährungslehre wurde nicht durchgehend belegt");
        profil(fkWirtschaftslehre, "Wirtschaftslehre wurde nicht durchgehend belegt");
        break;
    case saFGWirtschaft:
        profil(fkBetriebsVWL, "Betriebs- und Volkswirtschaftslehre wurde nicht durchgehend belegt");
        profil(fkRechnungswesen, "Rechnungswesen wurde nicht durchgehend belegt");
        break;
    case saFGTechnik:
        profil(fkTechnik, "Technik wurde nicht durchgehend belegt");
        profil(fkWirtschaftslehre, "Wirtschaftslehre wurde nicht durchgehend belegt");
        break;
    default:
        break;
    }
}

// Starts the recursive search for consecutive courses. The message is used only on failure, since
// a successful search may leave behind text from an abandoned attempt.
void TSchuelerVOGO2002::PruefeAufeinanderfolgendeKurse()
{
    QString meldung;
    // Other school types start at stage 2, leaving out the arts and Politics stages; stage 4 asks
    // them for a further pair in any subjects instead.
    const int start = (SchulArt == saGymnasium || SchulArt == saKGS_SZ) ? 0 : 2;
    if (!PaarStufe(start, meldung))
        throw EZulassung(meldung);
}

// Backtracking search, one obligation per stage. A stage takes a pair of half-years, marks its
// courses and calls the next stage; if that fails, it releases them and tries the other pair.
// Success means that all remaining stages were satisfied, and the marks then stay set. Only the
// choice between the pairs 1/2 and 3/4 is varied; the courses picked by TBelegungsSuche within a
// pair are not.
bool TSchuelerVOGO2002::PaarStufe(int stufe, QString& meldung)
{
    // Stage 6 is the last one, so going beyond it means that every obligation has been placed.
    if (stufe > 6)
        return true;
    const bool gym = SchulArt == saGymnasium || SchulArt == saKGS_SZ;
    const auto istPF = [this](const QString& fach) {
        for (PKennungen pk : VierPF) {
            if (gleichesFach(GetPfL(pk)->fach, fach))
                return true;
        }
        return false;
    };
    const auto felB = [this](int i) { return FFaecher.GetAufgabenfeld(i) == QLatin1String("B"); };

    bool religionPF = false;
    for (PKennungen pk : VierPF)
        religionPF = religionPF || KatReligion.contains(GetPfL(pk)->kategorie);
    // candidates of the stage: per subject, or pooled over subjects
    const auto kandidat = [&](int i) {
        const FachKategorien kat = FFaecher.GetKategorie(i);
        switch (stufe) {
        case 0: return KatKunstMusikDS.contains(kat);
        case 1: return kat == fkPolitik;
        case 2: return kat == fkGeschichte;
        // With religious instruction, religion and its alternatives qualify; without it, a subject
        // of field B that is not an exam subject takes their place.
        case 3: return religionsunterricht ? KatReliWNPhilo.contains(kat) : felB(i) && !istPF(FFaecher.Key(i));
        case 4: return !gym || (felB(i) && !KatReligion.contains(kat) && kat != fkWerteNormen);
        default: return false;
        }
    };
    bool gepoolt = false;
    // Stays null just for stages that return inside the switch. Each stage reaching the pair loop
    // has set a text, which the conversion at the end relies on.
    const char* text = nullptr;
    switch (stufe) {
    case 0:
        text = "Es wurden keine zwei aufeinander folgenden Kurse in Kunst, Musik oder Darstellendem Spiel gefunden";
        break;
    case 1:
        // No separate Politics pair is required in this case, so the search moves on without
        // marking anything.
        if (BFachUnterPFaechern())
            return PaarStufe(stufe + 1, meldung);
        text = "Es wurden keine zwei aufeinander folgenden Kurse in Politik gefunden";
        break;
    case 2:
        text = "Es wurden keine zwei aufeinander folgenden Kurse in Geschichte gefunden";
        break;
    case 3:
        if (religionsunterricht) {
            // Pooling lets different subjects form the pair together, for example Religion in
            // half-year 1 and Philosophie in half-year 2.
            gepoolt = true;
            text = "Es wurden keine zwei aufeinander folgenden Kurse in Religion, Werte und Normen oder Philosophie "
                   "gefunden";
        } else {
            text = "Es wurden keine zwei aufeinander folgenden Kurse in einem Fach aus Aufgabenfeld B gefunden, das "
                   "nicht Prüfungsfach ist";
        }
        break;
    case 4:
        if (!gym) {
            text = "Es wurden keine zwei weitere aufeinanderfolgende Kurse beliebiger Fächer gefunden (Ersatz für "
                   "Kunst/Musik/Darstellendes Spiel)";
        } else {
            // At a Gymnasium or KGS this extra pair is due only when a religion subject is an exam
            // subject.
            if (!religionPF)
                return PaarStufe(stufe + 1, meldung);
            text = "Religion ist Prüfungsfach: Es wurden keine zwei aufeinander folgenden Kurse in einem weiteren "
                   "Fach aus Aufgabenfeld B außer Religion, Werte und Normen (+ggf. Philosophie) gefunden";
        }
        break;
    case 5:
        return PaarStufe(stufe + 1, meldung);
    default: {
        // replacement courses for the half-years excused from sport
        int befreit[4] = {0, 0, 0, 0};
        int anz = 0;
        for (int n = 1; n <= 4; ++n) {
            if (SportBefreit[static_cast<std::size_t>(n)])
                befreit[anz++] = n;
        }
        if (anz == 0)
            return PaarStufe(stufe + 1, meldung);
        TBelegungsSuche s({befreit[0], befreit[1], befreit[2], befreit[3]});
        s.NeuerPool();
        // Every subject goes into the pool, because the replacement courses may come from any of
        // them.
        for (int i = 0; i < FFaecher.Count(); ++i)
            s.AddPool(*FFaecher.GetKursListe(i));
        s.SuchePool();
        if (s.Gefunden()) {
            s.SetzeBenutzt(true);
            if (PaarStufe(stufe + 1, meldung))
                return true;
            // Releases the courses before returning, so that earlier stages can retry with the
            // other pair on clean flags.
            s.SetzeBenutzt(false);
        }
        if (meldung.isEmpty())
            meldung = t("Es wurden nicht genügend beliebige Kurse als Ersatz für Sport-Kurse gefunden");
        return false;
    }
    }

    // Half-years 2 and 3 are consecutive too but are not offered as a pair.
    for (const auto& paar : {std::pair{1, 2}, std::pair{3, 4}}) {
        TBelegungsSuche s({paar.first, paar.second});
        if (gepoolt) {
            s.NeuerPool();
            for (int i = 0; i < FFaecher.Count(); ++i) {
                if (kandidat(i))
                    s.AddPool(*FFaecher.GetKursListe(i));
            }
            s.SuchePool();
        } else {
            for (int i = 0; i < FFaecher.Count(); ++i) {
                if (kandidat(i))
                    s.SucheFach(*FFaecher.GetKursListe(i));
            }
        }
        if (!s.Gefunden())
            continue;
        s.SetzeBenutzt(true);
        if (PaarStufe(stufe + 1, meldung))
            return true;
        // Undoing the marks is what makes the second attempt independent of the first. Without it
        // the courses of the abandoned pair would still count as used.
        s.SetzeBenutzt(false);
    }
    // The first message recorded wins, and it comes from the deepest stage reached. If the arts
    // pair is found but Politics fails, stage 1 sets its text and stage 0 keeps it while
    // unwinding, so the user reads about Politics.
    if (meldung.isEmpty())
        meldung = t(text);
    return false;
}

// ---- introductory phase -------------------------------------------------------

void TSchuelerVOGO2002::EPhCheckBelegung()
{
    erg.InfoText.clear();
    SetzeErsteValenzen();
    PruefeEPhStunden();
    BaueEPhKursliste();
    UebernehmeEPhSprachnoten();

    const bool gym = SchulArt == saGymnasium || SchulArt == saKGS_SZ;
    const auto pruefe = [](bool ok, const char* text) {
        if (!ok)
            throw E11BelegungNichtErfuellt(t(text));
    };
    // 2.-7.
    pruefe(HatKursInBeidenEPhHalbjahren({fkDeutsch}, 3), "Deutsch wurde nicht durchgehend belegt");
    // Gymnasium and KGS need Politics in both half-years, the other school types in one.
    if (gym)
        pruefe(HatKursInBeidenEPhHalbjahren({fkPolitik}, 3), "Politik wurde nicht durchgehend belegt");
    else
        pruefe(HatKursInEinemEPhHalbjahr({fkPolitik}, 3), "Es wurde kein Politik-Kurs belegt");
    pruefe(HatKursInEinemEPhHalbjahr({fkGeschichte}, 3), "Es wurde kein Geschichts-Kurs belegt");
    if (gym)
        pruefe(HatKursInEinemEPhHalbjahr({fkErdkunde}, 3), "Es wurde kein Erdkunde-Kurs belegt");
    if (religionsunterricht)
        pruefe(HatKurs(KatReliWNPhilo, 1, 2) && HatKurs(KatReliWNPhilo, 2, 2),
               "Religion, Werte und Normen oder Philosophie wurde nicht durchgehend belegt");
    pruefe(HatKursInBeidenEPhHalbjahren({fkMathematik}, 3), "Mathematik wurde nicht durchgehend belegt");
    // The two half-years are tested separately because a student can be excused from sport in just
    // one of them.
    if (!SportBefreit[1])
        pruefe(HatKurs({fkSport}, 1, 2), "Sport wurde in 11.1 nicht belegt");
    if (!SportBefreit[2])
        pruefe(HatKurs({fkSport}, 2, 2), "Sport wurde in 11.2 nicht belegt");
    // 8.
    PruefeSprachverpflichtung();
    // 9.
    if (SchulArt == saFGAgrar || SchulArt == saFGHauswirtschaft || SchulArt == saFGWirtschaft) {
        // Counts science categories, not courses: two courses in the same science add 1 and do not
        // reach the required 2.
        int anz = 0;
        for (FachKategorien kat : KatNaturwissenschaften)
            anz += HatKursInEinemEPhHalbjahr({kat}, 3) ? 1 : 0;
        pruefe(anz >= 2, "Es wurden keine Kurse in zwei Naturwissenschaften belegt");
    } else if (SchulArt == saFGTechnik) {
        pruefe(HatKursInBeidenEPhHalbjahren({fkPhysik}, 3), "Physik wurde nicht durchgehend belegt");
        pruefe(HatKursInEinemEPhHalbjahr({fkChemie, fkBiologie}, 3),
               "Es wurde kein Kurs einer weiteren Naturwissenschaft belegt");
    }
    // 10.
    switch (SchulArt) {
    case saFGAgrar:
        pruefe(HatKursInBeidenEPhHalbjahren({fkAgrartechnik}, 3), "Es wurden keine 2 Kurse Agrartechnik belegt");
        pruefe(HatKursInBeidenEPhHalbjahren({fkWirtschaftslehre}, 3), "Es wurden keine 2 Kurse Wirtschaftslehre belegt");
        break;
    case saFGHauswirtschaft:
        pruefe(HatKursInBeidenEPhHalbjahren({fkErnaehrungslehre}, 3), "Es wurden keine 2 Kurse Ernährungslehre belegt");
        pruefe(HatKursInBeidenEPhHalbjahren({fkWirtschaftslehre}, 3), "Es wurden keine 2 Kurse Wirtschaftslehre belegt");
        break;
    case saFGWirtschaft:
        pruefe(HatKursInBeidenEPhHalbjahren({fkBetriebsVWL}, 3),
               "Es wurden keine 2 Kurse Betriebs- und Volkswirtschaftslehre belegt");
        pruefe(HatKursInBeidenEPhHalbjahren({fkRechnungswesen}, 3), "Es wurden keine 2 Kurse Rechnungswesen belegt");
        break;
    case saFGTechnik:
        pruefe(HatKursInBeidenEPhHalbjahren({fkTechnik}, 3), "Es wurden keine 2 Kurse Technik belegt");
        pruefe(HatKursInEinemEPhHalbjahr({fkWirtschaftslehre}, 3), "Es wurden kein Kurs Wirtschaftslehre belegt");
        break;
    default:
        break;
    }
    // 11.
    int naturKurse = 0;
    if (gym) {
        pruefe(HatKursInBeidenEPhHalbjahren(KatKunstMusikDS, 3), "Es wurden keine 2 Kurse in Kunst/Musik/darst. Spiel belegt");
        for (int n = 1; n <= 2; ++n) {
            int mit3 = 0;
            int vorhanden = 0;
            for (FachKategorien kat : KatNaturwissenschaften) {
                mit3 += HatKurs({kat}, n, 3) ? 1 : 0;
                vorhanden += HatKurs({kat}, n, 0) ? 1 : 0;
            }
            // Fewer than two sciences confirmed with the value 3 can be offset if every science is
            // confirmed with 2. Example: one science passes with 3 and the others with 2, so mit3
            // is 1, alle stays true and the half-year is accepted.
            if (mit3 < 2) {
                bool alle = true;
                for (FachKategorien kat : KatNaturwissenschaften)
                    alle = alle && HatKurs({kat}, n, 2);
                if (!alle)
                    throw E11BelegungNichtErfuellt(
                        t("Es wurden in 11.%1 keine zwei (bzw. drei) Kurse in Naturwissenschaften belegt").arg(n));
            }
            // Each half-year adds 2, or 3 if vorhanden is 3. Three sciences in 11.1 and two in
            // 11.2 give naturKurse = 5.
            naturKurse += vorhanden == 3 ? 3 : 2;
        }
    }
    // 12.
    const int befreit = (SportBefreit[1] ? 1 : 0) + (SportBefreit[2] ? 1 : 0);
    // The value -1 means that no count is defined for the school type, which switches off the
    // replacement check. Otherwise abzug is the number of courses subtracted before looking for
    // sport replacements. With naturKurse = 4 at a Gymnasium it is 20, so a student excused in
    // both half-years needs at least 22 courses.
    int abzug = -1;
    if (gym)
        abzug = 16 + naturKurse;
    else if (SchulArt == saFGAgrar || SchulArt == saFGHauswirtschaft || SchulArt == saFGWirtschaft)
        abzug = 18;
    else if (SchulArt == saFGTechnik)
        abzug = 19;
    if (abzug >= 0 && Kurse.Count() - abzug < befreit)
        throw E11BelegungNichtErfuellt(t("Es wurden nicht genügend Ersatzkurse für Sport belegt"));
    // 13.
    PruefeVersetzungskonferenz();
}

// Looks for two languages. The first must be the one from year 5 or year 7; the second is sought
// in the order year 7, year 9, year 11, and the method returns as soon as one fits.
void TSchuelerVOGO2002::PruefeSprachverpflichtung()
{
    const TFremdsprache* erste = nullptr;
    if (HatKurseInSem1UndSpaeter(FSprache5->fach()))
        erste = FSprache5;
    else if (HatKurseInSem1UndSpaeter(FSprache7->fach()))
        erste = FSprache7;
    else
        throw E11BelegungNichtErfuellt(
            t("Es wurden keine 2 Kurse einer im 5. oder 7. Schuljahrgangbegonnenen Fremdsprache belegt"));

    // The year 7 language can be the second one only if the year 5 language was the first;
    // otherwise the same courses would count twice.
    if (erste == FSprache5 && HatKurseInSem1UndSpaeter(FSprache7->fach()))
        return;
    if (FSprache9->sprachtyp != spWahl && HatKurseInSem1UndSpaeter(FSprache9->fach()))
        return;
    if (FSprache9->note10 && *FSprache9->note10 <= 4 && HatKurseInSem1UndSpaeter(FSprache9->fach()))
        return;
    if (FSprache11->sprachtyp != spWahl && HatKurseInSem1UndSpaeter(FSprache11->fach()))
        return;
    // Reached only if the language begun in year 11 did not qualify above. If its courses exist,
    // the cause is its elective status, which deserves a more precise message than the general one
    // below.
    if (HatKurseInSem1UndSpaeter(FSprache11->fach()))
        throw E11BelegungNichtErfuellt(t("Eine neu begonnene 2. Fremdsprache muss als Wahlpflichtfremdsprache gewählt werden"));
    throw E11BelegungNichtErfuellt(t("Es wurden keine 2 Kurse einer weiteren Fremdsprache belegt"));
}

// Compares the stated exam subjects with the course choices. A contradiction is treated as
// inconsistent input (EFalscheDaten), not as a failed obligation.
void TSchuelerVOGO2002::PruefePFachUndKurswahlenKonsistenz()
{
    const struct {
        PKennungen pk;
        KursTypen typ;
    } faecher[] = {{PLK1, ktLK}, {PLK2, ktLK}, {PP3, ktP3}, {PP4, ktP4}, {PP4Ersatz, ktP4}};
    for (const auto& f : faecher) {
        const TPFLeistungen* p = GetPfL(f.pk);
        // Positions without a subject are skipped, so an unfilled one causes no error.
        if (p->fach.isEmpty())
            continue;
        bool gefunden = false;
        for (const TCheckKurs* k : FAlleKurse) {
            // Only the course of half-year 4 is compared, and type and subject must both match. A
            // course without subject data (v is null) is passed over before its subject name is
            // read.
            if (k->sem == 4 && k->typ == f.typ && k->v && gleichesFach(k->v->fach, p->fach)) {
                gefunden = true;
                break;
            }
        }
        if (!gefunden)
            throw EFalscheDaten(t("Zum angegebenen Prüfungsfach ") + p->fach
                                + t(" wurde keine passende Kurswahl gefunden\n\r")
                                + t("Bitte passen Sie die Prüfungsfach-Angabe den Wahlen an"));
    }
}

} // namespace orvik
