// Every optimiser started from its optimisation window on the example year
// group grown to 250 pupils (seed 2026), its run window cancelled after 1 s
// and after 10 s, against the same run without a window on the same model
// (as planner_bench runs it). Reports evaluations per second of both, their
// ratio (the window only polls the worker, so it stays near 1), and the best
// state reached (unsatisfied pupils, score) as the window's question sees
// it. Needs the test server (ORVIK_DB_*); runs headless with
// QT_QPA_PLATFORM=offscreen.
#include "grosserjahrgang.h"
#include "planner/bench/kwmessung.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"
#include "ui/kursplaner/kwgeneraloptstatdlg.h"
#include "ui/kursplaner/kwgkoptdlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

using namespace orvik;
using namespace orvik::testing;
using orvik::bench::FristMonitor;
using orvik::bench::zustand;

namespace {

constexpr quint64 Startwert = 2026;

// The qualification-phase window on the higher course level with its
// working set, choices freed.
struct Umgebung {
    explicit Umgebung(GrosserJahrgang& j)
    {
        dm = std::make_unique<TDM>(j.ctx);
        dm->OpenTables();
        dm->AktiviereKW();
        dm->aktkw->festerStartwert = Startwert;
        dlg = TFormBase::Create<TKWGKOptDlg>(*dm);
        dlg->show();
        // the higher level: every course of it lies on bars, so a pupil can be served
        dlg->RadioGroup1->button(2)->click();
        dlg->FillOptListen();
        dlg->WahlenFreisetzen();
    }
    std::unique_ptr<TDM> dm;
    TKWGKOptDlg* dlg = nullptr;
};

struct Verfahren {
    const char* name;
    std::function<void(TKWGeneralOptDlg&)> imFenster;
    std::function<TKWOptErgebnis(TKW&, TKWOptMonitor&)> ohneFenster;
};

const Verfahren Alle[] = {
    {"Opt", [](TKWGeneralOptDlg& d) { d.RunOpt(omBeideLeisten); },
     [](TKW& kw, TKWOptMonitor& m) { return kw.Opt(omBeideLeisten, m); }},
    {"SOpt", [](TKWGeneralOptDlg& d) { d.RunSOpt(); }, [](TKW& kw, TKWOptMonitor& m) { return kw.SOpt(omBeideLeisten, m); }},
    {"KursGreedy", [](TKWGeneralOptDlg& d) { d.RunKursGreedy(); },
     [](TKW& kw, TKWOptMonitor& m) { return kw.KursGreedy(omBeideLeisten, m); }},
    {"HillClimbingOpt", [](TKWGeneralOptDlg& d) { d.RunHillClimbing(); },
     [](TKW& kw, TKWOptMonitor& m) { return kw.HillClimbingOpt(omBeideLeisten, m); }},
    {"EinfacheSchuelerVerteilung", [](TKWGeneralOptDlg& d) { d.RunEinfacheVerteilung(); },
     [](TKW& kw, TKWOptMonitor& m) { return kw.EinfacheSchuelerVerteilung(m); }},
    {"DetailedKursZuteilung", [](TKWGeneralOptDlg& d) { d.RunDetailedZuteilung(); },
     [](TKW& kw, TKWOptMonitor& m) { return kw.DetailedKursZuteilung(m); }},
    {"DynamischeKurszuteilung", [](TKWGeneralOptDlg& d) { d.RunDynamischeZuteilung(); },
     [](TKW& kw, TKWOptMonitor& m) { return kw.DynamischeKurszuteilung(m); }},
};

void BM_OptimiererAusDemFenster(benchmark::State& state)
{
    GrosserJahrgang* j = jahrgang(state);
    if (!j)
        return;
    // Kept to the end of the program: the window outlives no application.
    static Umgebung& u = *new Umgebung(*j);
    const Verfahren& v = Alle[state.range(0)];
    const qint64 frist = state.range(1);
    TKW& kw = *u.dm->aktkw;
    state.SetLabel(v.name);

    std::pair<int, int> bester{-1, 0};
    TKWGeneralOptDlg::setFrage([&](const QString&, bool) {
        bester = zustand(kw);
        return mrNo; // the next run starts from the same state
    });
    // The run window is cancelled once it has been open for the time limit,
    // or closed with its OK when the run ended before.
    QElapsedTimer offen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TKWGeneralOptStatDlg*>(QApplication::activeModalWidget());
        if (!d) {
            offen.invalidate();
            return;
        }
        if (!offen.isValid())
            offen.start();
        if (d->CancelButton->text() == QLatin1String("OK"))
            d->CancelButton->click();
        else if (offen.elapsed() >= frist && d->CancelButton->isEnabled())
            d->CancelButton->click();
    });
    poll.start(20);

    double fensterRate = 0, ohneRate = 0;
    for (auto _ : state) {
        kw.zufall.Seed(Startwert);
        const quint64 vorher = kw.anzBewertungen;
        QElapsedTimer uhr;
        uhr.start();
        try {
            v.imFenster(*u.dlg);
        } catch (const Exception& e) {
            state.SkipWithError(e.message().toUtf8().constData());
            break;
        }
        fensterRate = double(kw.anzBewertungen - vorher) * 1000.0 / double(std::max<qint64>(1, uhr.elapsed()));

        // the same run without a window, then back to the state before
        state.PauseTiming();
        std::vector<TKWLeiste*> l1, l2;
        std::vector<TKWKurs*> w;
        kw.BackupOptListen(l1, l2, w);
        kw.zufall.Seed(Startwert);
        const quint64 ohneVorher = kw.anzBewertungen;
        QElapsedTimer ohneUhr;
        ohneUhr.start();
        FristMonitor mon(frist);
        try {
            kw.optModus = omBeideLeisten;
            v.ohneFenster(kw, mon);
        } catch (const Exception&) {
        }
        ohneRate = double(kw.anzBewertungen - ohneVorher) * 1000.0 / double(std::max<qint64>(1, ohneUhr.elapsed()));
        kw.RestoreOptListen(l1, l2, w);
        state.ResumeTiming();
    }
    poll.stop();
    TKWGeneralOptDlg::setFrage({});
    state.counters["Frist_s"] = double(frist) / 1000.0;
    state.counters["Bewertungen_s"] = fensterRate;
    state.counters["ohneFenster_s"] = ohneRate;
    state.counters["Verhaeltnis"] = ohneRate > 0 ? fensterRate / ohneRate : 1.0;
    state.counters["unerfuellt"] = bester.first;
    state.counters["Wertung"] = bester.second;
}

void Argumente(benchmark::internal::Benchmark* b)
{
    for (int v = 0; v < int(std::size(Alle)); ++v)
        for (int frist : {1000, 10000})
            b->Args({v, frist});
}

BENCHMARK(BM_OptimiererAusDemFenster)->Apply(Argumente)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
