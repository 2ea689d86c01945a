// The greedy assignment asks for no memory once its stores have grown: the
// count of unsatisfiable pupils after a move allocates nothing, the whole
// assignment only the sort's buffer and what the courses' participant lists
// may need.

#include "planner/bench/kwinstanz.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_zaehlen{false};
std::atomic<long> g_anforderungen{0};

} // namespace

void* operator new(std::size_t n)
{
    if (g_zaehlen.load(std::memory_order_relaxed))
        g_anforderungen.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace orvik;

namespace {

long anforderungen(const std::function<void()>& f)
{
    g_anforderungen = 0;
    g_zaehlen = true;
    f();
    g_zaehlen = false;
    return g_anforderungen.load();
}

} // namespace

TEST(KWVerteiler, ZaehlenNachEinemZugOhneSpeicheranforderung)
{
    TKW kw;
    bench::KWInstanz inst = bench::erzeugeInstanz(kw, 150, 2176);
    bench::setzeArbeitsmenge(kw, inst.gkLeisten, inst.gkKurse, inst.gkWahlen);
    kw.optModus = omErsteLeiste;
    bench::reihumVerteilen(kw);
    for (TKWSchueler* s : kw.optschueler)
        kw.FillPMKurse(s);
    // Warm-up: the stores grow to their size.
    for (int i = 0; i < 3; ++i) {
        kw.ZaehleUnerfuellbare();
        kw.VerteileSchueler(-1);
        kw.OptWahlenFreisetzen();
    }
    TKWKurs* k = inst.gkKurse.front();
    const TKWLeisten vorher = k->GetLeistenArray();
    ASSERT_NE(vorher[1], nullptr);
    k->SetLeiste(1, vorher[1] == inst.gkLeisten.back() ? inst.gkLeisten.front() : inst.gkLeisten.back());
    const quint64 gezaehlt = kw.anzGezaehlt();
    EXPECT_EQ(anforderungen([&] { kw.ZaehleUnerfuellbare(); }), 0);
    EXPECT_GT(kw.anzGezaehlt(), gezaehlt);
    EXPECT_LE(anforderungen([&] { kw.VerteileSchueler(-1); }), 3);
    kw.OptWahlenFreisetzen();
    k->SetFree();
    k->SetOnLeisten(vorher);
    EXPECT_EQ(anforderungen([&] { kw.ZaehleUnerfuellbare(); }), 0);
}
