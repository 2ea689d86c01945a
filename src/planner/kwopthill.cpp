// Neighbourhood search ("Umfeld-Suche").

#include "planner/kwlauf.h"

#include "planner/kwkurs.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"

namespace orvik {

// Improves the present distribution by random steps: two movable courses swap bars, or one goes to
// a random bar. HillVersuche judges the step; a better state becomes the new best, anything else
// is rolled back, so each step starts from the best distribution so far. The loop has no end of
// its own and runs until cancelled, unless there is nothing to move. Pupils are assigned only to
// judge a step, and SetzeBesteLoesung brings the remembered state back at the end.
TKWOptErgebnis TKW::HillClimbingOpt(OptModi om, TKWOptMonitor& mon)
{
    return Lauf(mon, true, om, [&](TKWOptErgebnis& erg) {
        for (TKWSchueler* s : optschueler)
            FillPMKurse(s);
        int zaehler = 0;
        std::vector<TKWKurs*> beweglich;
        for (TKWKurs* k : optkurse)
            if (!k->arretiert)
                beweglich.push_back(k);
        std::pair<int, int> beste = VerteileSchueler(-1);
        MeldeBeste(beste.first, beste.second);
        MerkeBesteLoesung();
        OptWahlenFreisetzen();
        const int m = static_cast<int>(beweglich.size());
        const int nb = optleisten.Count();
        // Without a movable course or a bar there is nothing to try.
        while (m > 0 && nb > 0 && !Abgebrochen()) {
            Pending();
            if (zufall.Random(2) == 1) {
                TKWKurs* k1 = beweglich[static_cast<std::size_t>(zufall.Random(m))];
                TKWKurs* k2 = beweglich[static_cast<std::size_t>(zufall.Random(m))];
                if (!k1->OptTauschbar(k2))
                    continue;
                ++zaehler;
                lastHillClimbOp = QStringLiteral("%1: Vertauschen von %2 und %3").arg(zaehler).arg(k1->kuerzel, k2->kuerzel);
                const TKWLeisten p1 = k1->GetLeistenArray();
                const TKWLeisten p2 = k2->GetLeistenArray();
                // Both courses come off before either is tested, as each would otherwise occupy
                // the bars the other needs. The second test then runs with k1 already in its new
                // place.
                k1->OptFreisetzen();
                k2->OptFreisetzen();
                bool angenommen = false;
                if (k1->OptPasstPaar(p2)) {
                    k1->OptSetzenPaar(p2);
                    if (k2->OptPasstPaar(p1)) {
                        k2->OptSetzenPaar(p1);
                        angenommen = HillVersuche(beste);
                    }
                }
                if (!angenommen) {
                    // k1 may stand on p2 by now, so both are freed before either goes back to its
                    // old bars.
                    k1->SetFree();
                    k2->SetFree();
                    k1->SetOnLeisten(p1);
                    k2->SetOnLeisten(p2);
                }
            } else {
                TKWKurs* k = beweglich[static_cast<std::size_t>(zufall.Random(m))];
                TKWLeiste* b = optleisten[zufall.Random(nb)];
                ++zaehler;
                lastHillClimbOp = QStringLiteral("%1: Kurs %2 auf Leiste %3").arg(zaehler).arg(k->kuerzel).arg(b->Nummer());
                const TKWLeisten p = k->GetLeistenArray();
                k->OptFreisetzen();
                bool angenommen = false;
                if (k->OptPasst(b)) {
                    k->OptSetzen(b);
                    angenommen = HillVersuche(beste);
                }
                if (!angenommen) {
                    k->SetFree();
                    k->SetOnLeisten(p);
                }
            }
        }
        SetzeBesteLoesung();
        mon.Finished();
        erg.schueler = beste.first;
        erg.wertung = beste.second;
    });
}

// Compares the pupils left over first and the score second. The full distribution runs only if the
// plain count can still match the best: with best (3, 120), a = 4 is turned down at once, (3, 125)
// and (2, 50) are taken, and (3, 120) is not, since a tie is no gain.
bool TKW::HillVersuche(std::pair<int, int>& beste)
{
    ++anzBewertungen;
    const int a = ZaehleUnerfuellbare();
    std::pair<int, int> kandidat{a, 0};
    if (a <= beste.first)
        kandidat = VerteileSchueler(beste.first);
    const bool angenommen = kandidat.first < beste.first
        || (kandidat.first == beste.first && kandidat.second > beste.second);
    if (angenommen) {
        beste = kandidat;
        MeldeBeste(beste.first, beste.second);
        MerkeBesteLoesung();
    }
    OptWahlenFreisetzen();
    return angenommen;
}

} // namespace orvik
