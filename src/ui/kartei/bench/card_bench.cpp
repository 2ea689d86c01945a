// The pupil record card on a year group of 250 pupils with 40 course
// choices each: opening the card, and one pupil move on "Allgemein 1" and
// on "Semesternoten". Needs the test server
// (ORVIK_DB_*); runs headless.
#include "grosserjahrgang.h"
#include "ui/kartei/allgemeinseiten.h"
#include "ui/kartei/karteiseiten.h"
#include "ui/kartei/notenseiten.h"
#include "ui/kartei/schuelerdlg.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

GrosserJahrgang* jahrgang(benchmark::State& state) { return GrosserJahrgangFuer(state); }

void BM_KarteiOeffnen(benchmark::State& state)
{
    GrosserJahrgang* j = jahrgang(state);
    if (!j)
        return;
    TDM dm(j->ctx);
    dm.OpenTables();
    SetDM(&dm);
    for (auto _ : state) {
        auto* karte = TFormBase::Create<TSchuelerDlg>(dm, nullptr, false);
        karte->show();
        karte->FormActivate();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete karte;
        state.ResumeTiming();
    }
    SetDM(nullptr);
    state.counters["Schueler"] = j->schueler;
}
BENCHMARK(BM_KarteiOeffnen)->Unit(benchmark::kMillisecond);

// One move to the next pupil (wrapping at the end) with the tab in front.
void schuelerWechseln(benchmark::State& state, TKarteiSeiten::Position tab)
{
    GrosserJahrgang* j = jahrgang(state);
    if (!j)
        return;
    TDM dm(j->ctx);
    dm.OpenTables();
    SetDM(&dm);
    {
        std::unique_ptr<TSchuelerDlg> karte(TFormBase::Create<TSchuelerDlg>(dm, nullptr, false));
        karte->show();
        karte->FormActivate();
        if (tab == TKarteiSeiten::Semesternoten)
            karte->ShowSemesterNoten();
        state.counters["TabDa"] = karte->AktiveSeite() == tab ? 1 : 0;
        Dataset* s = dm.SchuelerTable();
        for (auto _ : state) {
            s->next();
            if (s->eof())
                s->first();
        }
    }
    SetDM(nullptr);
}

void BM_SchuelerWechselnAllgemein1(benchmark::State& state) { schuelerWechseln(state, TKarteiSeiten::Allgemein1); }
BENCHMARK(BM_SchuelerWechselnAllgemein1)->Unit(benchmark::kMicrosecond);

void BM_SchuelerWechselnSemesternoten(benchmark::State& state) { schuelerWechseln(state, TKarteiSeiten::Semesternoten); }
BENCHMARK(BM_SchuelerWechselnSemesternoten)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegistriereAllgemeinSeiten();
    RegistriereNotenSeiten();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
