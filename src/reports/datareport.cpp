#include "datareport.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/reports/reportdocument.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"

namespace orvik {

namespace {

// Text shown as it is, also when it holds a square bracket.
QString literalText(const QString& text)
{
    if (!text.contains(u'['))
        return text;
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("['") + q + QStringLiteral("']");
}

ReportObject* findOf(const ReportDocument& doc, const QString& name, RObjKind kind)
{
    ReportObject* o = doc.findObject(name);
    return o && o->kind == kind ? o : nullptr;
}

} // namespace

TDataReport::TDataReport(QObject* owner) : TAbiFrxHelper(owner)
{
    FUebersFont.name = FDataFont.name = QStringLiteral("Arial");
    FUebersFont.size = FDataFont.size = 9;
    FUebersFont.bold = true;
}

TDataReport::~TDataReport() = default;

long long TDataReport::RoundHalfEven(long long num, long long den)
{
    long long q = num / den;
    long long r = num % den;
    if (r < 0) {
        --q;
        r += den;
    }
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        ++q;
    return q;
}

void TDataReport::LayoutRow(ReportObject* memo, bool heading, const Dataset& d, long long total)
{
    const RUnit left = memo->left;
    const long long w = memo->width;
    ReportObject* band = memo->parent();
    ReportDocument& doc = GetReport()->document();
    long long x = 0;
    for (int i = 0; i < d.fieldCount(); ++i) {
        const Field& f = d.field(i);
        if (!f.isVisible())
            continue;
        ReportObject* cell = memo;
        if (i > 0) {
            auto copy = memo->cloneShallow();
            copy->name = doc.uniqueName(memo->name);
            cell = band->add(std::move(copy));
        }
        if (horzTrenn || vertTrenn)
            cell->frameSides = (horzTrenn ? rfTop | rfBottom : 0) | (vertTrenn ? rfLeft | rfRight : 0);
        cell->left = left + RUnit(RoundHalfEven(x * w, total));
        cell->width = RUnit(RoundHalfEven(f.displayWidth() * w, total));
        cell->text = heading ? literalText(f.displayLabel())
                             : QStringLiteral("[") + MainFrxDBDataset->UserName + QStringLiteral(".\"") + f.name()
                + QStringLiteral("\"]");
        x += f.displayWidth();
    }
}

void TDataReport::BuildReport()
{
    Dataset* d = MainFrxDBDataset ? MainFrxDBDataset->DataSet() : nullptr;
    if (!d)
        return;
    const bool wasOpen = d->isActive();
    d->open();
    long long total = 0;
    for (int i = 0; i < d->fieldCount(); ++i)
        total += d->field(i).displayWidth();

    TAbiFRReport* report = GetReport();
    if (!ReportID().isEmpty())
        report->ReportID = ReportID();
    report->InternalLayout = false;
    report->LoadLayout();
    SetInternalLayout(true);
    report->InternalLayout = true;
    report->addDataSource(MainFrxDBDataset->Source());

    const ReportDocument& doc = report->document();
    if (ReportObject* m = findOf(doc, QStringLiteral("Haupttitel"), RObjKind::Memo))
        m->text = literalText(Titel);
    if (ReportObject* m = findOf(doc, QStringLiteral("Untertitel"), RObjKind::Memo))
        m->text = literalText(Untertitel);
    ReportObject* heading = findOf(doc, QStringLiteral("Ueberschrift"), RObjKind::Memo);
    ReportObject* content = findOf(doc, QStringLiteral("Inhalt"), RObjKind::Memo);
    ReportObject* band = findOf(doc, QStringLiteral("Hauptdaten"), RObjKind::Band);
    if (total <= 0) {
        // nothing to lay out: title and subtitle only
        for (ReportObject* o : {heading, content, band})
            if (o)
                o->visible = false;
    } else {
        if (heading && heading->parent())
            LayoutRow(heading, true, *d, total);
        if (content && content->parent())
            LayoutRow(content, false, *d, total);
        if (band)
            band->dataset = MainFrxDBDataset->UserName;
    }
    struct Restore {
        Dataset* d;
        bool wasOpen;
        ~Restore()
        {
            if (!wasOpen)
                d->close();
        }
    } restore{d, wasOpen};
    ShowReport(false);
}

void TDataReport::PrintDataset(Dataset* ds)
{
    const bool wasOpen = ds->isActive();
    Bookmark mark{};
    if (wasOpen)
        mark = ds->bookmark();
    else
        ds->open();
    struct Back {
        Dataset* ds;
        bool wasOpen;
        Bookmark mark;
        ~Back()
        {
            if (wasOpen)
                ds->gotoBookmark(mark);
            else
                ds->close();
        }
    } back{ds, wasOpen, mark};
    BuildReport();
}

} // namespace orvik
