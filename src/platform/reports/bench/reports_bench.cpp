// Layout and PDF speed of the report engine on seeded data: a 5,000-row list
// and 150 certificate-like pages of 60 memos.
#include "platform/dataset/memorytable.h"
#include "platform/reports/report.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace orvik;

std::unique_ptr<ReportObject> memo(const QString& name, RUnit l, RUnit t, RUnit w, RUnit h, const QString& text)
{
    auto m = std::make_unique<ReportObject>(RObjKind::Memo, name);
    m->left = l;
    m->top = t;
    m->width = w;
    m->height = h;
    m->text = text;
    return m;
}

// The data page and one empty report page.
ReportObject* freshPage(Report& r)
{
    ReportDocument& d = r.document();
    // Emptying the document first lets a report be built anew. The document owns the page returned
    // below, so the pointer is good only until the next clear().
    d.clear();
    d.addPage(std::make_unique<ReportObject>(RObjKind::DataPage, QStringLiteral("Daten")));
    return d.addPage(std::make_unique<ReportObject>(RObjKind::Page, QStringLiteral("Seite1")));
}

// The sequence starts from a fixed value, so equal n gives equal rows and timings stay comparable.
// The first row is 1, "Schüler287 Nachname0", 9 points.
std::unique_ptr<MemoryTable> rows(int n)
{
    auto t = std::make_unique<MemoryTable>();
    t->addField(QStringLiteral("Nr"), QMetaType::Int);
    t->addField(QStringLiteral("Name"), QMetaType::QString, 60);
    t->addField(QStringLiteral("Punkte"), QMetaType::Int);
    t->open();
    unsigned x = 42;
    for (int i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        // The points use the upper bits, which vary better than the lowest ones of this generator,
        // and fall in 0 to 15.
        t->appendRecord({i + 1, QStringLiteral("Schüler%1 Nachname%2").arg(x % 997).arg(i), int(x >> 16) % 16});
    }
    return t;
}

// The list: page header, one master band of three memos, page footer.
void buildList(Report& r)
{
    ReportObject* page = freshPage(r);
    auto head = std::make_unique<ReportObject>(RObjKind::Band, QStringLiteral("Kopf"));
    head->bandKind = RBandKind::PageHeader;
    head->height = 800;
    // The total is known only once the last page is laid out, so this text cannot be completed
    // while its own page is being made.
    head->add(memo(QStringLiteral("K"), 0, 0, 19000, 600, QStringLiteral("Seite [Page#] von [TotalPages#]")));
    page->add(std::move(head));
    auto band = std::make_unique<ReportObject>(RObjKind::Band, QStringLiteral("Hauptdaten"));
    // Must equal the name given to addDataset in run(), as must the prefix in the memo
    // expressions.
    band->dataset = QStringLiteral("Liste");
    band->height = 500;
    // The three memos adjoin: 0 to 1500, 1500 to 13500 and 13500 to 16500.
    band->add(memo(QStringLiteral("Nr"), 0, 0, 1500, 500, QStringLiteral("[Liste.\"Nr\"]")));
    band->add(memo(QStringLiteral("Name"), 1500, 0, 12000, 500, QStringLiteral("[Liste.\"Name\"]")));
    band->add(memo(QStringLiteral("P"), 13500, 0, 3000, 500, QStringLiteral("[Liste.\"Punkte\"] Punkte")));
    page->add(std::move(band));
}

// A certificate page: 60 memos of fixed texts and values per row.
void buildCertificate(Report& r)
{
    ReportObject* page = freshPage(r);
    auto band = std::make_unique<ReportObject>(RObjKind::Band, QStringLiteral("Zeugnis"));
    band->dataset = QStringLiteral("Liste");
    band->height = 27000;
    // Starts a page for each row, so 150 rows are meant to give 150 pages.
    band->newPageExpr = QStringLiteral("true");
    // Two columns of 30: even numbers go left with fixed text, odd ones right with two values to
    // evaluate. The last, i = 59, sits at left 9500 and top 25520 and ends at 26320, inside the
    // band height of 27000.
    for (int i = 0; i < 60; ++i) {
        const QString text = i % 2 ? QStringLiteral("[Liste.\"Name\"] Fach %1: [Liste.\"Punkte\"]").arg(i)
                                   : QStringLiteral("Kursbezeichnung %1 im Fachbereich").arg(i);
        auto m = memo(QStringLiteral("M%1").arg(i), (i % 2) * 9500, (i / 2) * 880, 9000, 800, text);
        m->frameSides = rfBottom;
        band->add(std::move(m));
    }
    page->add(std::move(band));
}

void run(benchmark::State& state, bool certificate, bool pdf)
{
    const int n = certificate ? 150 : 5000;
    // Declared before the report, which is given only the raw pointer, so the table outlives it.
    auto t = rows(n);
    Report r;
    certificate ? buildCertificate(r) : buildList(r);
    r.addDataset(t.get(), QStringLiteral("Liste"));
    size_t pages = 0, bytes = 0;
    // Data and template are ready by now; each iteration times a complete prepare() and, with pdf,
    // the export into a new buffer.
    for (auto _ : state) {
        r.prepare();
        pages += r.prepared().pages.size();
        if (pdf) {
            QByteArray out;
            QBuffer buf(&out);
            buf.open(QIODevice::WriteOnly);
            r.exportPdf(&buf);
            bytes += size_t(out.size());
        }
    }
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    // An average over all iterations and not a rate; the lower bound of 1 avoids a division by
    // zero when no page was made.
    if (pdf)
        state.counters["PDF bytes/page"] = double(bytes) / double(std::max<size_t>(1, pages));
}

void BM_ListLayout(benchmark::State& s) { run(s, false, false); }
void BM_ListPdf(benchmark::State& s) { run(s, false, true); }
void BM_CertificateLayout(benchmark::State& s) { run(s, true, false); }
void BM_CertificatePdf(benchmark::State& s) { run(s, true, true); }

BENCHMARK(BM_ListLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CertificateLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CertificatePdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to happen before the application object is created, because Qt chooses its platform
    // plugin there. "offscreen" lets the benchmarks run without a display, and a value already set
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
