/*
 * Decides promotion on marks from 1 to 6, where less is better and 0 stands for no mark, and
 * derives the Latin qualification. EntscheideVersetzung has NimmRelevanteFaecher fill versRel,
 * then describes the rules for offsetting bad marks as a TSkala of predicates and message texts
 * and hands it to EntscheideNachSkala. CheckLatinum works separately, from the marks stored with
 * the Latin language alone.
 */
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

// Walks the marks in l and the entries of FFremdsprache by the same index, so both must keep the
// same order. Entries that are missing, excluded, already in versRel or refused by the test are
// passed over; nullptr means none was left.
TVersFach* TVersUeberpSchueler2005::WaehleSprache(const std::array<TVersFach*, 4>& l, TSprachPruefFunktion test,
                                                  const TVersFach* ausser) const
{
    TVersFach* gewaehlt = nullptr;
    for (std::size_t i = 0; i < 4; ++i) {
        TVersFach* f = l[i];
        const TFremdsprache* fs = FFremdsprache[i];
        if (!f || !fs || f == ausser || enthaelt(versRel, f) || !test(fs))
            continue;
        // Replacing needs a strictly smaller mark other than 0, so of 3, 2 and 2 the first 2 is
        // taken.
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

    // The second language is sought in falling priority: another continued compulsory one, then a
    // continued elective, then a new compulsory one. A later group is tried only when the earlier
    // gave nothing, however good its marks are.
    TVersFach* zweite = WaehleSprache(l, &TEPh2005SprachBedingung::IstFortgefuehrtePflichtWahlPflicht, erste);
    if (!zweite)
        zweite = WaehleSprache(l, &TEPh2005SprachBedingung::IstFortgefuehrteWahlMitAusreichend, erste);
    if (!zweite)
        zweite = WaehleSprache(l, &TEPh2005SprachBedingung::IstNeuePflicht, erste);
    // Having no second language is accepted if another language slot passes IstBelegungErfuellt or
    // the second-language flag is set; versRel then holds just the first one.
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
    // Sport does not help to reach the minimum: with it in the list 13 subjects are needed, so
    // twelve others must still be there.
    const int noetig = mitSport ? 13 : 12;
    if (static_cast<int>(versRel.size()) < noetig)
        throw Exception(Formatiere("Es konnten keine %d versetzungsrelevanten Fächer gefunden werden",
                                   {QString::number(noetig)}));
}

// The mark passed in is ignored, which is why callers can hand over 0.
bool TVersUeberpSchueler2005::EntscheideVersetzung(std::optional<int>)
{
    LoescheErgebnis();
    NimmRelevanteFaecher();

    // marks 1 to 6; no mark (0) counts as a 6
    TSkala skala;
    // Goes through rang because a plain comparison would put the missing mark 0 ahead of a 1.
    skala.besser = [](const TVersFach* a, const TVersFach* b) { return rang(a) < rang(b); };
    skala.istNull = [](int p) { return p == 6 || p == 0; };
    skala.istUnter = [](int p) { return p == 5 || p == 6 || p == 0; };
    skala.gleichtNullAllein = [](int p) { return p >= 1 && p <= 2; };
    skala.gleichtNullZuZweit = [](int p) { return p >= 1 && p <= 3; };
    // The two marks may add up to 8 at most: a 3 makes up for a 5 (3 + 5 = 8), a 4 does not (9).
    // The test c > 0 keeps a missing mark from offsetting anything.
    skala.gleichtAus = [](int c, int d) { return c > 0 && c + d <= 8; };
    skala.zweiNull = "Es wurde mehr als ein versetzungsrelevantes Fach mit 6 benotet.";
    skala.nullUndUnter = "Neben einer Benotung mit 6 wurde ein weiteres versetzungsrelevantes Fach "
                         "schlechter als 4 benotet.";
    skala.nullAllein = "Die Benotung mit einer 6 im Fach %s könnte mit einer %d im Fach %s ausgeglichen "
                       "werden. Kann eine erfolgreiche Mitarbeit in der QPhase erwartet werden?";
    skala.nullZuZweit = "Die Benotung mit einer 6 im Fach %s könnte mit einer %d im Fach %s und einer %d im "
                        "Fach %s ausgeglichen werden. Kann eine erfolgreiche Mitarbeit in der QPhase erwartet "
                        "werden?";
    skala.nullNicht = "Die Benotung mit einer 6 im Fach %s kann nicht ausgeglichen werden.";
    skala.dreiUnter = "Mehr als zwei Fächer wurden mit einer 5 benotet.";
    skala.paar = "Die Leistungen in den Fächern %s und %s könnten durch Leistungen in den Fächern "
                 "%s und %s ausgeglichen werden. Kann eine erfolgreiche Mitarbeit in der "
                 "Qualifikationsphase erwartet werden?";
    skala.einUnter = "Es wurde nur ein Fach mit einer 5 benotet.";
    skala.keinUnter = "Alle versetzungsrelevanten Fächer sind mit mindestens einer 4 benotet worden.";
    return EntscheideNachSkala(skala);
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
    // Latin begun by year 7 gives the full qualification only with promotion and a 1 to 4 in
    // note112. Failing that, one such mark in note10, note111 or note112 is enough for the small
    // one.
    if (la->von <= 7) {
        if (Versetzt && note1bis4(la->note112))
            return lanormal;
        if (note1bis4(la->note10) || note1bis4(la->note111) || note1bis4(la->note112))
            return laklein;
        return lakein;
    }
    if (la->von <= 9) {
        // For a start in year 8 or 9 the two marks may sum to 8: 5 then 3 passes, 5 then 4 does
        // not. note1bis4 must come before the sum, as it ensures that note112 holds a value.
        if ((la->sprachtyp == spWahlpflicht || la->sprachtyp == spPflicht) && Versetzt && note1bis4(la->note112)
            && la->note111 && *la->note111 > 0 && *la->note111 + *la->note112 <= 8)
            return laklein;
        return lakein;
    }
    return lakein;
}

} // namespace orvik
