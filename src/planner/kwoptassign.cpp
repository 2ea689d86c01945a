// Pupil assignment procedures: unique, quick, detailed and dynamic.

#include "planner/kwlauf.h"

#include "planner/kwdatalink.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"

#include <algorithm>

namespace orvik {

// Works outside Lauf, so no state is saved and none is put back on an error. Report and data link
// are both optional. The report is started before the first pupil and evaluated after the last.
void TKW::EindeutigeZuordnung()
{
    if (fehlerBericht)
        fehlerBericht->NewBericht(QStringLiteral("Belegung von eindeutigen Kursen"),
                                  {QStringLiteral("Schüler-Nr"), QStringLiteral("Name"),
                                   QStringLiteral("Fach"), QStringLiteral("Fehlermeldung")});
    for (TKWSchueler* s : optschueler)
        s->EindeutigeZuordnung();
    if (fehlerBericht)
        fehlerBericht->AktiviereBeiFehler();
    if (datenLink) {
        datenLink->SetSLDKurs(true);
        datenLink->UpdateKW();
    }
}

// Makes a single pass. It hands Lauf false for mitModus, which keeps the mode and bars as they
// are, and false for abbrechbar. If something throws, Lauf puts the saved state back.
TKWOptErgebnis TKW::EinfacheSchuelerVerteilung(TKWOptMonitor& mon)
{
    return Lauf(mon, false, optModus, [&](TKWOptErgebnis& erg) {
        for (TKWSchueler* s : optschueler)
            FillPMKurse(s);
        mon.Meldung(QStringLiteral("Die Wahlen von %1 SchülerInnen sind nicht verträglich mit der Kursverteilung")
                        .arg(ZaehleUnerfuellbare()));
        ++anzBewertungen;
        const auto [u, w] = VerteileSchueler(-1);
        mon.Meldung(QStringLiteral("%1 Schüler insgesamt konnten nicht in die Kurse verteilt werden").arg(u));
        erg.schueler = u;
        erg.wertung = w;
    }, false);
}

// Places the pupil with the fewest possibilities first, before others use up the seats. Each
// placement can take options from the rest, so the open pupils are counted anew in every round.
// With counts 5, 1 and 3 the second pupil comes first.
TKWOptErgebnis TKW::DetailedKursZuteilung(TKWOptMonitor& mon)
{
    return Lauf(mon, false, optModus, [&](TKWOptErgebnis& erg) {
        for (TKWSchueler* s : optschueler)
            FillPMKurse(s);
        // A separate vector, since pupils are erased from it while optschueler must stay complete
        // for the final score.
        std::vector<TKWSchueler*> offen(optschueler.begin(), optschueler.end());
        int unverteilbar = 0;
        // The cancel is caught here and not left to Lauf, which would put back a saved state and
        // lose the placements made so far.
        try {
            while (!offen.empty() && !Abgebrochen()) {
                mon.NewLine(QStringLiteral("noch zu verteilende Schüler: %1    bis jetzt unverteilbare Schüler: %2")
                                .arg(offen.size())
                                .arg(unverteilbar));
                Pending();
                ZaehleAlle(offen);
                // Among equal counts min_element returns the first, so ties follow the order of
                // offen.
                auto naechster = std::min_element(offen.begin(), offen.end(), [](const TKWSchueler* a, const TKWSchueler* b) {
                    return a->anzMoegl < b->anzMoegl;
                });
                TKWSchueler* s = *naechster;
                mon.NewLine(QStringLiteral("       bearbeite Schüler: ") + s->vorname + QLatin1Char(' ') + s->nachname);
                ++anzBewertungen;
                if (!SetzeBeste(s))
                    ++unverteilbar;
                offen.erase(naechster);
            }
        } catch (const EKWAbbruch&) {
            // Cancelled while counting: the open pupils keep no course.
            for (TKWSchueler* s : offen)
                s->OptWahlenFreisetzen();
        }
        erg.unvollstaendig = !offen.empty();
        mon.Finished();
        int summe = 0;
        for (TKWSchueler* s : optschueler)
            summe = checkedAdd(summe, SchuelerWertung(s));
        // Pupils not reached before a cancel count as not placed: 3 failures and 4 open pupils
        // give 7.
        erg.schueler = unverteilbar + static_cast<int>(offen.size());
        erg.wertung = summe;
    });
}

// Repeats greedy passes in a partly random order and remembers the best result. The loop has no
// end of its own; it runs until the monitor cancels or an exception leaves it.
TKWOptErgebnis TKW::DynamischeKurszuteilung(TKWOptMonitor& mon)
{
    return Lauf(mon, false, optModus, [&](TKWOptErgebnis& erg) {
        for (TKWSchueler* s : optschueler)
            FillPMKurse(s);
        Randomize();
        int inkompatibel = 0;
        // The possibilities are counted before the passes start, not before each pupil as in
        // DetailedKursZuteilung.
        ZaehleAlle(std::vector<TKWSchueler*>(optschueler.begin(), optschueler.end()));
        for (TKWSchueler* s : optschueler)
            if (s->anzMoegl == 0)
                ++inkompatibel;
        mon.ZeigeNichtKompatibel(inkompatibel);
        // The grouping below compares only neighbouring pupils, so equal counts must stand next to
        // each other.
        SortiereNachMoegl();
        const int anz = optschueler.Count();
        int besteU = anz;
        int besteW = 0;
        // Lauf reports m_besteU when a cancel arrives as an exception, so it needs a meaningful
        // value before the first pass ends.
        m_besteU = besteU;
        bool gemerkt = false;
        dynamKZIteration = 0;
        dynamKZFuehrEnge = 0.9;
        std::vector<TKWSchueler*> rest, reihenfolge;
        while (!Abgebrochen()) {
            // Counts the passes since the last improvement. With 20 pupils the inner loop ends
            // when it reaches 100; an improving pass leaves it at 1.
            int ruhig = 0;
            do {
                Pending();
                rest.clear();
                // Pupils without any possibility stay out of the pass, so neither unerfuellt nor
                // wertung includes them; they were reported through inkompatibel.
                for (TKWSchueler* s : optschueler)
                    if (s->anzMoegl > 0)
                        rest.push_back(s);
                reihenfolge.clear();
                while (!rest.empty()) {
                    // Draws at random, but only among pupils who share the front's count. For
                    // counts 1, 1, 2, 3 the first draw picks one of the first two, then the other
                    // follows, then 2 and 3. The order between different counts never changes.
                    std::size_t gruppe = 1;
                    while (gruppe < rest.size() && rest[gruppe]->anzMoegl == rest.front()->anzMoegl)
                        ++gruppe;
                    const auto i = static_cast<std::size_t>(zufall.Random(static_cast<int>(gruppe)));
                    reihenfolge.push_back(rest[i]);
                    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
                }
                int unerfuellt = 0;
                for (TKWSchueler* s : reihenfolge) {
                    if (unerfuellt >= besteU)
                        break;
                    // The pupil's courses of an earlier pass are given up now.
                    s->OptWahlenFreisetzen();
                    if (!SetzeBeste(s))
                        ++unerfuellt;
                }
                int wertung = 0;
                for (TKWSchueler* s : reihenfolge)
                    wertung = checkedAdd(wertung, SchuelerWertung(s));
                ++anzBewertungen;
                // Fewer unplaced pupils always win, and the score only breaks ties. Against a best
                // of 4 unplaced and score 50, a pass with 3 and 10 wins, as does 4 and 60, but 4
                // and 50 does not.
                if (unerfuellt < besteU || (unerfuellt == besteU && wertung > besteW)) {
                    besteU = unerfuellt;
                    besteW = wertung;
                    MeldeBeste(besteU, besteW);
                    // Saved at once, because the next pass changes the assignments again and Lauf
                    // may need this state after a cancel.
                    MerkeBesteLoesung();
                    gemerkt = true;
                    ruhig = 0;
                }
                ++dynamKZIteration;
                ++ruhig;
            } while (ruhig < 5 * anz && !Abgebrochen());
            // Each quiet phase lowers the factor, from 0.9 to 0.81, 0.729 and so on. The 65th
            // reduction falls below 0.001 and the cycle starts again at 0.9.
            dynamKZFuehrEnge *= 0.9;
            if (dynamKZFuehrEnge < 0.001)
                dynamKZFuehrEnge = 0.9;
        }
        // Later passes have overwritten the best assignment, so it is put back before the result
        // is reported. If none was remembered, the courses stay as the last pass left them.
        if (gemerkt)
            SetzeBesteLoesung();
        mon.Finished();
        erg.schueler = besteU;
        erg.wertung = besteW;
    });
}

} // namespace orvik
