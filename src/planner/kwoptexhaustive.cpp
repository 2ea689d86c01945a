// Exhaustive course distribution ("ausführliche Optimierung").

#include "planner/kwlauf.h"

#include "planner/kwkurs.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"

#include <cmath>

namespace orvik {

// Searches the distributions of the courses not yet on a bar, working outwards from one start
// distribution. Opt treats the courses already placed as fixed, gives each free one a start bar
// and evaluates that start; OptVariiere then moves 1, 2, up to f courses away from it at once. A
// candidate travels as the courses' probierleiste, which OptBewerte turns into real placements
// before it distributes the pupils. The best state is remembered on the way and put back at the
// end.
TKWOptErgebnis TKW::Opt(OptModi om, TKWOptMonitor& mon)
{
    return Lauf(mon, true, om, [&](TKWOptErgebnis& erg) {
        for (TKWSchueler* s : optschueler)
            FillPMKurse(s);
        const int n = optleisten.Count();
        int f = 0;
        for (TKWKurs* k : optkurse)
            if (!k->OptGesetzt())
                ++f;
        mon.SetAnzMoegl(std::pow(static_cast<double>(n), f));
        for (TKWKurs* k : optkurse) {
            k->fest = k->OptGesetzt();
            if (k->fest)
                continue;
            k->OptFreisetzen();
            k->bestLeisten = k->GetLeistenArray();
        }
        // The free courses start spread round-robin over the bars, each on
        // the first bar from its turn on that it fits on beside the courses
        // before it: a start that does not fit would leave every
        // distribution near it invalid, and the nearest valid one out of
        // reach.
        int j = 0;
        for (TKWKurs* k : optkurse) {
            if (k->fest)
                continue;
            k->start = n > 0 ? j % n : 0;
            for (int s = 0; s < n; ++s)
                if (k->OptPasst(optleisten[(j + s) % n])) {
                    k->start = (j + s) % n;
                    k->OptSetzen(optleisten[k->start]);
                    break;
                }
            ++j;
            k->startleiste = n > 0 ? optleisten[k->start] : nullptr;
            k->probierleiste = k->startleiste;
        }
        for (TKWKurs* k : optkurse)
            if (!k->fest)
                k->OptFreisetzen();
        int best = -2147483647;
        OptBestFreieSchueler = checkedAdd(schuelerliste.Count(), 1000);
        OptGefunden = false;
        m_besteU = OptBestFreieSchueler;
        m_besteW = best;
        mon.NextKursVerteilung();
        OptBewerte(best);
        for (int k = 1; k <= f && !Abgebrochen(); ++k)
            OptVariiere(0, 1, k, n, best);
        for (TKWKurs* k : optkurse)
            if (!k->fest)
                k->OptFreisetzen();
        if (OptGefunden)
            SetzeBesteLoesung();
        mon.Finished();
        erg.schueler = OptBestFreieSchueler;
        erg.wertung = best;
    });
}

// Enumerates the distributions in which exactly k courses differ from their start bar. Course
// indices rise with the depth, so no combination comes twice: with 3 bars and 2 free courses, 1
// start, 2*2 single and 1*4 double moves make the 9 = 3^2 announced through SetAnzMoegl.
void TKW::OptVariiere(int i0, int tiefe, int k, int n, int& best)
{
    for (int i = i0; i < optkurse.Count(); ++i) {
        Pending();
        TKWKurs* kurs = optkurse[i];
        if (kurs->fest)
            continue;
        for (int s = 1; s <= n - 1 && !Abgebrochen(); ++s) {
            kurs->probierleiste = optleisten[(kurs->start + s) % n];
            if (tiefe < k) {
                OptVariiere(i + 1, tiefe + 1, k, n, best);
            } else {
                m_mon->NextKursVerteilung();
                OptBewerte(best);
            }
            Pending();
        }
        // Back to the start bar, or the courses tried next would be varied on top of this one's
        // last shift.
        kurs->probierleiste = kurs->startleiste;
    }
}

void TKW::OptBewerte(int& best)
{
    ++anzBewertungen;
    // All courses that move come off before the first is placed, so two courses can trade bars
    // without blocking each other.
    for (TKWKurs* k : optkurse)
        if (!k->fest && k->OptNichtAuf(k->probierleiste))
            k->OptFreisetzen();
    for (TKWKurs* k : optkurse) {
        if (k->fest || !k->OptNichtAuf(k->probierleiste))
            continue;
        // This leaves the later moved courses off their bars; the next call recovers because it
        // compares where the courses are, not what the last candidate was.
        if (!k->OptPasst(k->probierleiste))
            return;
        k->OptSetzen(k->probierleiste);
    }
    if (!optschueler.isEmpty()) {
        const auto [u, w] = VerteileSchueler(OptBestFreieSchueler);
        if (u < OptBestFreieSchueler || (u == OptBestFreieSchueler && w > best)) {
            OptGefunden = true;
            OptBestFreieSchueler = u;
            best = w;
            MeldeBeste(u, w);
            MerkeBesteLoesung();
        }
        OptWahlenFreisetzen();
    } else if (!OptGefunden) {
        // Without pupils there is nothing to rank by, so the first valid distribution is kept and
        // the cancel flag ends the loops.
        OptGefunden = true;
        for (TKWKurs* k : optkurse)
            k->bestLeisten = k->GetLeistenArray();
        m_besteGemerkt = true;
        m_mon->Abbrechen();
    }
}

} // namespace orvik
