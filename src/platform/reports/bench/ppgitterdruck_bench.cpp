// The printout "MündlicherPrüfungsplan" at the largest plan (11 days, 30
// times, 30 rooms, nothing blocked: 4 day blocks of 60 pages): pages per
// second of filling TB, of layout and of layout and PDF.
#include "benchenvironment.h"

#include "exams/pplan.h"
#include "exams/testing/plangenerator.h"
#include "platform/dataset/memorytable.h"
#include "platform/reports/reportrenderer.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/commonreportelements.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"
#include "reports/functions.h"
#include "reports/ppgitterdruckdaten.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

using namespace orvik;

// The largest plan with its bundles placed one after the other.
TPPlan& plan()
{
    // Built on the first call, then shared by the benchmarks and kept until the process ends.
    static TPPlan* p = [] {
        auto* pl = new TPPlan;
        TPlanParameter par = GroessterPlan(7);
        par.sperrProzent = 0;
        par.vorgesetztProzent = 0;
        ErzeugePlan(*pl, par);
        // Gives each combination of day, time and room an entry, changing those that exist and
        // adding the others. Indices start at 1: time 1 is 8:10, time 30 is 13:00.
        for (int t = 1; t <= pl->genutztetage; ++t)
            for (int z = 1; z <= pl->genutztezeiten; ++z)
                for (int r = 1; r <= pl->genutzteraeume; ++r)
                {
                    TTagZeitRaumTabelle& tab = pl->TagZeitRaumTabelle;
                    const QDate d(2019, 5, t);
                    const QTime zeit = QTime(8, 0).addSecs(600 * z);
                    const QString raum = QStringLiteral("R%1").arg(r);
                    tab.Eintrag(t, z, r) ? tab.AendereEintrag(t, z, r, d, zeit, raum) : tab.AddEintrag(t, z, r, d, zeit, raum);
                }
        // One position runs on through all bundles. It moves after each attempt, successful or
        // not, and a bundle still not set after 50 attempts stays unplaced.
        int t = 1, z = 1, r = 1;
        for (int i = 0; i < pl->verbindungenliste.Count(); ++i) {
            TPPVerbund* v = pl->verbindungenliste[i];
            for (int versuch = 0; versuch < 50 && !v->IstGesetzt(); ++versuch) {
                try {
                    v->Setze(TSetzungsPos::Von(t, z, r, v->Permutationen()[0]));
                } catch (const Exception&) {
                }
                // Rooms advance first, then the time in steps of three. With 30 times z takes 1,
                // 4, up to 28, as z + 2 must stay in range; 31 leads to time 1 of the next day,
                // and after day 11 comes day 1 again.
                if (++r > pl->genutzteraeume) {
                    r = 1;
                    z += 3;
                    if (z + 2 > pl->genutztezeiten) {
                        z = 1;
                        t = t % pl->genutztetage + 1;
                    }
                }
            }
        }
        return pl;
    }();
    return *p;
}

void BM_PlanDruckTB(benchmark::State& s)
{
    MemoryTable tb;
    TPPGitterDruckDaten::DefiniereTB(tb);
    size_t seiten = 0;
    for (auto _ : s) {
        TPPGitterDruckDaten::FuelleTB(plan(), false, 30, tb);
        // The last row's "Seite" serves as the page count, which requires FuelleTB to write pages
        // in ascending order, numbered from 1.
        tb.last();
        seiten += size_t(tb.value(QStringLiteral("Seite")).toInt());
    }
    s.counters["pages"] = benchmark::Counter(double(seiten), benchmark::Counter::kIsRate);
}

void run(benchmark::State& s, bool pdf)
{
    // Declared first, so the global report set-up outlasts the objects below that use it.
    BenchReportRun lauf(pdf, QStringLiteral("Plan"));
    QObject window;
    MemoryTable tb;
    TPPGitterDruckDaten::DefiniereTB(tb);
    new TfrxDBDataset(&window, &tb, QStringLiteral("TB"));
    new TfrxUserDataSet(&window, QStringLiteral("Bericht"));
    TAbiFrxHelper front(&window);
    front.SetReportID(QStringLiteral("MündlicherPrüfungsplan"));
    for (auto _ : s) {
        // Filling is part of the timed loop, so the figures of this function contain the work that
        // BM_PlanDruckTB measures alone.
        TPPGitterDruckDaten::FuelleTB(plan(), false, 30, tb);
        // Answers the one name that is not a field of TB; returning false leaves any other name
        // unanswered, with v untouched.
        lauf.dm.Report->onGetValue = [](const QString& n, QVariant& v) {
            if (n != QLatin1String("ZeilenProSeite"))
                return false;
            v = TPPGitterDruckDaten::ZeilenProSeite;
            return true;
        };
        front.ShowReport(false);
    }
    // lauf.pages sums the pages of all iterations, and the rate flag divides that sum by the
    // measured time.
    s.counters["pages"] = benchmark::Counter(double(lauf.pages), benchmark::Counter::kIsRate);
}

void BM_PlanDruckLayout(benchmark::State& s) { run(s, false); }
void BM_PlanDruckPdf(benchmark::State& s) { run(s, true); }

BENCHMARK(BM_PlanDruckTB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanDruckLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanDruckPdf)->Unit(benchmark::kMillisecond);

} // namespace
