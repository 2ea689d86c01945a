// Registering the main menu's entries with the rights system at start-up:
// one element after the other against one pass in one transaction. Needs
// the test server (ORVIK_DB_*).
#include "../tests/infodm_fixture.h"

#include "data/zeqrechte.h"

#include <benchmark/benchmark.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// A logged-in rights module and 229 elements: the catalogue's own items
// and some it does not hold yet.
struct Katalog {
    // Leaves ok false on each early return, so the benchmarks run only after the login has
    // succeeded and the list is complete.
    Katalog()
    {
        if (!TestServer::fromEnvironment().isConfigured())
            return;
        inst = std::make_unique<InstallationFixture>(false);
        recht = std::make_unique<TdmRecht>();
        recht->SetLoginPrompt(&prompt);
        // The scripted answer has to be in place before InfoDMCreate, which is where the login
        // takes place.
        prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
        info = std::make_unique<TInfoDM>(*inst, recht.get());
        if (!info->InfoDMCreate())
            return;
        QSqlQuery q(inst->base);
        q.exec(QStringLiteral("SELECT item, parent FROM recht_item WHERE type = 0 ORDER BY id"));
        // Takes at most 200 items from the catalogue; one without a parent is placed under
        // KopfForm.
        while (q.next() && eintraege.size() < 200)
            eintraege.append({q.value(1).toString().isEmpty() ? QStringLiteral("KopfForm") : q.value(1).toString(),
                              QStringLiteral("Eintrag"), q.value(0).toString(), true, true, riMenue});
        // Fills the list up to 229 whatever the catalogue held: after 200 items these are Neu0 to
        // Neu28, after fewer items correspondingly more.
        for (int i = 0; eintraege.size() < 229; ++i)
            eintraege.append({QStringLiteral("KopfForm"), QStringLiteral("Neu"), QStringLiteral("Neu%1").arg(i), true,
                              true, riMenue});
        ok = true;
    }
    RecordingMessages messages;
    // Declared before the modules because members are destroyed in reverse order: the rights
    // module holds a pointer to the prompt, and info was built on both inst and recht, so it has
    // to go first.
    ScriptedPrompt prompt;
    std::unique_ptr<InstallationFixture> inst;
    std::unique_ptr<TdmRecht> recht;
    std::unique_ptr<TInfoDM> info;
    QList<TRechtItemEintrag> eintraege;
    bool ok = false;
};

Katalog* katalog(benchmark::State& state)
{
    // One instance serves both benchmarks, so the second starts from whatever the first has left
    // in the database.
    static Katalog k;
    if (!k.ok) {
        state.SkipWithError("no test server");
        return nullptr;
    }
    return &k;
}

void BM_RechteEinzeln(benchmark::State& state)
{
    Katalog* k = katalog(state);
    if (!k)
        return;
    for (auto _ : state) {
        for (const TRechtItemEintrag& e : k->eintraege)
            k->recht->UpdateRechte(e.parent, e.caption, e.element, e.visible, e.enabled, e.type, false);
    }
    state.counters["Elemente"] = double(k->eintraege.size());
}
// The count is fixed instead of being chosen by the library from the running time; three passes
// over 229 elements are already 687 separate calls.
BENCHMARK(BM_RechteEinzeln)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RechteInEinemDurchgang(benchmark::State& state)
{
    Katalog* k = katalog(state);
    if (!k)
        return;
    // Passes the whole list in a single call, so its time per iteration compares directly with a
    // full inner loop of the benchmark above.
    for (auto _ : state)
        k->recht->UpdateRechte(k->eintraege);
    state.counters["Elemente"] = double(k->eintraege.size());
}
BENCHMARK(BM_RechteInEinemDurchgang)->Unit(benchmark::kMillisecond);

} // namespace
