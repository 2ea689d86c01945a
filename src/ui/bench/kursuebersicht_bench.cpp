// "Kurs-Übersicht" on the example year group grown to 250 pupils: the time
// from dropping a course on another bar to the repainted overview, as the
// median of 100 drops. Each drop rebuilds the grid once, however many 2064
// its posts send (both counted). Needs the test server (ORVIK_DB_*); runs headless with
// QT_QPA_PLATFORM=offscreen.
#include "grosserjahrgang.h"
#include "planner/kwkurs.h"
#include "planner/kwleiste.h"
#include "ui/kursplaner/kursuebersgrid.h"
#include "ui/kursplaner/kwkursuebersdlg.h"

#include <QApplication>
#include <QPointer>

using namespace orvik;
using namespace orvik::testing;

namespace {

class UebersichtContext : public BenchContext {
public:
    void SendeKWNachricht(int code) override
    {
        meldungen += code == 2064;
        if (fenster)
            fenster->dispatchNotification(code);
    }
    QPointer<TKWKursUebersDlg> fenster;
    int meldungen = 0;
};

// The window with the planner on and a course that may move between the
// unplaced row and a bar of the first course year.
struct Uebersicht {
    explicit Uebersicht(GrosserJahrgang& j)
    {
        ctx.db = j.ctx.db;
        ctx.zeitpunkt = j.ctx.zeitpunkt;
        dm = std::make_unique<TDM>(ctx);
        dm->OpenTables();
        dm->AktiviereKW();
        dlg = new TKWKursUebersDlg(*dm, as121);
        ctx.fenster = dlg;
        dlg->resize(1000, 600);
        dlg->show();
        TKursUebersGrid& g = *dlg->Grid;
        const int unten = g.rowCount() - 1;
        for (int c = 1; c < g.columnCount() && !kurs; ++c) {
            TKWKurs* k = g.KursIn(unten, c);
            for (int r = 0; k && r < unten && !kurs; ++r)
                try {
                    g.DropAuf(r, {k});
                    kurs = k;
                    ziel = g.LeisteInZeile(r);
                } catch (const Exception&) {
                }
        }
    }
    int zeileVon(const TKWLeiste* l) const
    {
        const TKursUebersGrid& g = *dlg->Grid;
        for (int r = 0; r < g.rowCount(); ++r)
            if (g.LeisteInZeile(r) == l && (l || !g.IstLeistenZeile(r)))
                return r;
        return -1;
    }

    UebersichtContext ctx;
    std::unique_ptr<TDM> dm;
    QPointer<TKWKursUebersDlg> dlg;
    TKWKurs* kurs = nullptr;
    TKWLeiste* ziel = nullptr;
};

void BM_DropBisNeugezeichnet(benchmark::State& state)
{
    GrosserJahrgang* j = jahrgang(state);
    if (!j)
        return;
    // Kept to the end of the program: the window outlives no application.
    static Uebersicht& u = *new Uebersicht(*j);
    if (!u.kurs) {
        state.SkipWithError("no course to move");
        return;
    }
    TKursUebersGrid& g = *u.dlg->Grid;
    int aufbauten = 0, meldungen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TKWLeiste* nach = u.kurs->GetLeiste(1) ? nullptr : u.ziel;
        const int zeile = u.zeileVon(nach);
        const int vorher = g.Neuaufbauten();
        const int gemeldet = u.ctx.meldungen;
        state.ResumeTiming();
        g.DropAuf(zeile, {u.kurs});
        g.viewport()->repaint();
        state.PauseTiming();
        aufbauten = g.Neuaufbauten() - vorher;
        meldungen = u.ctx.meldungen - gemeldet;
        state.ResumeTiming();
    }
    state.counters["Neuaufbauten"] = aufbauten;
    state.counters["Meldungen2064"] = meldungen;
    state.counters["Zeilen"] = g.rowCount();
}
BENCHMARK(BM_DropBisNeugezeichnet)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(100)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
