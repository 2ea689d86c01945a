/*
 * Builds a planner problem from a seed and brings it to a state an optimiser can start from.
 * erzeugeInstanz fills the planner with bars, pupils, teachers, courses and choices, and returns
 * the leading and basic parts separately. setzeArbeitsmenge then makes one part the working set,
 * and reihumVerteilen, which reads that set, can place its courses on bars. The returned pointers
 * refer to objects in the planner's own lists, so they must not be used after the planner is gone.
 */
#pragma once

// Seeded planner instances for measurements and tests: pupils with 3 leading
// and 7-9 basic choices of skewed popularity, courses of 22-26 places, 4-5
// leading and 9-12 basic bars of qualification phase 1 (at least as many as a
// pupil has basic choices), teachers with blocks. The hard case keeps 8-12
// basic bars, so that pupils with 9 basic choices can never be served.

#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwlehrer.h"
#include "planner/kwleiste.h"
#include "planner/kwrandom.h"
#include "planner/kwschueler.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace orvik::bench {

struct KWInstanz {
    std::vector<TKWLeiste*> lkLeisten, gkLeisten;
    std::vector<TKWKurs*> lkKurse, gkKurse;
    std::vector<TKWKursWahl*> lkWahlen, gkWahlen;
};

// Draws k distinct indexes with weights w (skewed popularity), excluding used.
inline std::vector<int> ziehe(TKWRandom& r, const std::vector<double>& w, int k, std::vector<bool> benutzt)
{
    // The marks come in by value, so the caller's vector stays as it was. At least k indexes must
    // be unused, or index 0 would be appended again.
    std::vector<int> erg;
    for (int n = 0; n < k; ++n) {
        double summe = 0;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (!benutzt[i])
                summe += w[i];
        // A point on the line of all unused weights laid end to end. With weights 1, 0.5 and 0.25
        // and x = 1.2, index 0 is passed, leaving 0.2, which falls within index 1.
        double x = summe * (r.next() / 4294967296.0);
        std::size_t wahl = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (benutzt[i])
                continue;
            // Set before the comparison, so that if rounding carries x past the last weight, the
            // last unused index is still chosen and not a used one.
            wahl = i;
            if (x < w[i])
                break;
            x -= w[i];
        }
        benutzt[wahl] = true;
        erg.push_back(static_cast<int>(wahl));
    }
    return erg;
}

// The most basic choices a pupil draws.
constexpr int KMaxGKWahlen = 9;

// Decides whether the number of basic bars is raised to the most basic choices a pupil can have.
enum class KWArt { Erfuellbar, ZuWenigLeisten };

