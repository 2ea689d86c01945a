// Query files and pupil filters read from a megabyte of legal text and from a
// megabyte nested 60,000 deep, with the process's peak resident memory (run
// one case at a time with --benchmark_filter for a figure of its own).
#include "data/queryfile.h"
#include "data/schuelerfilter.h"
#include "platform/util/exception.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace orvik;

namespace {

// On Linux ru_maxrss is given in KiB, so 204800 becomes 200 MiB. It is a high-water mark that does
// not fall during the process, so a later case reports at least the peak of the earlier ones.
double peakMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// Opens the element depth times before closing it as often, so the input is deep but has no
// content: root R, element E and depth 2 give <R version="1"><E><E></E></E></R>. A six-letter
// element costs 17 bytes per level, so 60,000 levels make 1,020,000 bytes.
QByteArray nested(const QByteArray& root, const QByteArray& element, int depth)
{
    const QByteArray open = "<" + element + ">", close = "</" + element + ">";
    return "<" + root + " version=\"1\">" + open.repeated(depth) + close.repeated(depth) + "</" + root + ">";
}

// 300 columns, a statement of 5,000 lines and a 600 KB layout.
QByteArray legalQueryFile()
{
    TQueryFileContent c;
    c.version = 2;
    c.title = QStringLiteral("Große Abfrage");
    for (int i = 0; i < 300; ++i)
        c.fields << TQueryField::data(QStringLiteral("Spalte%1").arg(i), 1, 40);
    for (int i = 0; i < 5000; ++i)
        c.sql << QStringLiteral("SELECT SchuelerNr, Name FROM schueler WHERE Klasse = 'Q%1'").arg(i);
    c.layout = QByteArray(600000, 'L');
    // The text comes from the writer that belongs to the parser, so the legal case has the form
    // the program itself produces.
    return TQueryFile::toXml(c);
}

// An OR of 5,000 comparisons.
QString legalFilter()
{
    QString xml = QStringLiteral("<SchuelerFilter version=\"1\"><TSFOR>");
    for (int i = 0; i < 5000; ++i)
        xml += QStringLiteral("<TSFComparison><FieldName>Klasse</FieldName><Relation>0</Relation>"
                              "<Value>\"Q%1 mit etwas Text\"</Value></TSFComparison>")
                   .arg(i);
    return xml + QStringLiteral("</TSFOR></SchuelerFilter>");
}

void BM_QueryFileRead(benchmark::State& state)
{
    const bool hostile = state.range(0) != 0;
    // The input is built once before the loop; that takes no measured time, but its memory does
    // count in the reported peak.
    const QByteArray xml = hostile ? nested("SevranoAbfrage", "Felder", 60000) : legalQueryFile();
    for (auto _ : state) {
        try {
            // The nested file has to end in an Exception and the legal one must not. Either wrong
            // outcome marks the run as an error, so no time is reported for a case that took the
            // other path. For the nested file the time includes throwing and catching.
            benchmark::DoNotOptimize(TQueryFile::parse(xml));
            if (hostile)
                state.SkipWithError("the nested file was read");
        } catch (const Exception&) {
            if (!hostile)
                state.SkipWithError("the legal file was refused");
        }
    }
    state.counters["bytes"] = double(xml.size());
    state.counters["peak_rss_mib"] = peakMiB();
}

void BM_PupilFilterRead(benchmark::State& state)
{
    const bool hostile = state.range(0) != 0;
    const QString xml = hostile ? QString::fromLatin1(nested("SchuelerFilter", "TSFAND", 60000)) : legalFilter();
    for (auto _ : state) {
        // A new filter for each pass keeps content from an earlier read out of the next one;
        // making it is part of the measured time.
        TSchuelerFilter f(QStringLiteral("F"), QString());
        try {
            f.setXMLContent(xml);
            if (hostile)
                state.SkipWithError("the nested filter was read");
        } catch (const Exception&) {
            if (!hostile)
                state.SkipWithError("the legal filter was refused");
        }
    }
    state.counters["bytes"] = double(xml.size());
    state.counters["peak_rss_mib"] = peakMiB();
}

} // namespace

BENCHMARK(BM_QueryFileRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PupilFilterRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
