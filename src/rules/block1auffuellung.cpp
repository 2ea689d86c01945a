/*
 * Chooses which further courses of a pupil count into Block I, so that the target number is
 * reached with the highest sum of marks. Subsets of the variable courses are searched with an
 * upper bound for pruning, and the other courses fill the remaining places by mark. Trial choices
 * are booked on the pupil itself, so the conditions read live counters and each trial must be
 * undone. The steps build on each other: collect, prepare the bound, search, then book the best
 * set or raise EZulassung.
 */
#include "rules/block1auffuellung.h"

#include "rules/checkschueler.h"
#include "rules/echeck.h"
#include "rules/regelhilfen.h"

#include <algorithm>
#include <array>
#include <functional>

namespace orvik {

using regeln::t;

namespace {
constexpr AbiBloeckeSet Block1 = {abBlock1};
} // namespace

void TBlock1Auffuellung::PruefeAnzahl(const TCheckSchueler& s, int ziel)
{
    // Exactly ziel courses pass: with 22 counted and a target of 22 the search still runs, adds
    // nothing, and the conditions alone decide.
    if (s.FAnzBlock1 > ziel)
        throw EZulassung(t("Es mussten zur Erfüllung der Einbringungsverpflichtungen bereits mehr als %1 Kurse in "
                           "Block I eingebracht werden")
                             .arg(ziel));
}

namespace {

// One filling run: the candidate courses, the running choice and the best
// set found, with the search split into its steps.
class Block1Suche
{
public:
    Block1Suche(const TBlock1Auffuellung& regel, TCheckSchueler& s) : r(regel), s(s) {}

    void Sammle();
    void BaueSchranke();
    void Teilmengen(int i);
    void SetzeBeste();

private:
    static constexpr int Max = 128;
    // With more variable courses than this there is no bound, and Teilmengen walks the subsets
    // unpruned.
    static constexpr int MaxSchranke = 40;

    bool SpracheErfuellt() const;
    bool Zulaessig() const;
    void Bewerte();
    int Schranke(int i) const;

