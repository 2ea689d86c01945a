/*
 * Lays out the columns of a data set in a report template and shows the result. BuildReport opens
 * the data set, weighs the columns with ColumnWidths, loads the layout, and has LayoutRow turn the
 * heading memo and the content memo into one cell per visible field. PrintDataset wraps this and
 * puts the data set back as it was. The template objects are found by name, and a missing one is
 * skipped.
 */
#include "datareport.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/reports/reportdocument.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"

#include <algorithm>

namespace orvik {

namespace {

// Text shown as it is, also when it holds a square bracket.
QString literalText(const QString& text)
{
    if (!text.contains(u'['))
        return text;
    // Turns the text into a quoted string inside an expression, with quotes doubled: a[1]'b
    // becomes ['a[1]''b'].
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
    // These fonts apply only with MitEinstellungen; otherwise the cells keep the font of the
    // template memo.
    FUebersFont.name = FDataFont.name = QStringLiteral("Arial");
    FUebersFont.size = FDataFont.size = 9;
    FUebersFont.bold = true;
}

TDataReport::~TDataReport() = default;

long long TDataReport::RoundHalfEven(long long num, long long den)
{
    // C++ division truncates toward zero, so a negative remainder is first moved to the floor.
    // Ties go to the even neighbour: 5/2 gives 2, 7/2 gives 4, -7/2 gives -4. den must be
    // positive.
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

std::vector<long long> TDataReport::ColumnWidths(Dataset& d) const
{
    // The widths are relative weights, which LayoutRow scales to the memo. With MitEinstellungen
    // an invisible field stays at 0.
    std::vector<long long> widths(size_t(d.fieldCount()), 0);
    for (int i = 0; i < d.fieldCount(); ++i) {
        const Field& f = d.field(i);
        if (!MitEinstellungen) {
            widths[size_t(i)] = f.displayWidth();
            continue;
        }
        if (!f.isVisible())
            continue;
        if (!BedarfsBreite) {
            widths[size_t(i)] = f.displayWidth();
            continue;
        }
        // The longest shown text in characters: label "Fach" and values of up to 7 characters give
        // 7. This reads every row.
        long long w = Ueberschriften ? f.displayLabel().size() : 0;
        for (int r = 0; r < d.recordCount(); ++r)
            w = std::max<long long>(w, d.displayTextAt(r, i).size());
        // At least 1, so a column without any text still gets a share.
        widths[size_t(i)] = std::max<long long>(w, 1);
    }
    return widths;
}

void TDataReport::LayoutRow(ReportObject* memo, bool heading, const Dataset& d, const std::vector<long long>& widths)
{
    long long total = 0;
    for (int i = 0; i < d.fieldCount(); ++i)
        total += widths[size_t(i)];
    const RUnit margin = MitEinstellungen ? std::clamp<RUnit>(RUnit(linkerRand) * 100, 0, memo->width) : 0;
    // Left edge and width are taken before the loop because the first cell is the memo itself,
    // whose position is overwritten there.
    const RUnit left = memo->left + margin;
    const long long w = memo->width - margin;
    ReportObject* band = memo->parent();
    ReportDocument& doc = GetReport()->document();
    long long x = 0;
    bool templateUsed = false;
    for (int i = 0; i < d.fieldCount(); ++i) {
        const Field& f = d.field(i);
        if (!f.isVisible())
            continue;
        ReportObject* cell = memo;
        // with the settings the first printed field takes the template memo
        if (MitEinstellungen ? templateUsed : i > 0) {
            auto copy = memo->cloneShallow();
            copy->name = doc.uniqueName(memo->name);
            cell = band->add(std::move(copy));
        }
        if (horzTrenn || vertTrenn)
            cell->frameSides = (horzTrenn ? rfTop | rfBottom : 0) | (vertTrenn ? rfLeft | rfRight : 0);
        if (MitEinstellungen)
            cell->font = heading ? FUebersFont : FDataFont;
        // The left edge comes from the running sum, so rounding errors do not add up: three equal
        // columns on 1000 units start at 0, 333 and 667. The total must not be 0.
        cell->left = left + RUnit(RoundHalfEven(x * w, total));
        cell->width = RUnit(RoundHalfEven(widths[size_t(i)] * w, total));
        cell->text = heading ? literalText(f.displayLabel())
                             : QStringLiteral("[") + MainFrxDBDataset->UserName + QStringLiteral(".\"") + f.name()
                + QStringLiteral("\"]");
        templateUsed = true;
        // Called last, so the handler can still change everything set above.
        if (OnCell)
            OnCell(*cell, f, heading);
        x += widths[size_t(i)];
    }
}

void TDataReport::BuildReport()
{
    Dataset* d = MainFrxDBDataset ? MainFrxDBDataset->DataSet() : nullptr;
    if (!d)
        return;
    const bool wasOpen = d->isActive();
    d->open();
    const std::vector<long long> widths = ColumnWidths(*d);
    long long total = 0;
    for (long long w : widths)
        total += w;

    TAbiFRReport* report = GetReport();
    if (!ReportID().isEmpty())
        report->ReportID = ReportID();
    report->InternalLayout = false;
    report->LoadLayout();
    SetInternalLayout(true);
    report->InternalLayout = true;
    report->addDataSource(MainFrxDBDataset->Source());
    // the printed rows are what the table export offers
    SetMainDataset(d);

    const ReportDocument& doc = report->document();
    if (ReportObject* m = findOf(doc, QStringLiteral("Haupttitel"), RObjKind::Memo))
        m->text = literalText(Titel);
    if (ReportObject* m = findOf(doc, QStringLiteral("Untertitel"), RObjKind::Memo))
        m->text = literalText(Untertitel);
    ReportObject* heading = findOf(doc, QStringLiteral("Ueberschrift"), RObjKind::Memo);
    ReportObject* content = findOf(doc, QStringLiteral("Inhalt"), RObjKind::Memo);
    ReportObject* band = findOf(doc, QStringLiteral("Hauptdaten"), RObjKind::Band);
    // A total of 0 would make LayoutRow divide by zero.
    if (total <= 0) {
        // nothing to lay out: title and subtitle only
        for (ReportObject* o : {heading, content, band})
            if (o)
                o->visible = false;
    } else {
        // Hides the whole band where there is one, not just the memo in it.
        if (heading && heading->parent() && MitEinstellungen && !Ueberschriften)
            (heading->parent()->isBand() ? heading->parent() : heading)->visible = false;
        else if (heading && heading->parent())
            LayoutRow(heading, true, *d, widths);
        if (content && content->parent())
            LayoutRow(content, false, *d, widths);
        if (band)
            band->dataset = MainFrxDBDataset->UserName;
    }
    // Closes the data set on leaving the function, after ShowReport and also on an exception, but
    // only if it was opened here.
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
    // The printed rows come from MainFrxDBDataset; ds is only opened and restored here. A bookmark
    // is taken only if ds was already open, since otherwise it is simply closed again.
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
