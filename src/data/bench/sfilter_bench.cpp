// AND and OR of the pupil filter over large child lists (no server): the
// lists are joined through hash sets instead of a search per entry.
#include "data/sfjunction.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace orvik;

namespace {

// A child whose result is fixed in advance and which ignores the connection. Its calcFilterResult
// only hands over the list, which leaves the joining in the parent operator as the work being
// measured.
class FesteListe : public TSFOperator {
public:
    explicit FesteListe(QStringList l) : m_liste(std::move(l)) {}
    void writeXML(QXmlStreamWriter&) const override {}
    void readXML(const SFXmlNode&) override {}
    QString getDisplayText() const override { return {}; }
    void calcFilterResult(QStringList& list, const QSqlDatabase&) const override { list = m_liste; }
    QString className() const override { return QStringLiteral("FesteListe"); }

private:
    QStringList m_liste;
};

template <class Op>
void verknuepfen(benchmark::State& state)
{
    // The fixed seed gives the same four lists in each run and for both operators. Each list draws
    // n numbers from a range of 2n, for example 250 from 10000 to 10499, so lists overlap only in
    // part and may contain duplicates.
    QRandomGenerator rng(29);
    Op op;
    for (int c = 0; c < 4; ++c) {
        QStringList l;
        for (int i = 0; i < state.range(0); ++i)
            l << QString::number(10000 + rng.bounded(int(state.range(0)) * 2));
        op.AddChild(new FesteListe(l));
    }
    QStringList out;
    for (auto _ : state) {
        // An empty connection will do, since the children do not touch it.
        op.calcFilterResult(out, QSqlDatabase());
        benchmark::DoNotOptimize(out);
    }
}

void BM_FilterUnd(benchmark::State& state) { verknuepfen<TSFAND>(state); }
void BM_FilterOder(benchmark::State& state) { verknuepfen<TSFOR>(state); }

} // namespace

BENCHMARK(BM_FilterUnd)->Arg(250)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterOder)->Arg(250)->Arg(5000)->Unit(benchmark::kMicrosecond);