inline KWInstanz erzeugeInstanz(TKW& kw, int anzSchueler, quint64 seed, KWArt art = KWArt::Erfuellbar)
{
    // One generator serves all the draws in a fixed order. Adding, dropping or moving a draw
    // therefore changes what the later ones yield for the same seed.
    TKWRandom r(seed);
    KWInstanz inst;
    const int nLK = 4 + r.Random(2);
    int nGK = 8 + r.Random(5);
    // A draw of 8 becomes 9 here. In the other case it stays 8, and a pupil with 9 basic choices
    // then has one more choice than there are bars.
    if (art == KWArt::Erfuellbar)
        nGK = std::max(nGK, KMaxGKWahlen);
    for (int i = 1; i <= nLK; ++i) {
        auto* l = new TKWLeiste(&kw, QStringLiteral("LK%1").arg(i), jgsQPh1, i, 5, ogLK);
        kw.leistenliste.Add(l);
        inst.lkLeisten.push_back(l);
    }
    for (int i = 1; i <= nGK; ++i) {
        // The running number goes on after the leading bars: with 4 of them the first basic bar
        // gets 5.
        auto* l = new TKWLeiste(&kw, QStringLiteral("GK%1").arg(i), jgsQPh1, nLK + i, 3, ogGK);
        kw.leistenliste.Add(l);
        inst.gkLeisten.push_back(l);
    }
    const QStringList faecher = {"D", "E", "M", "BI", "GE", "EK", "CH", "PH", "KU", "F",
                                 "SW", "PW", "L", "MU", "IF", "S", "ER", "KR", "PL", "SP"};
    // Weights fall with the position in faecher: 1 for the first subject, about 0.54 for the
    // second and 0.07 for the last. Reordering the subjects changes their popularity.
    std::vector<double> gewicht;
    for (int i = 0; i < faecher.size(); ++i)
        gewicht.push_back(1.0 / std::pow(i + 1.0, 0.9));
    // Only the first ten subjects can be leading choices. As a prefix it keeps the same indexes as
    // faecher.
    std::vector<double> lkGewicht(gewicht.begin(), gewicht.begin() + 10);

    std::vector<TKWSchueler*> schueler;
    std::vector<std::vector<int>> lkWahl, gkWahl;
    std::map<int, int> lkBedarf, gkBedarf;
    for (int p = 0; p < anzSchueler; ++p) {
        auto* s = new TKWSchueler(&kw);
        s->schuelernr = QStringLiteral("%1").arg(p + 1, 4, 10, QLatin1Char('0'));
        s->nachname = QStringLiteral("Name%1").arg(p + 1, 4, 10, QLatin1Char('0'));
        s->vorname = QStringLiteral("V");
        kw.schuelerliste.Add(s);
        schueler.push_back(s);
        std::vector<bool> benutzt(static_cast<std::size_t>(faecher.size()), false);
        const std::vector<int> lk = ziehe(r, lkGewicht, 3, std::vector<bool>(10, false));
        // Marks the leading subjects as used, so the basic draw cannot give the pupil the same
        // subject twice.
        for (int f : lk)
            benutzt[static_cast<std::size_t>(f)] = true;
        const std::vector<int> gk = ziehe(r, gewicht, KMaxGKWahlen - 2 + r.Random(3), benutzt);
        for (int f : lk)
            ++lkBedarf[f];
        for (int f : gk)
            ++gkBedarf[f];
        lkWahl.push_back(lk);
        gkWahl.push_back(gk);
    }
    std::vector<TKWLehrer*> lehrer;
    // Appends the new teacher to lehrer, whose last element is the one the next courses get. The
    // bars must already exist, since a block picks one of them.
    auto neuerLehrer = [&]() {
        auto* t = new TKWLehrer(&kw, QStringLiteral("L%1").arg(lehrer.size() + 1, 3, 10, QLatin1Char('0')));
        kw.lehrerliste.Add(t);
        lehrer.push_back(t);
        // Some teachers are blocked on one bar.
        if (r.Random(4) == 0) {
            TKWLeiste* l = r.Random(3) == 0 ? inst.lkLeisten[static_cast<std::size_t>(r.Random(nLK))]
                                            : inst.gkLeisten[static_cast<std::size_t>(r.Random(nGK))];
            t->AddSperre(l, 1, 2);
        }
        return t;
    };
    std::map<int, std::vector<TKWKurs*>> lkKurse, gkKurse;
    // Runs on over both calls of kurse. After an odd number of leading courses, the last leading
    // teacher therefore also takes the first basic course.
    int lehrerZaehler = 0;
    auto kurse = [&](const std::map<int, int>& bedarf, bool istLK, std::map<int, std::vector<TKWKurs*>>& ziel,
                     std::vector<TKWKurs*>& alle) {
        for (const auto& [f, n] : bedarf) {
            // One course per 23 choices begun: 23 choices give one course, 24 give two.
            const int anz = std::max(1, static_cast<int>(std::ceil(n / 23.0)));
            for (int i = 0; i < anz; ++i) {
                auto* k = new TKWKurs(&kw);
                k->fach = faecher[f];
                k->kuerzel = QStringLiteral("%1-%2%3").arg(faecher[f], istLK ? QStringLiteral("LK") : QStringLiteral("GK")).arg(i + 1);
                k->anfang = 1;
                k->ende = 2;
                k->stunden12 = istLK ? 5 : 3;
                k->maxSchueler12 = 22 + r.Random(5);
                k->maxschueler13 = k->maxSchueler12;
                k->gew.v.fill(1);
                k->SetTypFilter(istLK ? KursTypenSet{ktLK} : KursTypenSet{ktGK});
                k->SortKey = faecher[f];
                TKWValenzVerwendungen v;
                v.v.fill(vwRegulaer);
                k->valenzen.Add(new TKWValenz(faecher[f], 1, 2, v));
                // A teacher usually has two courses.
                if (lehrerZaehler % 2 == 0 || lehrer.empty())
                    neuerLehrer();
                ++lehrerZaehler;
                k->Lehrer = lehrer.back();
                kw.kursliste.Add(k);
                ziel[f].push_back(k);
                alle.push_back(k);
            }
        }
    };
    kurse(lkBedarf, true, lkKurse, inst.lkKurse);
    kurse(gkBedarf, false, gkKurse, inst.gkKurse);
    // Counts on across pupils, so an id is unique in the whole instance.
    int id = 1;
    for (std::size_t p = 0; p < schueler.size(); ++p) {
        auto wahl = [&](int f, KursTypen typ, std::vector<TKWKursWahl*>& liste) {
            auto* w = new TKWKursWahl(schueler[p]);
            w->id = id++;
            w->fach = faecher[f];
            w->typ = typ;
            w->von = 1;
            w->bis = 2;
            // The leading digit puts leading choices before basic ones in text order: "0M" comes
            // before "1D".
            w->SortKey = QStringLiteral("%1%2").arg(typ == ktLK ? 0 : 1).arg(faecher[f]);
            schueler[p]->AddKurswahl(w);
            liste.push_back(w);
        };
        for (int f : lkWahl[p])
            wahl(f, ktLK, inst.lkWahlen);
        for (int f : gkWahl[p])
            wahl(f, ktGK, inst.gkWahlen);
    }
    return inst;
}

// Makes one part of the instance the working set.
inline void setzeArbeitsmenge(TKW& kw, const std::vector<TKWLeiste*>& leisten, const std::vector<TKWKurs*>& kurse,
                              const std::vector<TKWKursWahl*>& wahlen)
{
    // Without this, bars, courses and choices of an earlier working set would mix with the new
    // ones.
    kw.ClearOpt();
    for (TKWLeiste* l : leisten)
        kw.optleisten.Add(l);
    for (TKWKurs* k : kurse)
        kw.optkurse.Add(k);
    for (TKWKursWahl* w : wahlen)
        w->Schueler()->AddOptWahl(w);
}

// A plain starting distribution: every course on the first bar from
// round-robin order that it fits on.
inline void reihumVerteilen(TKW& kw)
{
    const int n = kw.optleisten.Count();
    // Moves the starting bar on by one for each course handled; with 3 bars the fourth course
    // starts at the first bar again. Courses already on a bar do not count.
    int j = 0;
    for (TKWKurs* k : kw.optkurse) {
        if (k->OptGesetzt())
            continue;
        // Tries each bar once, wrapping at the end; a course that fits on none stays unplaced.
        // With no bars the body never runs, so the modulo never sees zero.
        for (int s = 0; s < n; ++s) {
            TKWLeiste* l = kw.optleisten[(j + s) % n];
            if (k->OptPasst(l)) {
                k->OptSetzen(l);
                break;
            }
        }
        ++j;
    }
}

} // namespace orvik::bench
