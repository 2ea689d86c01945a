/*
 * Counts and places course combinations by trying them one by one on the pupil itself.
 * ZaehleKombinationen lists the combinations in moeglKurse: entry k of all choices together forms
 * combination k. SetzeBesteKombination goes through these lists again, so it needs a preceding
 * count for the same choices. VerteileSchueler joins both steps for all pupils, and
 * ZaehleUnerfuellbare only asks whether a pupil can be served at all.
 */
#include "planner/testing/kwreferenz.h"

#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"

namespace orvik::referenz {

namespace {

// Fills choice j with each course that passes the quick test and goes on to the next. Earlier
// choices are really set at that point, so the test sees their courses.
void kombinationenRek(TKWSchueler* s, std::size_t j)
{
    if (j == s->optwahlen.size()) {
        s->anzMoegl = checkedAdd64(s->anzMoegl, 1);
        for (TKWKursWahl* w : s->optwahlen) {
            // Every list grows by one here, which keeps them aligned: two choices with 2 and 3
            // courses that do not clash get 6 entries each.
            w->moeglKurse.push_back(w->Kurs());
            w->CalcKursBewertung();
            s->alleMoeglWertung = checkedAdd64(s->alleMoeglWertung, w->kursbewertung);
        }
        return;
    }
    TKWKursWahl* w = s->optwahlen[j];
    // A choice that has a course keeps it afterwards.
    TKWKurs* const vorher = w->Kurs();
    for (TKWKurs* k : w->pmkurse) {
        if (!w->KursOKSchnell(k))
            continue;
        w->SetKurs(k);
        kombinationenRek(s, j + 1);
        w->SetKurs(vorher);
    }
}

bool erfuellbarRek(TKWSchueler* s, std::size_t j)
{
    if (j == s->optwahlen.size())
        return true;
    TKWKursWahl* w = s->optwahlen[j];
    // A choice that has a course keeps it afterwards.
    TKWKurs* const vorher = w->Kurs();
    for (TKWKurs* k : w->pmkurse) {
        if (!w->KursOKSchnell(k))
            continue;
        w->SetKurs(k);
        const bool gefunden = erfuellbarRek(s, j + 1);
        // Taken back before the result is looked at, so the pupil is unchanged on success too.
        w->SetKurs(vorher);
        if (gefunden)
            return true;
    }
    return false;
}

} // namespace

void TKWReferenzBewertung::ZaehleKombinationen(TKWSchueler* s)
{
    s->anzMoegl = 0;
    s->alleMoeglWertung = 0;
    for (TKWKursWahl* w : s->optwahlen)
        w->moeglKurse.clear();
    kombinationenRek(s, 0);
}

// Tests each listed combination again, because pupils placed since the count may have filled a
// course. Returns false if none is left.
bool TKWReferenzBewertung::SetzeBesteKombination(TKWSchueler* s)
{
    int best = -2147483647;
    qint64 bestK = -1;
    int machbar = 0;
    // Choices that had a course get it back after each try.
    std::vector<TKWKurs*> vorher;
    for (TKWKursWahl* w : s->optwahlen)
        vorher.push_back(w->Kurs());
    for (qint64 k = 0; k < s->anzMoegl; ++k) {
        int summe = 0;
        bool ok = true;
        std::size_t gesetzt = 0;
        for (TKWKursWahl* w : s->optwahlen) {
            TKWKurs* kurs = w->moeglKurse[static_cast<std::size_t>(k)];
            if (!w->KursOKSchnell(kurs)) {
                ok = false;
                break;
            }
            w->SetKurs(kurs);
            ++gesetzt;
            w->CalcKursBewertung();
            summe = checkedAdd(summe, w->kursbewertung);
        }
        // Only the choices set so far are reset; the one that failed was not touched.
        for (std::size_t i = 0; i < gesetzt; ++i)
            s->optwahlen[i]->SetKurs(vorher[i]);
        if (ok) {
            ++machbar;
            // Strictly greater, so the first of equal totals wins: 12, 15, 15 selects k = 1.
            if (summe > best) {
                best = summe;
                bestK = k;
            }
        }
    }
    if (machbar == 0)
        return false;
    for (TKWKursWahl* w : s->optwahlen)
        w->SetKurs(w->moeglKurse[static_cast<std::size_t>(bestK)]);
    return true;
}

std::pair<int, int> TKWReferenzBewertung::VerteileSchueler(TKW& kw, int grenze)
{
    ++aufrufe;
    if (grenze == -1)
        grenze = kw.optschueler.Count();
    int unerfuellt = 0;
    if (kw.optschueler.isEmpty())
        return {0, 0};
    for (TKWSchueler* s : kw.optschueler) {
        ZaehleKombinationen(s);
        if (s->anzMoegl == 0 && ++unerfuellt > grenze)
            return {unerfuellt, 0};
    }
    // Pupils with the fewest combinations choose first, while there is still room; among equals
    // the higher score sum goes first.
    kw.optschueler.SortBy([](const TKWSchueler* a, const TKWSchueler* b) {
        if (a->anzMoegl != b->anzMoegl)
            return a->anzMoegl < b->anzMoegl;
        return a->alleMoeglWertung > b->alleMoeglWertung;
    });
    const int n = kw.optschueler.Count();
    for (int i = 0; i < n; ++i) {
        TKWSchueler* s = kw.optschueler[i];
        if (s->anzMoegl > 0 && !SetzeBesteKombination(s))
            ++unerfuellt;
        // Exceeding the limit at the last pupil does not stop the run, so the total score is still
        // returned.
        if (unerfuellt > grenze && i < n - 1)
            return {unerfuellt, 0};
    }
    int summe = 0;
    for (TKWSchueler* s : kw.optschueler)
        summe = checkedAdd(summe, kw.SchuelerWertung(s));
    return {unerfuellt, summe};
}

int TKWReferenzBewertung::ZaehleUnerfuellbare(TKW& kw)
{
    ++aufrufe;
    int n = 0;
    for (TKWSchueler* s : kw.optschueler)
        if (!erfuellbarRek(s, 0))
            ++n;
    return n;
}

} // namespace orvik::referenz