    const TBlock1Auffuellung& r;
    TCheckSchueler& s;
    std::array<TCheckKurs*, Max> f{}; // variable courses, in list order
    std::array<TCheckKurs*, Max> o{}; // the others, best mark first
    int anzF = 0;
    int anzO = 0;
    std::array<int, 16> fsFaecher{}; // language subjects of the grouping
    int anzFS = 0;
    int summe = 0;
    std::array<TCheckKurs*, 64> gewaehlt{};
    int anzGewaehlt = 0;
    std::array<TCheckKurs*, 64> beste{};
    int anzBeste = -1;
    int besteSumme = -1;
    bool fsErfuellt = false;
    // the marks of f[i..] in descending order, for pruning
    std::array<std::array<int, MaxSchranke>, MaxSchranke + 1> restNoten{};
    bool mitSchranke = false;
};

void Block1Suche::Sammle()
{
    for (TCheckKurs* k : s.Kurse) {
        // Candidates start uncounted, which is why the search may undo a booking with an empty
        // set.
        if (!k->eingebracht().isEmpty() || k->note() <= 0 || !s.KannEingebrachtWerden(k, Block1))
            continue;
        if (r.Variabel.contains(k->v->kategorie)) {
            if (anzF < Max)
                f[static_cast<std::size_t>(anzF++)] = k;
        } else if (anzO < Max) {
            o[static_cast<std::size_t>(anzO++)] = k;
        }
    }
    // Schranke and Bewerte both read the best marks from the front; the stable sort keeps list
    // order among equal marks.
    std::stable_sort(o.begin(), o.begin() + anzO, [](const TCheckKurs* a, const TCheckKurs* b) { return a->note() > b->note(); });
    if (r.SprachFaecher) {
        for (int i = 0; i < r.SprachFaecher->Count() && anzFS < 16; ++i) {
            if (KatFremdsprachen.contains(r.SprachFaecher->GetKategorie(i)))
                fsFaecher[static_cast<std::size_t>(anzFS++)] = i;
        }
    }
    // Courses counted before the search belong to every total, so the running sum starts with
    // their marks.
    for (const TCheckKurs* k : s.Kurse) {
        if (k->eingebracht().contains(abBlock1))
            summe += k->note();
    }
}

bool Block1Suche::SpracheErfuellt() const
{
    if (!r.SprachFaecher)
        return true;
    for (int j = 0; j < anzFS; ++j) {
        const QString& fach = r.SprachFaecher->Key(fsFaecher[static_cast<std::size_t>(j)]);
        // One subject must reach four by itself; two courses each in two languages do not satisfy
        // this.
        if (s.FKurseInFachZaehler.getAnz(fach) >= 4
            && (!r.MaxKompSprache || s.FKompKurseInFachZaehler.getAnz(fach) <= *r.MaxKompSprache))
            return true;
    }
    return false;
}

bool Block1Suche::Zulaessig() const
{
    if (s.FAnzSport > r.MaxSport)
        return false;
    // A single sport course passes; from two on, two kinds of sport and one course marked indivsp
    // are required.
    if (s.FAnzSport >= 2 && (s.FSportArtenZaehler.getAnzSportArten() < 2 || s.FAnzIndivSP < 1))
        return false;
    if (r.Seminar2005 && (s.FSeminarfach > 4 || (s.FSeminarfach >= 1 && !s.FFacharbeitEingebracht)))
        return false;
    if (r.Seminar2016 && s.FSeminarfach != 0 && !s.FFacharbeitEingebracht)
        return false;
    // No counted course of this language passes; a single one fails, since half-years 3 and 4 are
    // both needed.
    if (r.MitSprache11 && s.FAnzKurseSprache11Ges > 0 && (s.FAnzKurseSprache11Sem3 < 1 || s.FAnzKurseSprache11Sem4 < 1))
        return false;
    return true;
}

// A complete choice of variable courses: the rest from the others by mark.
void Block1Suche::Bewerte()
{
    if (!SpracheErfuellt())
        return;
    // Kept even if the set fails below, because SetzeBeste picks its error message by it.
    fsErfuellt = true;
    if (!Zulaessig())
        return;
    const int anzVorher = anzGewaehlt;
    int n = summe;
    for (int j = 0; j < anzO && s.FAnzBlock1 < r.Ziel; ++j) {
        TCheckKurs* k = o[static_cast<std::size_t>(j)];
        if (!k->eingebracht().isEmpty() || !s.KannEingebrachtWerden(k, Block1))
            continue;
        k->setEingebracht(Block1);
        gewaehlt[static_cast<std::size_t>(anzGewaehlt++)] = k;
        n += k->note();
    }
    // A set that stops short of Ziel is dropped, and among equal sums the first one found stays.
    if (s.FAnzBlock1 == r.Ziel && n > besteSumme) {
        besteSumme = n;
        anzBeste = anzGewaehlt;
        std::copy(gewaehlt.begin(), gewaehlt.begin() + anzGewaehlt, beste.begin());
    }
    while (anzGewaehlt > anzVorher)
        gewaehlt[static_cast<std::size_t>(--anzGewaehlt)]->setEingebracht({});
}

// No subset of the rest can beat the best set when even the best marks cannot.
void Block1Suche::BaueSchranke()
{
    mitSchranke = anzF <= MaxSchranke;
    if (!mitSchranke)
        return;
    // Row i holds the marks from f[i] on: marks 8, 12, 10 give 12, 10, 8 in row 0 and 12, 10 in
    // row 1.
    for (int i = 0; i < anzF; ++i) {
        auto& z = restNoten[static_cast<std::size_t>(i)];
        for (int j = i; j < anzF; ++j)
            z[static_cast<std::size_t>(j - i)] = f[static_cast<std::size_t>(j)]->note();
        std::sort(z.begin(), z.begin() + (anzF - i), std::greater<int>());
    }
}

int Block1Suche::Schranke(int i) const
{
    // Merges both sorted lists, ignoring the conditions, so the result is never too low. With a
    // sum of 100, two places missing, variable marks 12, 9 and other marks 11, 10, it takes 12 and
    // 11 and returns 123.
    const int fehlend = r.Ziel - s.FAnzBlock1;
    const auto& z = restNoten[static_cast<std::size_t>(i)];
    int a = 0;
    int b = 0;
    int n = summe;
    for (int m = 0; m < fehlend; ++m) {
        const int ma = a < anzF - i ? z[static_cast<std::size_t>(a)] : -1;
        const int mb = b < anzO ? o[static_cast<std::size_t>(b)]->note() : -1;
        if (ma < 0 && mb < 0)
            break;
        if (ma >= mb) {
            n += ma;
            ++a;
        } else {
            n += mb;
            ++b;
        }
    }
    return n;
}

// every subset of the variable courses, in or out in list order
void Block1Suche::Teilmengen(int i)
{
    if (i >= anzF) {
        Bewerte();
        return;
    }
    // Pruning waits for a first result, so it cannot change which error is raised when there is
    // none.
    if (mitSchranke && anzBeste >= 0 && Schranke(i) <= besteSumme)
        return;
    TCheckKurs* k = f[static_cast<std::size_t>(i)];
    if (s.FAnzBlock1 < r.Ziel && s.KannEingebrachtWerden(k, Block1)) {
        k->setEingebracht(Block1);
        gewaehlt[static_cast<std::size_t>(anzGewaehlt++)] = k;
        summe += k->note();
        Teilmengen(i + 1);
        // Sum, choice and booking must be back to their old state before the branch without this
        // course starts.
        summe -= k->note();
        --anzGewaehlt;
        k->setEingebracht({});
    }
    Teilmengen(i + 1);
}

void Block1Suche::SetzeBeste()
{
    if (anzBeste < 0) {
        if (fsErfuellt)
            throw EZulassung(t("Es konnten nicht genügend weitere Kurse gefunden werden, um eine Anzahl von %1 "
                               "Kursen in Block I zu erreichen")
                                 .arg(r.Ziel));
        throw EZulassung(t("Es konnten keine vier Kurse einer Fremdsprache eingebracht werden"));
    }
    for (int j = 0; j < anzBeste; ++j)
        beste[static_cast<std::size_t>(j)]->setEingebracht(Block1);
}

} // namespace

void TBlock1Auffuellung::Fuelle(TCheckSchueler& s) const
{
    PruefeAnzahl(s, Ziel);
    Block1Suche suche(*this, s);
    suche.Sammle();
    suche.BaueSchranke();
    suche.Teilmengen(0);
    suche.SetzeBeste();
}

} // namespace orvik
