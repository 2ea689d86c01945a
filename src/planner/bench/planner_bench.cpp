// Measures the optimisers on seeded instances: evaluations per second and the
// best state (unsatisfied pupils, score) reached within 1 s, and with
// --lang also within 10 s.
//
//   planner_bench [--lang] [--seed N] [--size N] [--set LK|GK|GK8] [--nur TEXT]
//
// --size runs one number of pupils (any, not only 60, 150, 250, 500 or
// 1000); --set one working set: LK, GK, or GK8 (the hard case whose basic
// bars are fewer than some pupils' basic choices).
//
// An evaluation is one state the optimiser judged: a distribution tried
// (exhaustive, including those refused by the bar checks), a pupil step
// (quick optimisation), a bar tried for a course (initial distribution), a
// change tried (neighbourhood search), a pupil assigned (detailed), a pass
// (dynamic), one greedy assignment (quick assignment). A pupil counts as
// unsatisfied when one of its optimisation choices has no course on a bar.
// "gezaehlt" and "uebern." are the pupils whose combinations the greedy
// assignment counted anew and those whose count it took over (unchanged
// candidates, or the same candidates as another pupil).

#include "planner/bench/kwinstanz.h"
#include "planner/bench/kwmessung.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

using namespace orvik;
using namespace orvik::bench;

namespace {

struct Verfahren {
    const char* name;
    bool startVerteilt;  // starts from a plain round-robin distribution
    std::function<TKWOptErgebnis(TKW&, TKWOptMonitor&)> lauf;
    bool nachherZuteilen = false;  // places courses only: assign pupils afterwards
};

// CPU time of this thread in ms: comparable on a busy machine.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    bool lang = false;
    quint64 seed = 2026;
    std::vector<int> groessen{60, 150, 250, 500, 1000};
    std::vector<std::string> sets{"LK", "GK", "GK8"};
    std::string nur;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lang") == 0) {
            lang = true;
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = std::stoull(argv[++i]);
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            groessen = {std::stoi(argv[++i])};
        } else if (std::strcmp(argv[i], "--set") == 0 && i + 1 < argc) {
            sets = {argv[++i]};
        } else if (std::strcmp(argv[i], "--nur") == 0 && i + 1 < argc) {
            nur = argv[++i];
        } else {
            std::fprintf(stderr, "Aufruf: planner_bench [--lang] [--seed N] [--size N] [--set LK|GK|GK8] [--nur TEXT]\n");
            return 2;
        }
    }
    const Verfahren verfahren[] = {
        {"ausfuehrlich (Opt)", false, [](TKW& kw, TKWOptMonitor& m) { return kw.Opt(omErsteLeiste, m); }},
        {"schnell (SOpt)", false, [](TKW& kw, TKWOptMonitor& m) { return kw.SOpt(omErsteLeiste, m); }},
        {"Anfangsverteilung (KursGreedy)", false, [](TKW& kw, TKWOptMonitor& m) { return kw.KursGreedy(omErsteLeiste, m); }, true},
        {"Umfeld-Suche (HillClimbingOpt)", true, [](TKW& kw, TKWOptMonitor& m) { return kw.HillClimbingOpt(omErsteLeiste, m); }},
        {"schnelle Zuteilung", true, [](TKW& kw, TKWOptMonitor& m) { return kw.EinfacheSchuelerVerteilung(m); }},
        {"detaillierte Zuteilung", true, [](TKW& kw, TKWOptMonitor& m) { return kw.DetailedKursZuteilung(m); }},
        {"dynamische Zuteilung", true, [](TKW& kw, TKWOptMonitor& m) { return kw.DynamischeKurszuteilung(m); }},
    };
    std::vector<qint64> fristen{1000};
    if (lang)
        fristen.push_back(10000);

    std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
    std::printf("%-8s %-4s %-32s %6s %5s %10s %10s %8s %8s %8s %8s %10s %10s  %s\n", "Schueler", "Set", "Verfahren",
                "Frist", "Kerne", "Bewert.", "Bewert./s", "unerf.", "Wertung", "Zeit ms", "CPU ms", "gezaehlt", "uebern.",
                "Status");
    for (int anz : groessen) {
        for (const std::string& setName : sets) {
            const char* set = setName.c_str();
            for (const Verfahren& v : verfahren) {
                if (!nur.empty() && std::string(v.name).find(nur) == std::string::npos)
                    continue;
                for (qint64 frist : fristen) {
                    TKW kw;
                    kw.festerStartwert = seed;
                    kw.zufall.Seed(seed);
                    const KWArt art = setName == "GK8" ? KWArt::ZuWenigLeisten : KWArt::Erfuellbar;
                    KWInstanz inst = erzeugeInstanz(kw, anz, seed + static_cast<quint64>(anz), art);
                    const bool lk = setName == "LK";
                    setzeArbeitsmenge(kw, lk ? inst.lkLeisten : inst.gkLeisten, lk ? inst.lkKurse : inst.gkKurse,
                                      lk ? inst.lkWahlen : inst.gkWahlen);
                    kw.optModus = omErsteLeiste;
                    if (v.startVerteilt)
                        reihumVerteilen(kw);
                    const quint64 vorher = kw.anzBewertungen;
                    const double cpuStart = cpuMs();
                    FristMonitor mon(frist);
                    TKWOptErgebnis erg;
                    QString status = QStringLiteral("ok");
                    try {
                        erg = v.lauf(kw, mon);
                        if (erg.fehler)
                            status = QStringLiteral("Fehler: ") + erg.fehlertext;
                        else if (mon.abgebrochen())
                            status = QStringLiteral("Frist");
                        else
                            status = QStringLiteral("fertig");
                    } catch (const Exception& e) {
                        status = QStringLiteral("abgelehnt: ") + e.message();
                    }
                    const qint64 ms = std::max<qint64>(1, mon.vergangen());
                    const double cpu = cpuMs() - cpuStart;
                    const quint64 bewertungen = kw.anzBewertungen - vorher;
                    const quint64 gezaehlt = kw.anzGezaehlt();
                    const quint64 uebernommen = kw.anzUebernommen();
                    if (v.nachherZuteilen) {
                        // Only courses on a bar can serve a pupil; leaving
                        // the others out keeps the enumeration small.
                        for (TKWSchueler* s : kw.optschueler) {
                            kw.FillPMKurse(s);
                            for (TKWKursWahl* wahl : s->optwahlen)
                                std::erase_if(wahl->pmkurse, [](const TKWKurs* k) { return !k->OptGesetzt(); });
                        }
                        kw.VerteileSchueler(-1);
                    }
                    const auto [u, w] = zustand(kw);
                    std::printf("%-8d %-4s %-32s %5llds %5d %10llu %10.1f %8d %8d %8lld %8.0f %10llu %10llu  %s\n", anz,
                                set, v.name, static_cast<long long>(frist / 1000), 1,
                                static_cast<unsigned long long>(bewertungen),
                                bewertungen * 1000.0 / static_cast<double>(ms), u, w, static_cast<long long>(ms), cpu,
                                static_cast<unsigned long long>(gezaehlt), static_cast<unsigned long long>(uebernommen),
                                status.toUtf8().constData());
                    std::fflush(stdout);
                }
            }
        }
    }
    return 0;
}
