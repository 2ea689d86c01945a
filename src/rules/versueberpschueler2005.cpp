#include "rules/versueberpschueler2005.h"

#include "domain/exception.h"
#include "rules/fremdsprache.h"

#include <algorithm>

namespace orvik {

namespace {
bool note1bis4(const std::optional<int>& n)
{
    return n && *n >= 1 && *n <= 4;
}

int rang(const TVersFach* f)
{
    return f->punkte == 0 ? 7 : f->punkte; // no grade sorts last
}
} // namespace

TVersFach* TVersUeberpSchueler2005::WaehleSprache(const std::array<TVersFach*, 4>& l, TSprachPruefFunktion test,
                                                  const TVersFach* ausser) const
{
    TVersFach* gewaehlt = nullptr;
    for (std::size_t i = 0; i < 4; ++i) {
        TVersFach* f = l[i];
        const TFremdsprache* fs = FFremdsprache[i];
        if (!f || !fs || f == ausser || enthaelt(versRel, f) || !test(fs))
            continue;
        if (!gewaehlt || (f->punkte != 0 && f->punkte < gewaehlt->punkte))
            gewaehlt = f;
    }
    return gewaehlt;
}

void TVersUeberpSchueler2005::NimmRelevanteFaecher()
{
    NimmPflichtfach(fkDeutsch, "Deutsch konnte nicht gefunden werden");
    NimmPflichtfach(fkMathematik, "Mathematik konnte nicht gefunden werden");

    const auto l = FindeSprachnoten();
    TVersFach* erste = WaehleSprache(l, &TEPh2005SprachBedingung::IstFortgefuehrtePflichtWahlPflicht, nullptr);
    if (!erste)
        throw Exception(QString::fromUtf8("keine weitergeführte Pflicht- oder Wahlpflichtfremdsprache gefunden"));
    versRel.push_back(erste);

    TVersFach* zweite = WaehleSprache(l, &TEPh2005SprachBedingung::IstFortgefuehrtePflichtWahlPflicht, erste);
    if (!zweite)
        zweite = WaehleSprache(l, &TEPh2005SprachBedingung::IstFortgefuehrteWahlMitAusreichend, erste);
    if (!zweite)
        zweite = WaehleSprache(l, &TEPh2005SprachBedingung::IstNeuePflicht, erste);
    if (!zweite) {
        bool nochZuBelegen = false;
        for (std::size_t i = 0; i < 4; ++i) {
            if (l[i] == erste && erste)
                continue;
            if (FFremdsprache[i] && TEPh2005SprachBedingung::IstBelegungErfuellt(FFremdsprache[i])) {
                nochZuBelegen = true;
                break;
            }
        }
        if (!nochZuBelegen && !GetEPhSprachVerpfZweiteFSErf())
            throw Exception(QString::fromUtf8("keine zweite Pflicht- oder Wahlpflichtfremdsprache gefunden"));
    } else {
        versRel.push_back(zweite);
    }

    for (TVersFach* f : nutzbar) {
        if (!enthaelt(versRel, f))
            versRel.push_back(f);
    }
    const bool mitSport = std::any_of(versRel.begin(), versRel.end(), [](const TVersFach* f) { return f->kat == fkSport; });
    const int noetig = mitSport ? 13 : 12;
    if (static_cast<int>(versRel.size()) < noetig)
        throw Exception(Formatiere("Es konnten keine %d versetzungsrelevanten Fächer gefunden werden",
                                   {QString::number(noetig)}));
}

bool TVersUeberpSchueler2005::EntscheideVersetzung(std::optional<int>)
{
    LoescheErgebnis();
    NimmRelevanteFaecher();

    std::stable_sort(versRel.begin(), versRel.end(),
                     [](const TVersFach* a, const TVersFach* b) { return rang(a) < rang(b); });
    for (TVersFach* f : versRel) {
        if (f->punkte == 6 || f->punkte == 0)
            NullFaecher.push_back(f);
        if (f->punkte == 5 || f->punkte == 6 || f->punkte == 0)
            unterFaecher.push_back(f);
    }
    const auto zahl = [](int n) { return QString::number(n); };

    if (NullFaecher.size() >= 2) {
        grund = QString::fromUtf8("Es wurde mehr als ein versetzungsrelevantes Fach mit 6 benotet.");
        return false;
    }
    if (NullFaecher.size() == 1) {
        if (unterFaecher.size() >= 2) {
            grund = QString::fromUtf8("Neben einer Benotung mit 6 wurde ein weiteres versetzungsrelevantes Fach "
                                      "schlechter als 4 benotet.");
            return false;
        }
        TVersFach* z = NullFaecher.front();
        TVersFach* c1 = Ausgleichskandidat(z, {z});
        if (c1 && c1->punkte >= 1 && c1->punkte <= 2) {
            AusgleichFaecher = {c1};
            grund = Formatiere("Die Benotung mit einer 6 im Fach %s könnte mit einer %d im Fach %s ausgeglichen "
                               "werden. Kann eine erfolgreiche Mitarbeit in der QPhase erwartet werden?",
                               {z->kuerzel, zahl(c1->punkte), c1->kuerzel});
            return true;
        }
        TVersFach* c2 = c1 ? Ausgleichskandidat(z, {z, c1}, c1) : nullptr;
        if (c1 && c2 && c1->punkte >= 1 && c1->punkte <= 3 && c2->punkte >= 1 && c2->punkte <= 3) {
            AusgleichFaecher = {c1, c2};
            grund = Formatiere("Die Benotung mit einer 6 im Fach %s könnte mit einer %d im Fach %s und einer %d im "
                               "Fach %s ausgeglichen werden. Kann eine erfolgreiche Mitarbeit in der QPhase erwartet "
                               "werden?",
                               {z->kuerzel, zahl(c1->punkte), c1->kuerzel, zahl(c2->punkte), c2->kuerzel});
            return true;
        }
        grund = Formatiere("Die Benotung mit einer 6 im Fach %s kann nicht ausgeglichen werden.", {z->kuerzel});
        return false;
    }
    if (unterFaecher.size() >= 3) {
        grund = QString::fromUtf8("Mehr als zwei Fächer wurden mit einer 5 benotet.");
        return false;
    }
    if (unterFaecher.size() == 2) {
        TVersFach* a = unterFaecher[0];
        TVersFach* b = unterFaecher[1];
        for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
            TVersFach* cx = Ausgleichskandidat(x, {x, y});
            TVersFach* cy = cx ? Ausgleichskandidat(y, {x, y, cx}) : nullptr;
            if (cx && cy && cx->punkte > 0 && cy->punkte > 0 && cx->punkte + x->punkte <= 8
                && cy->punkte + y->punkte <= 8) {
                AusgleichFaecher = {cx, cy};
                grund = Formatiere("Die Leistungen in den Fächern %s und %s könnten durch Leistungen in den Fächern "
                                   "%s und %s ausgeglichen werden. Kann eine erfolgreiche Mitarbeit in der "
                                   "Qualifikationsphase erwartet werden?",
                                   {x->kuerzel, y->kuerzel, cx->kuerzel, cy->kuerzel});
                return true;
            }
        }
        grund = Formatiere("Die Leistungen in den Fächern %s und %s können nicht ausgeglichen werden.",
                           {a->kuerzel, b->kuerzel});
        return false;
    }
    if (unterFaecher.size() == 1) {
        grund = QString::fromUtf8("Es wurde nur ein Fach mit einer 5 benotet.");
        return true;
    }
    grund = QString::fromUtf8("Alle versetzungsrelevanten Fächer sind mit mindestens einer 4 benotet worden.");
    return true;
}

TFremdsprache* TVersUeberpSchueler2005::Lateinsprache() const
{
    TFremdsprache* latein = nullptr;
    for (TFremdsprache* fs : FFremdsprache) {
        if (fs && !fs->fach().isEmpty() && fs->kategorie == fkLatein)
            latein = fs;
    }
    return latein;
}

LatinumArten TVersUeberpSchueler2005::CheckLatinum(bool Versetzt) const
{
    const TFremdsprache* la = Lateinsprache();
    if (!la)
        return lakein;
    if (la->von <= 7) {
        if (Versetzt && note1bis4(la->note112))
            return lanormal;
        if (note1bis4(la->note10) || note1bis4(la->note111) || note1bis4(la->note112))
            return laklein;
        return lakein;
    }
    if (la->von <= 9) {
        if ((la->sprachtyp == spWahlpflicht || la->sprachtyp == spPflicht) && Versetzt && note1bis4(la->note112)
            && la->note111 && *la->note111 > 0 && *la->note111 + *la->note112 <= 8)
            return laklein;
        return lakein;
    }
    return lakein;
}

} // namespace orvik
