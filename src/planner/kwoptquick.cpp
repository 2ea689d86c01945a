// Quick optimisation ("Schnell-Optimierung").

#include "planner/kwlauf.h"

#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"

#include <algorithm>

namespace orvik {

namespace {

// Serves pupils one at a time, putting courses on bars as they are needed, and steps back when a
// pupil cannot be served. The entries of soschueler before sopos are the pupils served so far;
// SOSchritt tries the one at sopos and then advances, moves that pupil ahead of others it undoes,
// or drops it. Within a step SOOptionalePlatzierung and SONeueKurse place courses, working from
// the candidates in m_soMatrix, and SOBewerte picks the pupil's best assignment on them.
// SOGesKurse remembers which courses come off if the pupil is undone. SOpt keeps the best state
// seen.
void entferne(std::vector<TKWKurs*>& liste, TKWKurs* k)
{
    auto it = std::find(liste.begin(), liste.end(), k);
    if (it != liste.end())
        liste.erase(it);
}

} // namespace

TKWOptErgebnis TKW::SOpt(OptModi om, TKWOptMonitor& mon)
{
    return Lauf(mon, true, om, [&](TKWOptErgebnis& erg) {
        // The destructor also runs when an exception leaves the lambda. It goes over optschueler
        // because soschueler loses pupils on the way.
        struct Aufraeumen {
            TKW* kw;
            ~Aufraeumen()
            {
                for (TKWSchueler* s : kw->optschueler) {
                    s->SOGesKurse.clear();
                    s->soRueckFenster.clear();
                    s->sounbedNeu.clear();
                    s->sozusatzKurse.clear();
                }
            }
        } aufraeumen{this};

        soschueler.clear();
        for (TKWSchueler* s : optschueler)
            if (FillPMKurse(s))
                soschueler.push_back(s);
        mon.ZeigeNichtKompatibel(optschueler.Count() - static_cast<int>(soschueler.size()));
        auto kandidaten = [](const TKWSchueler* s) {
            std::size_t n = 0;
            for (const TKWKursWahl* w : s->optwahlen)
                n += w->pmkurse.size();
            return n;
        };
        std::stable_sort(soschueler.begin(), soschueler.end(),
                         [&](const TKWSchueler* a, const TKWSchueler* b) { return kandidaten(a) < kandidaten(b); });
        soGesamtWertung = 0;
        soBestWertung = -2147483647;
        soBestAnzSchueler = 0;
        for (TKWSchueler* s : soschueler) {
            s->SOLeistenStart = 0;
            s->soSchrittw = SO_NormSchrittw;
            s->soRueckFenster.clear();
            s->sounbedNeu.clear();
            s->sozusatzKurse.clear();
            s->SOGesKurse.clear();
        }
        Randomize();
        sopos = 0;
        bool besteDa = false;
        while (sopos < static_cast<int>(soschueler.size()) && !Abgebrochen()) {
            Pending();
            ++anzBewertungen;
            SOSchritt(soschueler[static_cast<std::size_t>(sopos)]);
            // More pupils served beats any score. Steps back lower sopos, so the current state can
            // be worse than the remembered one; the start values make even a first step that
            // serves nobody count.
            if (sopos > soBestAnzSchueler || (sopos == soBestAnzSchueler && soGesamtWertung > soBestWertung)) {
                MerkeBesteLoesung();
                soBestWertung = soGesamtWertung;
                soBestAnzSchueler = sopos;
                besteDa = true;
                MeldeBeste(sopos, soGesamtWertung);
            }
            Pending();
        }
        if (besteDa)
            SetzeBesteLoesung();
        mon.Finished();
        erg.schueler = soBestAnzSchueler;
        erg.wertung = soBestWertung;
    });
}

void TKW::SOGetInfo(int& akts, int& anzs, int& gess, int& wert, int& auslassS, QString& name) const
{
    akts = sopos;
    anzs = optschueler.Count();
    gess = soBestAnzSchueler;
    wert = soBestWertung;
    // Covers the pupils sorted out at the start and those SOSchritt has dropped since.
    auslassS = optschueler.Count() - static_cast<int>(soschueler.size());
    if (sopos >= 0 && sopos < static_cast<int>(soschueler.size())) {
        const TKWSchueler* s = soschueler[static_cast<std::size_t>(sopos)];
        name = s->vorname + QLatin1Char(' ') + s->nachname;
    } else {
        name.clear();
    }
}

void TKW::SOSchritt(TKWSchueler* p)
{
    // SOGesKurse is left out here, since SORueckgaengig needs it for as long as p counts as
    // served.
    struct Leeren {
        TKWSchueler* p;
        ~Leeren()
        {
            p->sounbedNeu.clear();
            p->sozusatzKurse.clear();
        }
    } leeren{p};

    TSOMatrix& m = m_soMatrix;
    m.Clear();
    for (int r = 0; r < static_cast<int>(p->optwahlen.size()); ++r) {
        TKWKursWahl* w = p->optwahlen[static_cast<std::size_t>(r)];
        for (TKWKurs* k : w->pmkurse) {
            if (r >= TSOMatrix::Zeilen)
                m.at(r, -1);
            if (!w->KursOKSchnell(k))
                continue;
            if (k->OptGesetzt()) {
                m.at(r, k->OptNummer()) += 1;
            } else {
                m.at(r, -1) += 1;
                // Only one unplaced candidate per choice is tried later, the one with the lowest
                // getDurchschnTeiln over the choice's span; on a tie the first.
                TKWKurs*& unges = m.UngesKurs(r);
                if (!unges || k->getDurchschnTeiln(w->von, w->bis) < unges->getDurchschnTeiln(w->von, w->bis))
                    unges = k;
            }
        }
    }
    p->soGefunden = false;
    p->soSchuelerWertung = 0;
    bool klassifiziert = true;
    // A choice with both placed and unplaced candidates may get an extra course, one with unplaced
    // candidates alone must get one, and one with neither makes the step fail without a search.
    for (int r = 0; r < static_cast<int>(p->optwahlen.size()); ++r) {
        bool gesetzterKandidat = false;
        for (int c = 0; c <= 30; ++c)
            if (m.at(r, c) > 0) {
                gesetzterKandidat = true;
                break;
            }
        if (gesetzterKandidat) {
            if (m.UngesKurs(r))
                p->sozusatzKurse.push_back(r);
        } else if (m.at(r, -1) > 0) {
            p->sounbedNeu.push_back(r);
        } else {
            klassifiziert = false;
            break;
        }
    }
    if (klassifiziert) {
        std::stable_sort(p->sozusatzKurse.begin(), p->sozusatzKurse.end(),
                         [&](int a, int b) { return m.at(a, -1) > m.at(b, -1); });
        // d is the number of extra courses to place, so a solution with fewer of them is found
        // before one with more.
        for (int d = 0; d <= static_cast<int>(p->sozusatzKurse.size()) && !p->soGefunden; ++d)
            SOOptionalePlatzierung(p, 0, 1, p->SOLeistenStart, d);
    }
    if (p->soGefunden) {
        soGesamtWertung = checkedAdd(soGesamtWertung, p->soSchuelerWertung);
        ++sopos;
        return;
    }
    auto entferneP = [&]() { soschueler.erase(std::find(soschueler.begin(), soschueler.end(), p)); };
    // Nobody is served yet, so there is no one to undo. sopos stays as it is, because the next
    // pupil moves up to index 0.
    if (sopos == 0) {
        entferneP();
        return;
    }
    // The same pupils ahead as at the last failure mean that stepping back that far did not help,
    // so the step doubles. If the old step already reaches the front, the pupil is dropped.
    if (SORueckFensterUnveraendert(p)) {
        if (sopos - p->soSchrittw <= 0) {
            entferneP();
            return;
        }
        p->soSchrittw = checkedMul(p->soSchrittw, 2);
    } else {
        p->soSchrittw = SO_NormSchrittw;
    }
    p->soRueckFenster.clear();
    for (int q = sopos - 1; q >= 0 && static_cast<int>(p->soRueckFenster.size()) < SO_RueckFensterGroesse; --q)
        p->soRueckFenster.push_back(soschueler[static_cast<std::size_t>(q)]);
    // With sopos 10 and a step of 4, ziel is 6: the pupils at 9 down to 6 are undone, p goes to 6
    // and they follow at 7 to 10. Later pupils are undone first, as they may sit in courses placed
    // for earlier ones.
    const int ziel = std::max(0, sopos - p->soSchrittw);
    soschueler.erase(soschueler.begin() + sopos);
    for (int q = sopos - 1; q >= ziel; --q)
        SORueckgaengig(soschueler[static_cast<std::size_t>(q)]);
    soschueler.insert(soschueler.begin() + ziel, p);
    sopos = ziel;
    const int nb = optleisten.Count();
    p->SOLeistenStart = nb > 0 ? (zufall.Random(1000) + p->SOLeistenStart) % nb : 0;
}

// A window shorter than SO_RueckFensterGroesse reached back to the front of the list, so it can
// match only if sopos equals its length. The empty window of a first failure therefore counts as
// changed.
bool TKW::SORueckFensterUnveraendert(const TKWSchueler* p) const
{
    const int laenge = static_cast<int>(p->soRueckFenster.size());
    if (sopos < laenge)
        return false;
    if (laenge < SO_RueckFensterGroesse && laenge < sopos)
        return false;
    for (int j = 0; j < laenge; ++j)
        if (soschueler[static_cast<std::size_t>(sopos - 1 - j)] != p->soRueckFenster[static_cast<std::size_t>(j)])
            return false;
    return true;
}

// Relies on soSchuelerWertung still holding what was added when q was served. Fixed choices keep
// their course.
void TKW::SORueckgaengig(TKWSchueler* q)
{
    for (TKWKursWahl* w : q->optwahlen)
        if (!w->fest && w->Kurs())
            w->SetKurs(nullptr);
    for (TKWKurs* k : q->SOGesKurse)
        k->OptFreisetzen();
    q->SOGesKurse.clear();
    soGesamtWertung = checkedSub(soGesamtWertung, q->soSchuelerWertung);
}

// Picks d of the optional choices in rising order of x and tries their unplaced course on the
// bars; b numbers the one being placed, and once it exceeds d the required courses follow. On
// success everything stays in place, otherwise each level undoes its own placement. c only shifts
// where the round of bars begins.
void TKW::SOOptionalePlatzierung(TKWSchueler* p, int x0, int b, int c, int d)
{
    Pending();
    if (d < b) {
        SONeueKurse(p, 0, c);
        return;
    }
    const int nb = optleisten.Count();
    for (int x = x0; x < static_cast<int>(p->sozusatzKurse.size()) && !p->soGefunden; ++x) {
        const int r = p->sozusatzKurse[static_cast<std::size_t>(x)];
        TKWKursWahl* w = p->optwahlen[static_cast<std::size_t>(r)];
        TKWKurs* k = m_soMatrix.UngesKurs(r);
        for (int y = 0; y < nb && !p->soGefunden; ++y) {
            TKWLeiste* l = optleisten[(c + y) % nb];
            if (!k->OptPasst(l))
                continue;
            k->OptSetzen(l);
            p->SOGesKurse.push_back(k);
            if (w->KursOKSchnell(k)) {
                w->SetKurs(k);
                SOOptionalePlatzierung(p, x + 1, b + 1, y + 1, d);
                if (!p->soGefunden)
                    w->SetKurs(nullptr);
            }
            if (!p->soGefunden) {
                k->OptFreisetzen();
                entferne(p->SOGesKurse, k);
            }
        }
    }
}

void TKW::SONeueKurse(TKWSchueler* p, int i, int c)
{
    if (i == static_cast<int>(p->sounbedNeu.size())) {
        SOBewerte(p);
        return;
    }
    const int r = p->sounbedNeu[static_cast<std::size_t>(i)];
    TKWKursWahl* w = p->optwahlen[static_cast<std::size_t>(r)];
    TKWKurs* k = m_soMatrix.UngesKurs(r);
    const int nb = optleisten.Count();
    for (int y = 0; y < nb && !p->soGefunden; ++y) {
        TKWLeiste* l = optleisten[(c + y) % nb];
        if (!k->OptPasst(l))
            continue;
        k->OptSetzen(l);
        p->SOGesKurse.push_back(k);
        // For a fixed choice only the bar is searched; its assignment is left alone, as it is in
        // SORueckgaengig.
        if (w->fest) {
            SONeueKurse(p, i + 1, y + 1);
        } else if (w->KursOKSchnell(k)) {
            w->SetKurs(k);
            SONeueKurse(p, i + 1, y + 1);
            if (!p->soGefunden)
                w->SetKurs(nullptr);
        }
        if (!p->soGefunden) {
            k->OptFreisetzen();
            entferne(p->SOGesKurse, k);
        }
    }
}

// Fills the choices still open from placed courses and notes the best-rated complete assignment in
// soBestKurs. A choice that got its course during the placing keeps it and just adds its rating;
// an open one without a fitting course ends the branch.
void TKW::SOBewerteRek(TKWSchueler* p, std::size_t j, int summe, int& best)
{
    if (j == p->optwahlen.size()) {
        if (summe > best) {
            best = summe;
            for (TKWKursWahl* w : p->optwahlen)
                w->soBestKurs = w->Kurs();
            p->soGefunden = true;
        }
        return;
    }
    TKWKursWahl* w = p->optwahlen[j];
    if (w->Kurs()) {
        w->CalcKursBewertung();
        SOBewerteRek(p, j + 1, checkedAdd(summe, w->kursbewertung), best);
        return;
    }
    for (TKWKurs* k : w->pmkurse) {
        if (!k->OptGesetzt() || !w->KursOKSchnell(k))
            continue;
        w->SetKurs(k);
        w->CalcKursBewertung();
        SOBewerteRek(p, j + 1, checkedAdd(summe, w->kursbewertung), best);
        w->SetKurs(nullptr);
    }
}

// The recursion takes its trial courses off again, so the noted ones are set here. The first
// placement that allows a complete assignment ends the search for p, so the result is the best on
// these bars, not over all placements.
void TKW::SOBewerte(TKWSchueler* p)
{
    int best = -2147483647;
    SOBewerteRek(p, 0, 0, best);
    if (p->soGefunden) {
        for (TKWKursWahl* w : p->optwahlen)
            w->SetKurs(w->soBestKurs);
        p->soSchuelerWertung = best;
    }
}

} // namespace orvik
