// The template reader and the expression parser on their largest legal
// input and on hostile input, with the process's peak resident memory (run
// one case at a time with --benchmark_filter for a figure of its own).
#include "platform/reports/report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace orvik;

double peakMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

QByteArray largestStandardTemplate()
{
    QDir dir(QStringLiteral(ORVIK_STANDARD_LAYOUTS));
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Size);
    QFile f(files.value(0).absoluteFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray hostileTemplate(int kind)
{
    const QByteArray head = "<report xmlns=\"urn:orvik:report-template:1\" version=\"1\"><datapage name=\"D\"/>"
                            "<page name=\"P\"><band kind=\"masterData\" name=\"B\" top=\"0\" height=\"10\"";
    switch (kind) {
    case 0: // a length of 300 km
        return head + "><memo name=\"M\" left=\"30000000.00\" top=\"0\" width=\"1\" height=\"1\"/></band></page></report>";
    case 1: // two billion rows without a dataset
        return head + " rowCount=\"2000000000\"/></page></report>";
    default: // a megabyte of memos nested in a memo's text element
        return head + "><memo name=\"M\" left=\"0\" top=\"0\" width=\"1\" height=\"1\">"
            + QByteArray("<memo>").repeated(170000) + "</memo></band></page></report>";
    }
}

void BM_TemplateReadLegal(benchmark::State& state)
{
    const QByteArray data = largestStandardTemplate();
    for (auto _ : state) {
        ReportDocument doc;
        if (!doc.loadFromData(data))
            state.SkipWithError("the standard template does not load");
    }
    state.counters["bytes"] = double(data.size());
    state.counters["peak_rss_mib"] = peakMiB();
}

void BM_TemplateReadHostile(benchmark::State& state)
{
    const QByteArray data = hostileTemplate(int(state.range(0)));
    for (auto _ : state) {
        ReportDocument doc;
        if (doc.loadFromData(data))
            state.SkipWithError("a hostile template was read");
    }
    state.counters["bytes"] = double(data.size());
    state.counters["peak_rss_mib"] = peakMiB();
}

// 0: a legal expression of 500 terms and 60 levels; then hostile ones of
// 100,000 parentheses, signs and terms.
QString expression(int kind)
{
    switch (kind) {
    case 0:
        return QString(60, u'(') + QStringLiteral("1") + QString(60, u')')
            + QStringLiteral(" + Liste.\"Punkte\" * 2").repeated(500);
    case 1:
        return QString(100000, u'(') + QStringLiteral("1") + QString(100000, u')');
    case 2:
        return QString(100000, u'-') + QStringLiteral("1");
    default:
        return QStringLiteral("1") + QStringLiteral(" + 1").repeated(100000);
    }
}

void BM_ExpressionParse(benchmark::State& state)
{
    const QString text = expression(int(state.range(0)));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ReportExpression::parse(text));
            if (state.range(0) != 0)
                state.SkipWithError("a hostile expression was read");
        } catch (const ReportError&) {
            if (state.range(0) == 0)
                state.SkipWithError("the legal expression was refused");
        }
    }
    state.counters["chars"] = double(text.size());
    state.counters["peak_rss_mib"] = peakMiB();
}

} // namespace

BENCHMARK(BM_TemplateReadLegal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemplateReadHostile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpressionParse)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
