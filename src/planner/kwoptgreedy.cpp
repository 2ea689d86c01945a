// Initial course distribution ("Anfangs-Kursverteilung").

#include "planner/kwlauf.h"

#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "planner/kwtexte.h"

#include <QTime>
#include <algorithm>

namespace orvik {

// Places the unplaced courses one after another, the most needed first, each on the bar that costs
// the pupils least; a course once placed is not moved again. In each round GreedyNaechsterKurs
// weighs the courses by how far the pupils' combinations depend on them, GreedyBesteLeiste tries
// the chosen one on the bars, and GreedyKursSetzen places or excludes it, which lets the rounds
// end. Both the weighing and the valuing of a bar put trial courses on the pupils' choices and
// take them off again.
TKWOptErgebnis TKW::KursGreedy(OptModi om, TKWOptMonitor& mon)
{
    return Lauf(mon, true, om, [&](TKWOptErgebnis& erg) {
        if (optkurse.Count() > 101 || optleisten.Count() > 31)
            throw EKWRangeError(QStringLiteral("Anfangsverteilung: zu viele Kurse oder Leisten"));
        // The expectation takes every choice's course off; those the pupils
        // had before the run get them back at its end where they still fit.
        std::vector<std::pair<TKWKursWahl*, TKWKurs*>> vorher;
        for (TKWSchueler* s : optschueler) {
            FillPMKurse(s);
            for (TKWKursWahl* w : s->optwahlen)
                if (w->Kurs())
                    vorher.emplace_back(w, w->Kurs());
        }
        const int anzahl = GreedySchluesselAufbauen();
        mon.NewLine(QStringLiteral("Beginn der Optimierung um: ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        TKWKurs* probe = nullptr;
        try {
            int i = 0;
            for (TKWKurs* k = GreedyNaechsterKurs(); k; k = GreedyNaechsterKurs(), ++i) {
                mon.NewLine(QStringLiteral("Optimierung von Kurs %1 (%2 von %3)").arg(k->kuerzel).arg(i + 1).arg(anzahl));
                mon.NewLine(QStringLiteral("     Leisten: "));
                Pending();
                GreedyWahl wahl;
                if (!GreedyBesteLeiste(k, mon, probe, wahl)) {
                    erg.unvollstaendig = true;
                    mon.Finished();
                    return;
                }
                GreedyKursSetzen(k, wahl, mon);
            }
        } catch (const EKWAbbruch&) {
            // Cancelled inside a search: the course being tried stays off,
            // the courses placed before stay where they are.
            m_abbrechbar = false;
            // A cancel can unwind out of the counting recursions while choices still hold trial
            // courses, so those are cleared first and the course being tried comes off after them.
            OptWahlenFreisetzen();
            if (probe)
                probe->OptFreisetzen();
            erg.unvollstaendig = true;
            mon.Finished();
            return;
        }
        m_abbrechbar = false;
        for (const auto& [w, k] : vorher)
            if (!w->Kurs() && w->KursOKSchnell(k))
                w->SetKurs(k);
        mon.Finished();
        erg.schueler = ZaehleUnerfuellbare();
    });
}

// Filter ahead of the costlier GreedyErwartung: GreedyBesteLeiste values a bar only if this count
// is no higher than that of the best bar so far.
int TKW::GreedyUnerfuellbare()
{
    if (bewertungsVerfahren)
        return ZaehleUnerfuellbare();
    // Most courses are off their bars here and most pupils have a
    // combination at once: the walk that stops at the first one is cheaper
    // than building the bit sets.
    int n = 0;
    for (TKWSchueler* s : optschueler)
        if (!ErfuellbarRek(s, 0))
            ++n;
    return n;
}

// The subject keys of the courses to place with their counts; returns the
// number of courses not yet placed.
int TKW::GreedySchluesselAufbauen()
{
    int anzahl = 0;
    m_greedySchluessel.clear();
    for (TKWKurs* k : optkurse) {
        if (!k->OptGesetzt())
            ++anzahl;
        k->MostImportantFreiLassen = false;
        k->plusaffin = 0;
        const QString key = k->fach + k->kennz;
        auto it = std::find_if(m_greedySchluessel.begin(), m_greedySchluessel.end(),
                               [&](const GreedySchluessel& g) { return g.schluessel == key; });
        if (it != m_greedySchluessel.end()) {
            ++it->gesamt;
        } else {
            if (m_greedySchluessel.size() >= 51)
                throw EKWRangeError(QStringLiteral("Anfangsverteilung: zu viele Fächer"));
            m_greedySchluessel.push_back({key, 1, 0});
        }
    }
    return anzahl;
}

// Tries the course on every fitting bar and keeps the one with the fewest
// pupils left without a course, then the highest expectation. probe names
// the course while it is tried. False when the run was cancelled.
bool TKW::GreedyBesteLeiste(TKWKurs* k, TKWOptMonitor& mon, TKWKurs*& probe, GreedyWahl& wahl)
{
    // One more than the number of pupils, so the first bar valued wins even if it serves nobody.
    // With 3 pupils the start is 4: a bar valued (1, 2.5) is taken, one with u = 2 is then
    // skipped, and (1, 3.0) replaces the first.
    wahl = GreedyWahl{nullptr, optschueler.Count() + 1, 0};
    for (TKWLeiste* b : optleisten) {
        mon.AddToLastLine(QString::number(b->Nummer()) + QStringLiteral("  "));
        Pending();
        if (k->OptPasst(b)) {
            k->OptSetzen(b);
            // Reaches KursGreedy through the reference, so that its catch block can take the
            // course off if the valuing is cancelled.
            probe = k;
            ++anzBewertungen;
            const int u = GreedyUnerfuellbare();
            if (u <= wahl.unerfuellbar) {
                const auto [c, v] = GreedyErwartung();
                if (c < wahl.unerfuellbar || (c == wahl.unerfuellbar && v > wahl.wert))
                    wahl = GreedyWahl{b, c, v};
            }
            k->OptFreisetzen();
            probe = nullptr;
        }
        if (Abgebrochen())
            return false;
    }
    return true;
}

void TKW::GreedyKursSetzen(TKWKurs* k, const GreedyWahl& wahl, TKWOptMonitor& mon)
{
    if (!wahl.leiste) {
        mon.NewLine(QStringLiteral("     keine passende Leiste gefunden. Kurs bleibt ungesetzt"));
        // Keeps GreedyNaechsterKurs from picking this course again and again, which would keep the
        // loop from ending.
        k->MostImportantFreiLassen = true;
        return;
    }
    mon.NewLine(QStringLiteral("     gesetzt auf: %1   Anzahl Schüler, die umwählen müssen: %2")
                    .arg(wahl.leiste->Nummer())
                    .arg(wahl.unerfuellbar));
    Pending();
    k->OptSetzen(wahl.leiste);
    for (GreedySchluessel& g : m_greedySchluessel)
        if (g.schluessel == k->fach + k->kennz)
            ++g.gesetzt;
}

// Picks the unplaced course with the highest affin, or null when none has a weight above 0. The
// weight combines the pupils' shares with x, the part of the subject key this run has not placed
// yet: 4 courses with 1 placed give x = 0.75. A course that occurs in no pupil's combinations
// stays off the bars without being tried.
TKWKurs* TKW::GreedyNaechsterKurs()
{
    for (TKWKurs* k : optkurse) {
        k->H_Gewaehlt = 0;
        k->AnzSchuelerGewaehlt = 0;
    }
    for (TKWSchueler* s : optschueler)
        GreedyGewichte(s);
    TKWKurs* beste = nullptr;
    for (TKWKurs* k : optkurse) {
        if (k->OptGesetzt() || k->MostImportantFreiLassen)
            continue;
        const QString key = k->fach + k->kennz;
        double x = 0;
        for (const GreedySchluessel& g : m_greedySchluessel)
            if (g.schluessel == key)
                x = static_cast<double>(g.gesamt - g.gesetzt) / g.gesamt;
        k->affin = Potenz(1.3, x) * k->H_Gewaehlt + k->plusaffin;
        if (k->affin > 0 && (!beste || k->affin > beste->affin))
            beste = k;
    }
    return beste;
}

// Adds one pupil's need to the courses, as the squared share of the pupil's combinations that use
// the course. Squaring makes a course the pupil depends on stand out: one in 4 of 4 combinations
// adds 1, one in 2 of 4 only 0.25. A pupil without combinations adds nothing, which also avoids a
// division by 0.
void TKW::GreedyGewichte(TKWSchueler* p)
{
    for (TKWKurs* k : optkurse)
        k->merkanzMoegl = 0;
    const double a = GreedyZaehle(p, 0, 1);
    if (a > 0)
        for (TKWKurs* k : optkurse) {
            const double anteil = k->merkanzMoegl / a;
            k->H_Gewaehlt += anteil * anteil;
            if (k->merkanzMoegl > 0)
                ++k->AnzSchuelerGewaehlt;
        }
}

// Counts the ways to fill the choices from j on and adds to each course the full combinations that
// use it; w carries the number of ways the earlier choices' unplaced candidates multiply in. The n
// unplaced candidates of a choice are interchangeable here and share one recursion. With 2
// unplaced for choice 0 and one placed for choice 1, the result is 2, the placed course gets 2 and
// each unplaced one 1.
double TKW::GreedyZaehle(TKWSchueler* p, std::size_t j, double w)
{
    Pending();
    if (j >= p->optwahlen.size())
        return 1;
    TKWKursWahl* wahl = p->optwahlen[j];
    double summe = 0;
    int n = 0;
    for (TKWKurs* k : wahl->pmkurse) {
        if (!wahl->KursOKSchnell(k)) {
            k->markiertAlsOK = false;
            continue;
        }
        k->markiertAlsOK = true;
        if (k->OptGesetzt()) {
            wahl->SetKurs(k);
            const double r = GreedyZaehle(p, j + 1, w);
            wahl->SetKurs(nullptr);
            summe += r;
            k->merkanzMoegl += w * r;
        } else {
            ++n;
        }
    }
    if (n > 0) {
        const double r = GreedyZaehle(p, j + 1, w * n);
        for (TKWKurs* k : wahl->pmkurse)
            if (k->markiertAlsOK && !k->OptGesetzt())
                k->merkanzMoegl += w * r;
        summe += n * r;
    }
    return summe;
}

// Walks like GreedyZaehle but writes the combinations down: each complete one appends an entry to
// moeglKurse of every choice, so index e across the choices is combination e. Null stands for an
// unplaced course, which folds n candidates into one entry while the returned count still
// multiplies by n.
int TKW::GreedyErfasse(TKWSchueler* p, std::size_t j)
{
    Pending();
    if (j >= p->optwahlen.size()) {
        for (TKWKursWahl* w : p->optwahlen)
            w->moeglKurse.push_back(w->Kurs());
        p->anzMoeglEintraege = checkedAdd(p->anzMoeglEintraege, 1);
        return 1;
    }
    TKWKursWahl* wahl = p->optwahlen[j];
    int summe = 0;
    int n = 0;
    for (TKWKurs* k : wahl->pmkurse) {
        if (!wahl->KursOKSchnell(k))
            continue;
        if (k->OptGesetzt()) {
            wahl->SetKurs(k);
            summe = checkedAdd(summe, GreedyErfasse(p, j + 1));
            wahl->SetKurs(nullptr);
        } else {
            ++n;
        }
    }
    if (n > 0)
        summe = checkedAdd(summe, checkedMul(n, GreedyErfasse(p, j + 1)));
    return summe;
}

std::pair<int, double> TKW::GreedyErwartung()
{
    for (TKWSchueler* p : optschueler) {
        for (TKWKursWahl* w : p->optwahlen)
            w->moeglKurse.clear();
        p->anzMoeglEintraege = 0;
        p->anzMoegl = GreedyErfasse(p, 0);
    }
    // Pupils with the fewest combinations are valued first, since GreedySchuelerWert leaves each
    // on its best entry and those after have to live with what was taken.
    optschueler.SortBy([](const TKWSchueler* a, const TKWSchueler* b) { return a->anzMoegl < b->anzMoegl; });
    int null = 0;
    double summe = 0;
    for (TKWSchueler* p : optschueler) {
        const double v = GreedySchuelerWert(p);
        if (v == 0)
            ++null;
        summe += v;
    }
    OptWahlenFreisetzen();
    return {null, summe};
}

// Sums the feasible entries, each weighted by the unplaced candidates folded into it, and divides
// by the product of all candidate counts, so impossible combinations lower the value: 3 and 2
// candidates give the divisor 6. The pupil stays on the best-rated entry; without a feasible one
// the result is 0 and nothing is set.
double TKW::GreedySchuelerWert(TKWSchueler* p)
{
    const std::size_t anz = p->optwahlen.size();
    std::vector<TKWKurs*> besterUngesetzt(anz, nullptr);
    std::vector<int> n(anz, 0);
    for (std::size_t j = 0; j < anz; ++j) {
        TKWKursWahl* w = p->optwahlen[j];
        int bestWert = 0;
        for (TKWKurs* k : w->pmkurse) {
            if (k->OptGesetzt() || !w->KursOKSchnell(k))
                continue;
            w->SetKurs(k);
            w->CalcKursBewertung();
            w->SetKurs(nullptr);
            // The null test lets the first candidate in whatever its rating, even a negative one,
            // although bestWert starts at 0.
            if (!besterUngesetzt[j] || w->kursbewertung > bestWert) {
                besterUngesetzt[j] = k;
                bestWert = w->kursbewertung;
            }
            ++n[j];
        }
    }
    double gewichtSumme = 0, wertSumme = 0;
    int besteSumme = -2147483647;
    int besterEintrag = 0;
    for (int e = 0; e < p->anzMoeglEintraege; ++e) {
        int summe = 0;
        double w = 1;
        int gesetzt = 0;
        bool machbar = true;
        std::size_t beruehrt = 0;
        for (std::size_t j = 0; j < anz; ++j) {
            TKWKursWahl* wahl = p->optwahlen[j];
            TKWKurs* k = wahl->moeglKurse[static_cast<std::size_t>(e)];
            if (k) {
                ++gesetzt;
            } else {
                k = besterUngesetzt[j];
                w *= n[j];
            }
            // The entries were recorded before the pupils ahead took their courses, so each is
            // checked again.
            if (!k || !wahl->KursOKSchnell(k)) {
                machbar = false;
                break;
            }
            wahl->SetKurs(k);
            ++beruehrt;
            wahl->CalcKursBewertung();
            summe = checkedAdd(summe, wahl->kursbewertung);
        }
        if (machbar) {
            gewichtSumme += w;
            wertSumme += Potenz(gesetzt, 1.3) * w;
            if (summe > besteSumme) {
                besteSumme = summe;
                besterEintrag = e;
            }
        }
        // After a break only the first beruehrt choices hold a trial course; they must be empty
        // before the next entry.
        for (std::size_t j = 0; j < beruehrt; ++j)
            p->optwahlen[j]->SetKurs(nullptr);
    }
    // Each feasible entry weighs at least 1, so 0 means there was none. Past this point every
    // choice has a candidate and the divisor cannot be 0.
    if (gewichtSumme == 0)
        return 0;
    double produkt = 1;
    for (std::size_t j = 0; j < anz; ++j) {
        TKWKursWahl* wahl = p->optwahlen[j];
        TKWKurs* k = wahl->moeglKurse[static_cast<std::size_t>(besterEintrag)];
        wahl->SetKurs(k ? k : besterUngesetzt[j]);
        produkt *= static_cast<double>(wahl->pmkurse.size());
    }
    return wertSumme / produkt;
}

} // namespace orvik
