// The optimisers with the program's pupil evaluation against the same runs
// with the step-by-step reference: seeded instances, a fixed number of
// evaluations, identical end states.

#include "planner/bench/kwinstanz.h"
#include "planner/testing/kwreferenz.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orvik;

namespace {

// Cancels once the planner has made a number of evaluations since the start.
class ZaehlMonitor : public TKWSimpleMonitor {
public:
    // The limit is fixed at construction from the counter as it then stands: with 40 evaluations
    // already made and n = 100, the run ends at 140. The monitor therefore has to be built right
    // before the run.
    ZaehlMonitor(const TKW& kw, quint64 n) : m_kw(kw), m_ende(kw.anzBewertungen + n) {}
    bool abgebrochen() const override { return flag || m_kw.anzBewertungen >= m_ende; }
    // A used-up budget shows in abgebrochen() but not here, where just the flag counts.
    bool sofortAbbrechen() const override { return flag; }

private:
    const TKW& m_kw;
    quint64 m_ende;
};

// Holds names and numbers instead of pointers, because the planner of a run is gone once laufen()
// returns.
struct Endstand {
    TKWOptErgebnis erg;
    quint64 bewertungen = 0;
    QStringList kurse;       // bars of every optimisation course
    QStringList wahlen;      // course of every optimisation choice
    QStringList reihenfolge; // order of the optimisation pupils
    QString letzteOp;
    int meldungen = 0;
};

QString leisteName(const TKWLeiste* l) { return l ? l->kuerzel : QStringLiteral("-"); }

using Lauf = std::function<TKWOptErgebnis(TKW&, TKWOptMonitor&)>;

struct Fall {
    const char* name;
    bool startVerteilt;
    Lauf lauf;
};

// Builds a planner from scratch with fixed seeds, so two calls that differ just in referenz start
// from the same state, and a difference in the result points to the evaluation.
Endstand laufen(int anz, bool lk, const Fall& fall, quint64 n, bool referenz)
{
    const quint64 seed = 2026;
    TKW kw;
    kw.festerStartwert = seed;
    kw.zufall.Seed(seed);
    // The pupil count goes into the seed: 60 pupils give 2026 + 60 = 2086.
    bench::KWInstanz inst = bench::erzeugeInstanz(kw, anz, seed + static_cast<quint64>(anz));
    bench::setzeArbeitsmenge(kw, lk ? inst.lkLeisten : inst.gkLeisten, lk ? inst.lkKurse : inst.gkKurse,
                             lk ? inst.lkWahlen : inst.gkWahlen);
    // Three of the runs take no mode as an argument; this sets the same mode that the others are
    // given.
    kw.optModus = omErsteLeiste;
    if (fall.startVerteilt)
        bench::reihumVerteilen(kw);
    // Declared outside the branch because the planner keeps a pointer to it, which must stay valid
    // through the run.
    referenz::TKWReferenzBewertung referenzVerfahren;
    if (referenz)
        kw.bewertungsVerfahren = &referenzVerfahren;
    ZaehlMonitor mon(kw, n);
    Endstand e;
    e.erg = fall.lauf(kw, mon);
    e.bewertungen = kw.anzBewertungen;
    for (const TKWKurs* k : kw.optkurse)
        e.kurse << k->kuerzel + QLatin1Char(':') + leisteName(k->GetLeiste(1)) + QLatin1Char('/')
                       + leisteName(k->GetLeiste(2));
    // The lists follow the stored order, so a run that leaves the pupils in another order is
    // caught even when their courses agree.
    for (const TKWSchueler* s : kw.optschueler) {
        e.reihenfolge << s->schuelernr;
        for (const TKWKursWahl* w : s->optwahlen)
            e.wahlen << s->schuelernr + QLatin1Char(' ') + w->fach + QLatin1Char(':')
                            + (w->Kurs() ? w->Kurs()->kuerzel : QStringLiteral("-"));
    }
    e.letzteOp = kw.lastHillClimbOp;
    e.meldungen = mon.anzBeste;
    return e;
}

void vergleiche(int anz, bool lk, quint64 n)
{
    // The first three cases start from unplaced courses; the other four work on courses that
    // already have bars and get the round-robin start.
    const Fall faelle[] = {
        {"Opt", false, [](TKW& kw, TKWOptMonitor& m) { return kw.Opt(omErsteLeiste, m); }},
        {"SOpt", false, [](TKW& kw, TKWOptMonitor& m) { return kw.SOpt(omErsteLeiste, m); }},
        {"KursGreedy", false, [](TKW& kw, TKWOptMonitor& m) { return kw.KursGreedy(omErsteLeiste, m); }},
        {"HillClimbingOpt", true, [](TKW& kw, TKWOptMonitor& m) { return kw.HillClimbingOpt(omErsteLeiste, m); }},
        {"EinfacheSchuelerVerteilung", true, [](TKW& kw, TKWOptMonitor& m) { return kw.EinfacheSchuelerVerteilung(m); }},
        {"DetailedKursZuteilung", true, [](TKW& kw, TKWOptMonitor& m) { return kw.DetailedKursZuteilung(m); }},
        {"DynamischeKurszuteilung", true, [](TKW& kw, TKWOptMonitor& m) { return kw.DynamischeKurszuteilung(m); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 Schüler, %2, %3").arg(anz).arg(lk ? "LK" : "GK", f.name).toStdString());
        const Endstand a = laufen(anz, lk, f, n, false);
        const Endstand b = laufen(anz, lk, f, n, true);
        // Checking one run for success is enough, as the next line ties the other to it.
        EXPECT_FALSE(a.erg.fehler) << a.erg.fehlertext.toStdString();
        EXPECT_EQ(a.erg.fehler, b.erg.fehler);
        EXPECT_EQ(a.erg.schueler, b.erg.schueler);
        EXPECT_EQ(a.erg.wertung, b.erg.wertung);
        EXPECT_EQ(a.bewertungen, b.bewertungen);
        EXPECT_EQ(a.kurse, b.kurse);
        EXPECT_EQ(a.wahlen, b.wahlen);
        EXPECT_EQ(a.reihenfolge, b.reihenfolge);
        EXPECT_EQ(a.letzteOp, b.letzteOp);
        EXPECT_EQ(a.meldungen, b.meldungen);
    }
}

} // namespace

TEST(KWGleichheit, SechzigSchueler)
{
    // The budgets fall with the size of the instance, from 500 evaluations at 60 pupils to 3 at
    // 250. One call makes 14 runs: seven cases, with both evaluations.
    vergleiche(60, true, 500);
    vergleiche(60, false, 250);
}

TEST(KWGleichheit, HundertfuenfzigSchueler)
{
    vergleiche(150, true, 100);
    vergleiche(150, false, 20);
}

TEST(KWGleichheit, ZweihundertfuenfzigSchueler)
{
    vergleiche(250, true, 10);
    vergleiche(250, false, 3);
}
