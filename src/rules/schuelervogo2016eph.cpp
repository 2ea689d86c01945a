// Regulation 2016: obligations of the introductory phase by school kind
// and of the preparatory course.
#include "rules/schuelervogo2016.h"

#include "rules/echeck.h"
#include "rules/regelhilfen.h"

namespace orvik {

using regeln::t;

namespace {
// Subjects that can stand in for each other in the religion obligation.
constexpr FachKategorienSet KatReliWNPhilo = {fkKathReligion, fkEvReligion, fkPhilosophie, fkWerteNormen};
constexpr FachKategorienSet KatKuenste = {fkKunst, fkMusik, fkDarstellSpiel};
} // namespace

// Builds the course list of the phase, then applies the obligations of the school kind and the
// language obligation. The first unmet subject obligation throws E11BelegungNichtErfuellt, so
// later ones are not reported in the same call.
void TSchuelerVOGO2016::EPhCheckBelegung()
{
    // 1.
    erg.InfoText.clear();
    // These three steps prepare what the checks below read, so they must come first.
    // VorKurseCheckBelegung starts the same way but takes over the language marks of the
    // preparatory course.
    SetzeErsteValenzen();
    BaueEPhKursliste();
    UebernehmeEPhSprachnoten();

    const auto pruefe = [](bool ok, const char* text) {
        if (!ok)
            throw E11BelegungNichtErfuellt(t(text));
    };
    const auto durch = [this](FachKategorien kat, int stunden) {
        return IstKategorieDurchgehendBelegt(FachKategorienSet{kat}, stunden);
    };
    // one subject of the set through
    const auto einesDurch = [&](FachKategorienSet kats, int stunden) {
        // One and the same subject has to run through; two subjects with one half-year each do not
        // satisfy this.
        for (FachKategorien kat : kats) {
            if (durch(kat, stunden))
                return true;
        }
        return false;
    };
    // Counts subjects and not courses, since each category adds at most 1.
    const auto anzahlDurch = [&](FachKategorienSet kats, int stunden) {
        int n = 0;
        for (FachKategorien kat : kats)
            n += durch(kat, stunden) ? 1 : 0;
        return n;
    };
    // Accepts one arts subject through both half-years, or two different ones in turn, such as art
    // in the first and music in the second.
    const auto kuenste = [&]() {
        bool ok = einesDurch(KatKuenste, 2);
        // Tries each ordered pair, because a in the first half-year and b in the second differs
        // from the reverse.
        for (FachKategorien a : KatKuenste) {
            for (FachKategorien b : KatKuenste) {
                if (a != b && HatKurs({a}, 1, 2) && HatKurs({b}, 2, 2))
                    ok = true;
            }
        }
        pruefe(ok, "Kunst oder Musik oder Darstellendes Spiel wurden nicht ausreichend belegt");
    };
    // Does nothing when the pupil has no religious education flag set.
    const auto religion = [&]() {
        if (!religionsunterricht)
            return;
        // Taught in blocks, one half-year is enough. Otherwise both half-years are needed, but the
        // subject may change within the set, for example religion first and philosophy second.
        if (IstKategorieEpochal(KatReliWNPhilo))
            pruefe(HatKursInEinemEPhHalbjahr(KatReliWNPhilo, 2),
                   "Religion, Werte und Normen oder Philosophie wurde nicht ausreichend belegt");
        else
            pruefe(HatKurs(KatReliWNPhilo, 1, 2) && HatKurs(KatReliWNPhilo, 2, 2),
                   "Religion, Werte und Normen oder Philosophie wurde nicht durchgehend belegt");
    };
    // Computer science counts like a science in the college and evening-school cases below.
    constexpr FachKategorienSet nwInf = {fkPhysik, fkChemie, fkBiologie, fkInformatik};

    switch (SchulArt) {
    case saGymnasium:
    case saKGS_SZ: {
        // 2.
        pruefe(durch(fkDeutsch, 3), "Deutsch wurde nicht ausreichend belegt");
        pruefe(durch(fkMathematik, 3), "Mathematik wurde nicht ausreichend belegt");
        kuenste();
        pruefe(durch(fkGeschichte, 2), "Geschichte wurde nicht ausreichend belegt");
        pruefe(durch(fkErdkunde, 1), "Erdkunde wurde nicht ausreichend belegt");
        pruefe(durch(fkPolitik, 2), "Politik wurde nicht ausreichend belegt");
        religion();
        const bool ph = durch(fkPhysik, 2);
        const bool ch = durch(fkChemie, 2);
        const bool bi = durch(fkBiologie, 2);
        const bool inf = durch(fkInformatik, 2);
        // The four terms are all the ways to pick three of the four subjects, so computer science
        // can replace any one science.
        pruefe((ph && ch && bi) || (ph && ch && inf) || (ph && inf && bi) || (inf && ch && bi),
               "Biologie, Chemie und Physik oder als Ersatzfach Informatik wurden nicht durchgehend belegt.");
        // Index 1 and 2 are the half-years. An exemption counts as a course taken in that
        // half-year.
        const bool sp1 = SportBefreit[1] || HatKurs({fkSport}, 1, 2);
        const bool sp2 = SportBefreit[2] || HatKurs({fkSport}, 2, 2);
        // Sport is needed in both half-years, or in just one when SportEpochalEPh is set.
        pruefe((sp1 && (sp2 || SportEpochalEPh)) || (sp2 && (sp1 || SportEpochalEPh)),
               "Sport wurde nicht ausreichend belegt");
        break;
    }
    // German and mathematics need four hours here instead of three, and sport is not checked.
    case saKolleg:
        // 3.
        pruefe(durch(fkDeutsch, 4), "Deutsch wurde nicht ausreichend belegt");
        pruefe(durch(fkMathematik, 4), "Mathematik wurde nicht ausreichend belegt");
        kuenste();
        religion();
        // A single subject of the four, taken through, is enough.
        pruefe(einesDurch({fkGeschichte, fkErdkunde, fkPolitik, fkWirtschaftslehre}, 2),
               "Politik-Wirtschaft, Geschichte, Erdkunge oder Wirtschaftslehre wurde nicht ausreichend belegt");
        // Physics with computer science passes as well as two sciences.
        pruefe(anzahlDurch(nwInf, 2) >= 2,
               "zwei Naturwissenschaften oder als Ersatzfach Informatik wurden nicht durchgehend belegt.");
        break;
    // The shortest list: no arts, religion or sport, and one science or computer science is
    // enough. Economics does not count for the social subject here, unlike at the college.
    case saAbendGymnasium:
        // 4.
        pruefe(durch(fkDeutsch, 4), "Deutsch wurde nicht ausreichend belegt");
        pruefe(durch(fkMathematik, 4), "Mathematik wurde nicht ausreichend belegt");
        pruefe(einesDurch({fkGeschichte, fkErdkunde, fkPolitik}, 2),
               "Politik-Wirtschaft, Geschichte oder Erdkunge  wurde nicht ausreichend belegt");
        pruefe(einesDurch(nwInf, 2),
               "Biologie, Chemie oder Physik oder als Ersatzfach Informatik wurden nicht durchgehend belegt.");
        break;
    default:
        // 5. no subject obligations
        break;
    }
    // 6.
    if (!SprachenverpflichtungImAusland())
        PruefeSprachverpflichtung();
    // Runs for every school kind, the default case included, and last, so it is reached once the
    // obligations above have thrown nothing.
    PruefeVersetzungskonferenz();
}

// Checks courses and marks of German, mathematics and English, then a second foreign language,
// then the language obligation. Missing courses and weak marks throw VorkursBelegungNichtErfuellt,
// a missing mark throws EFalscheDaten.
void TSchuelerVOGO2016::VorKurseCheckBelegung()
{
    // 1.
    erg.InfoText.clear();
    SetzeErsteValenzen();
    BaueEPhKursliste();
    UebernehmeVorkursSprachnoten();

    // 2.
    if (!VorkursNurSprachverpflichtung()) {
        // Skipped as a whole when the preparatory course serves the language obligation alone; the
        // steps after it still apply.
        const struct {
            FachKategorien kat;
            const char* name;
        } faecher[] = {{fkDeutsch, "Deutsch"}, {fkMathematik, "Mathematik"}, {fkEnglisch, "Englisch"}};
        for (const auto& f : faecher) {
            const QString name = t(f.name);
            if (!HatKursInBeidenEPhHalbjahren({f.kat}, 2))
                throw VorkursBelegungNichtErfuellt(name + t(" wurde nicht ausreichend belegt"));
            // a missing grade is reported, never read as 0
            int note[2] = {0, 0};
            for (int h = 1; h <= 2; ++h) {
                // A course without a mark is kept only until one with a mark turns up; the first
                // marked course of the half-year then stays. The loop relies on v being set for
                // the entries of Kurse.
                const TCheckKurs* mit = nullptr;
                for (const TCheckKurs* k : Kurse) {
                    if (k->v->kategorie == f.kat && k->sem == h && (!mit || mit->Null))
                        mit = k;
                }
                // Valid marks run from 1 to 6. Without this test a 0 would improve the average
                // below.
                if (!mit || mit->Null || mit->note() < 1 || mit->note() > 6)
                    throw EFalscheDaten(t("Vorkurs: Im Fach %1 fehlt die Note des %2. Halbjahres").arg(name).arg(h));
                note[h - 1] = mit->note();
            }
            // (n1 + n2) / 2 <= 3.4, in tenths
            if ((note[0] + note[1]) * 5 > 34)
                throw VorkursBelegungNichtErfuellt(t("Der Notendurchschnitt im Fach ") + name
                                                   + t(" muss mindestes 3,4 sein."));
            // The average alone is not enough: 1 and 5 give 6 * 5 = 30, within 34, yet 5 is too
            // weak. The pair 3 and 4 fails earlier with 35.
            if (note[0] > 4 || note[1] > 4)
                throw VorkursBelegungNichtErfuellt(t("Eine Note im Fach ") + name + t(" muss mindestes ausreichend sein."));
        }
    }
    // 3.
    if (!HatKursInBeidenEPhHalbjahren(KatFremdsprachen - FachKategorienSet{fkEnglisch}, 2))
        throw VorkursBelegungNichtErfuellt(t("eine zweite Fremdsprache wurde nicht ausreichend belegt"));
    // 4.
    if (!SprachenverpflichtungImAusland())
        PruefeSprachverpflichtung();
}

} // namespace orvik
