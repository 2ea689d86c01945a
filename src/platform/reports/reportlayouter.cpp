/*
 * Runs a report template against its data and produces pages of positioned items. run() takes the
 * template pages in turn; layoutPage() sorts the bands into roles and blocks, runBlocks() steps
 * through the data rows, placeBand() decides about page breaks and layoutBand() turns one band
 * into items. Expressions call back into the layouter for names, so the current page, row and line
 * number in its members must be right before a band is evaluated. Subreports use the same block
 * and band code, but stack their output inside the calling band without breaking pages.
 */
#include "reportlayouter.h"

#include "platform/reports/report.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <algorithm>

namespace orvik {

namespace {

constexpr RUnit kGapX = 50;
constexpr RUnit kGapY = 25;
// Limits how deep subreports nest, which also ends the recursion when a page includes itself.
constexpr int kMaxDepth = 4;

// Must name the same kinds that BlockBuilder::add() handles; layoutSubreport() relies on this to
// tell data bands from bands it places directly.
bool isFlowBand(const ReportObject& b)
{
    switch (b.bandKind) {
    case RBandKind::MasterData: case RBandKind::DetailData: case RBandKind::GroupHeader: case RBandKind::GroupFooter:
        return true;
    default:
        return false;
    }
}

QString formatValue(const QVariant& v, const ReportObject& memo)
{
    if (memo.formatKind.isEmpty() || v.isNull())
        return ReportExpression::toText(v);
    const QLocale de(QLocale::German, QLocale::Germany);
    if (memo.formatKind == QLatin1String("number")) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            return ReportExpression::toText(v);
        // Of the pattern, just the number of characters after the first point and the presence of
        // a comma count. "#,##0.00" has its point at 5 and a length of 8, so 8 - 5 - 1 = 2
        // decimals, and 1234.5 becomes "1.234,50"; "0.00" gives "1234,50".
        const qsizetype dot = memo.formatPattern.indexOf(u'.');
        const int decimals = dot < 0 ? 0 : int(memo.formatPattern.size() - dot - 1);
        QString s = de.toString(d, 'f', decimals);
        if (!memo.formatPattern.contains(u','))
            s.remove(de.groupSeparator());
        return s;
    }
    if (memo.formatKind == QLatin1String("date")) {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return ReportExpression::toText(v);
        return dt.toString(memo.formatPattern.isEmpty() ? QStringLiteral("dd.MM.yyyy") : memo.formatPattern);
    }
    return ReportExpression::toText(v);
}

} // namespace

// Group headers, the master band, its details and the group footers.
struct ReportLayouter::Block {
    std::vector<const ReportObject*> headers;
    const ReportObject* master = nullptr;
    std::vector<const ReportObject*> details;
    std::vector<const ReportObject*> footers;
    // Headers are stored from the outermost inwards, footers from the innermost outwards. With two
    // headers, level 1 gets footers[0] and level 0 gets footers[1]; if there is just one footer,
    // level 0 gets null. The level must be below the number of headers, or the subtraction wraps
    // around.
    const ReportObject* footerFor(size_t level) const
    {
        // the first footer closes the innermost group
        const size_t n = headers.size();
        const size_t k = n - 1 - level;
        return k < footers.size() ? footers[k] : nullptr;
    }
};

// Collects the data bands of a page, in their order, into blocks.
struct ReportLayouter::BlockBuilder {
    std::vector<Block> blocks;
    Block cur;
    // Footers with neither a header nor a master before them are dropped here.
    void flush()
    {
        if (cur.master || !cur.headers.empty())
            blocks.push_back(cur);
        cur = Block();
    }
    void add(const ReportObject& b)
    {
        switch (b.bandKind) {
        // Successive headers nest within one block; a header after a master starts the next block.
        case RBandKind::GroupHeader:
            if (cur.master)
                flush();
            cur.headers.push_back(&b);
            break;
        case RBandKind::MasterData:
            if (cur.master)
                flush();
            cur.master = &b;
            break;
        case RBandKind::DetailData:
            // A detail band with no master before it takes the master's role, so its rows are
            // still run.
            if (!cur.master)
                cur.master = &b;
            else
                cur.details.push_back(&b);
            break;
        case RBandKind::GroupFooter:
            cur.footers.push_back(&b);
            break;
        default:
            break;
        }
    }
    // Moving the list out leaves it empty, so the builder can be filled again; layoutSubreport()
    // does this between its bands.
    std::vector<Block> take()
    {
        flush();
        return std::move(blocks);
    }
};

ReportLayouter::ReportLayouter(Report& report) : m_report(report) {}

bool ReportLayouter::fieldValue(const QString& dataset, const QString& field, QVariant& value)
{
    return m_report.lookupField(dataset, field, value);
}

// Looks names up without regard to case, and the first hit wins: system values, variables of the
// template, constants of this report, global constants, functions without arguments, then the
// callback. A template variable called "Date" is therefore hidden by the system value.
bool ReportLayouter::variable(const QString& name, QVariant& value)
{
    if (name.compare(QLatin1String("Page#"), Qt::CaseInsensitive) == 0) {
        // startPage() appends the page before it places any band, so the count is already the
        // number of the current page, starting at 1.
        value = int(m_result.pages.size());
        return true;
    }
    if (name.compare(QLatin1String("TotalPages#"), Qt::CaseInsensitive) == 0) {
        // The page count cannot be known while pages are still being added, so this is the figure
        // the caller gave to run().
        value = m_totalPages;
        return true;
    }
    if (name.compare(QLatin1String("Line#"), Qt::CaseInsensitive) == 0) {
        value = m_lineNo;
        return true;
    }
    if (name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0) {
        value = QDate::currentDate();
        return true;
    }
    if (name.compare(QLatin1String("Time"), Qt::CaseInsensitive) == 0) {
        value = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        return true;
    }
    for (const auto& v : m_report.document().variables)
        if (v.first.compare(name, Qt::CaseInsensitive) == 0) {
            // A variable's text is itself an expression and may name further variables. With nine
            // such lookups open, the next one is taken for a cycle; without the limit a variable
            // naming itself would recurse until the stack is exhausted.
            if (m_varDepth > 8)
                throw ReportError(QStringLiteral("Variable %1 verweist auf sich selbst").arg(name));
            ++m_varDepth;
            // Lowers the depth on leaving the scope, also when the evaluation throws.
            struct Down { int& d; ~Down() { --d; } } down{m_varDepth};
            value = v.second.isEmpty() ? QVariant(QString()) : eval(v.second);
            return true;
        }
    for (auto it = m_report.constants.constBegin(); it != m_report.constants.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            value = it.value();
            return true;
        }
    if (Report::globalConstant(name, value))
        return true;
    // a function without arguments may be written without parentheses
    if (m_report.lookupFunction(name, {}, value))
        return true;
    return m_report.onGetValue && m_report.onGetValue(name, value);
}

bool ReportLayouter::call(const QString& function, const QVariantList& args, QVariant& value)
{
    return m_report.lookupFunction(function, args, value);
}

// Passes the layouter as the scope, so names in the expression come back to variable(),
// fieldValue() and call().
QVariant ReportLayouter::eval(const QString& expr) { return m_report.expression(expr)->evaluate(*this); }

QVariant ReportLayouter::evalIn(const ReportObject& o, const QString& expr)
{
    try {
        return eval(expr);
    } catch (const ReportError& e) {
        // inObject() keeps an object that is already set, so the innermost object stays named as
        // the error passes outwards.
        throw e.inObject(o.name.isEmpty() ? QStringLiteral("(ohne Namen)") : o.name);
    }
}

// A fixed "invisible" wins, and the expression is then not evaluated at all.
bool ReportLayouter::shown(const ReportObject& o)
{
    if (!o.visible)
        return false;
    return o.visibleExpr.isEmpty() || ReportExpression::isTrue(evalIn(o, o.visibleExpr));
}

// Replaces each [expression] in the text by its formatted value. Values go straight to the output
// and are not scanned again, so brackets inside data stay as they are.
QString ReportLayouter::expandText(const QString& text, const ReportObject& memo)
{
    if (!text.contains(u'['))
        return text;
    QString out;
    qsizetype i = 0;
    // an unmatched "[" is scanned to the end again from each later "[": a
    // text of many of them would take quadratic time
    qsizetype budget = 64 * text.size() + 100000;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'[') {
            out += c;
            ++i;
            continue;
        }
        // find the matching bracket outside quotes
        qsizetype j = i + 1;
        int depth = 1;
        QChar quote;
        for (; j < text.size(); ++j) {
            if (--budget < 0)
                throw ReportError(QStringLiteral("Der Text enthält zu viele \"[\" ohne passendes \"]\"."), memo.name);
            const QChar d = text[j];
            // Brackets inside quotes do not count, so a "]" within a text literal or a quoted
            // field name does not end the expression. A doubled quote closes and reopens the
            // literal, which has the same effect.
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
                continue;
            }
            if (d == u'\'' || d == u'"')
                quote = d;
            else if (d == u'[')
                ++depth;
            else if (d == u']' && --depth == 0)
                break;
        }
        // An unmatched "[" and an empty "[]" are kept as plain text; scanning goes on with the
        // next character.
        if (j >= text.size() || j == i + 1) {
            out += c;
            ++i;
            continue;
        }
        out += formatValue(evalIn(memo, text.mid(i + 1, j - i - 1)), memo);
        i = j + 1;
    }
    return out;
}

ReportLayoutResult ReportLayouter::run(int totalPages)
{
    m_result = ReportLayoutResult();
    m_totalPages = totalPages;
    const ReportDocument& doc = m_report.document();
    // The images keep the order of the document's pictures, because placed items refer to them by
    // index.
    for (const ReportPicture& p : doc.pictures)
        m_result.images.push_back(p.image());
    m_subreportPages.clear();
    // Pages used by a subreport object are printed where that object stands, and so are left out
    // of the main sequence below. Names are compared in lower case.
    for (ReportObject* o : doc.allObjects())
        if (o->kind == RObjKind::Subreport)
            m_subreportPages.insert(o->subPage.toLower());
    for (int i = 0; i < doc.pageCount(); ++i) {
        const ReportObject* p = doc.page(i);
        if (p->kind != RObjKind::Page || !p->visible || m_subreportPages.contains(p->name.toLower()))
            continue;
        layoutPage(*p);
    }
    return std::move(m_result);
}

void ReportLayouter::layoutPage(const ReportObject& page)
{
    m_page = &page;
    // Cleared for each template page, so that a page without its own header or footer does not
    // print the previous page's.
    m_pageHeader = m_pageFooter = m_columnHeader = m_columnFooter = nullptr;
    const ReportObject* title = nullptr;
    const ReportObject* summary = nullptr;
    BlockBuilder builder;
    for (const auto& c : page.children()) {
        const ReportObject& b = *c;
        if (!b.isBand())
            continue;
        switch (b.bandKind) {
        case RBandKind::ReportTitle: title = &b; break;
        case RBandKind::ReportSummary: summary = &b; break;
        case RBandKind::PageHeader: m_pageHeader = &b; break;
        case RBandKind::PageFooter: m_pageFooter = &b; break;
        case RBandKind::ColumnHeader: m_columnHeader = &b; break;
        case RBandKind::ColumnFooter: m_columnFooter = &b; break;
        default: builder.add(b); break;
        }
    }
    const std::vector<Block> blocks = builder.take();
    // The title is handed over for the first page; the pages begun later by placeBand() have none.
    // Without any data rows the page still appears with its title, headers, summary and footers.
    startPage(title);
    runBlocks(blocks, true, 0, m_y, nullptr, 0);
    if (summary)
        placeBand(*summary);
    endPage();
}

void ReportLayouter::startPage(const ReportObject* title)
{
    PlacedPage pg;
    pg.width = m_page->pageWidth();
    pg.height = m_page->pageHeight();
    m_result.pages.push_back(std::move(pg));
    m_y = m_page->marginTop;
    // Data bands must end above this line. With a page height of 29700, a bottom margin of 1000
    // and a page footer of 800 it lies at 27900.
    m_bottom = m_page->pageHeight() - m_page->marginBottom - (m_pageFooter ? m_pageFooter->height : 0);
    m_hasData = false;
    // the report title comes before the first page header
    if (title)
        placeBand(*title, false);
    // While this is set, placeBand() neither breaks the page nor records data. Otherwise a header
    // or footer that does not fit would call endPage() and startPage() again from within
    // themselves.
    m_inHeader = true;
    if (m_pageHeader && shown(*m_pageHeader))
        placeBand(*m_pageHeader, false);
    if (m_columnHeader && shown(*m_columnHeader))
        placeBand(*m_columnHeader, false);
    m_inHeader = false;
}

void ReportLayouter::endPage()
{
    m_inHeader = true;
    if (m_columnFooter && shown(*m_columnFooter))
        placeBand(*m_columnFooter, false);
    if (m_pageFooter && shown(*m_pageFooter)) {
        // The page footer goes to a fixed place at the bottom, whereas the column footer above
        // follows the last band directly.
        m_y = m_page->pageHeight() - m_page->marginBottom - m_pageFooter->height;
        placeBand(*m_pageFooter, false);
    }
    m_inHeader = false;
}

// Places one band at the current height, starting a new page first if the band asks for one or
// does not fit. Both breaks require data on the page, so neither a "new page" condition nor a band
// taller than the page leaves an empty page behind.
void ReportLayouter::placeBand(const ReportObject& band, bool dataBand)
{
    if (!shown(band))
        return;
    if (!m_inHeader && m_hasData && !band.newPageExpr.isEmpty() && ReportExpression::isTrue(evalIn(band, band.newPageExpr))) {
        endPage();
        startPage();
    }
    // The band is laid out from height 0, because its real position is known only after the break
    // has been decided.
    std::vector<PlacedItem> items;
    RUnit h = layoutBand(band, m_page->marginLeft, 0, items, 0);
    // With the limit at 27900, a band of height 600 at 27400 would end at 28000 and moves to the
    // next page.
    if (!m_inHeader && m_hasData && m_y + h > m_bottom) {
        endPage();
        startPage();
        // the page number may have changed what the band shows
        items.clear();
        // Laying the band out again also calls onBeforePrint again for its objects.
        h = layoutBand(band, m_page->marginLeft, 0, items, 0);
    }
    // Fetched after the possible break, since startPage() appends to the page list and an earlier
    // reference would name the old page or be invalid.
    PlacedPage& pg = m_result.pages.back();
    for (PlacedItem& it : items) {
        it.y += m_y;
        pg.items.push_back(std::move(it));
    }
    m_y += h;
    if (dataBand && !m_inHeader)
        m_hasData = true;
}

void ReportLayouter::runBlocks(const std::vector<Block>& blocks, bool paged, RUnit x0, RUnit& y,
                               std::vector<PlacedItem>* out, int depth)
{
    // Paged output leaves position and breaks to placeBand() and uses neither x0, y nor out;
    // otherwise the band is appended at y, and y moves down by its height.
    auto put = [&](const ReportObject& band) {
        if (paged) {
            placeBand(band);
        } else if (shown(band)) {
            y += layoutBand(band, x0, y, *out, depth);
        }
    };
    for (const Block& b : blocks) {
        if (!b.master)
            continue;
        ReportDataSource* src = b.master->dataset.isEmpty() ? nullptr : m_report.findDataset(b.master->dataset);
        if (!b.master->dataset.isEmpty() && !src)
            throw ReportError(QStringLiteral("Unbekannter Datensatz %1 im Band %2").arg(b.master->dataset, b.master->name));
        // A master without a dataset repeats rowCount times; with 0 nothing of the block is
        // printed.
        const int fixedRows = src ? -1 : b.master->rowCount;
        int row = 0;
        if (src)
            src->first();
        std::vector<QVariant> groupValues(b.headers.size());
        auto atEnd = [&] { return src ? src->eof() : row >= fixedRows; };
        while (!atEnd()) {
            // Called before any condition or band of the row is evaluated, so what the callback
            // sets applies to the whole row.
            if (src && m_report.onRowChanged)
                m_report.onRowChanged(*src);
            m_lineNo = row + 1;
            // Finds the outermost group whose condition has changed; the groups inside it start
            // anew as well, even if their own values are equal. With groups for country and city,
            // a new country gives 0 and restarts both, a new city gives 1 and restarts just the
            // city. The first row opens all groups.
            int changed = -1;
            for (size_t g = 0; g < b.headers.size(); ++g) {
                const QVariant v = b.headers[g]->condition.isEmpty() ? QVariant() : evalIn(*b.headers[g], b.headers[g]->condition);
                if (row == 0 || v != groupValues[g]) {
                    changed = int(g);
                    break;
                }
            }
            if (row > 0 && changed >= 0 && src) {
                // The footers belong to the group that has just ended, so the source steps back to
                // that group's last row while they print, innermost first, and then returns to the
                // current row.
                src->prior();
                for (int g = int(b.headers.size()) - 1; g >= changed; --g)
                    if (const ReportObject* f = b.footerFor(size_t(g)))
                        put(*f);
                src->next();
            }
            if (changed >= 0)
                for (size_t g = size_t(changed); g < b.headers.size(); ++g) {
                    // The values are stored before the header prints, for comparison with the next
                    // row.
                    groupValues[g] = b.headers[g]->condition.isEmpty() ? QVariant() : evalIn(*b.headers[g], b.headers[g]->condition);
                    put(*b.headers[g]);
                }
            put(*b.master);
            for (const ReportObject* d : b.details) {
                ReportDataSource* ds = d->dataset.isEmpty() ? nullptr : m_report.findDataset(d->dataset);
                if (!ds) {
                    put(*d);
                    continue;
                }
                // The detail source starts from its first row again for every master row. A detail
                // band without a source is put once instead.
                for (ds->first(); !ds->eof(); ds->next())
                    put(*d);
            }
            if (src)
                src->next();
            ++row;
        }
        // Closes the groups still open after the last row, with the source stepped back from its
        // end so that footers can read that row. Without rows no header was printed, so no footer
        // is either.
        if (row > 0) {
            if (src)
                src->prior();
            for (int g = int(b.headers.size()) - 1; g >= 0; --g)
                if (const ReportObject* f = b.footerFor(size_t(g)))
                    put(*f);
            if (src)
                src->next();
        }
    }
}

void ReportLayouter::memoItem(const ReportObject& m, RUnit x, RUnit y, PlacedItem& it)
{
    it.kind = PlacedItem::Text;
    it.name = m.name;
    it.x = x + m.left;
    it.y = y + m.top;
    it.w = m.width;
    it.h = m.height;
    it.font = m.font;
    it.frameSides = m.frameSides;
    it.frameWidth = m.frameWidth;
    it.frameColor = m.frameColor;
    it.fill = m.fill;
    // Needs the position, size and font set above: the text placement reads the height and may
    // raise it.
    placeMemoText(m, expandText(m.text, m), m_report.measurer(), it);
}

void ReportLayouter::placeMemoText(const ReportObject& m, const QString& text, TextMeasurer& measurer, PlacedItem& it)
{
    const MeasuredText& mt = measurer.measure(m.font, m.width - 2 * kGapX, text, m.wordWrap);
    const RUnit need = mt.height() + 2 * kGapY;
    // A growing memo gets taller but never shorter than in the template.
    if (m.grow && need > it.h)
        it.h = need;
    size_t lines = mt.lines.size();
    if (!m.grow && lines > 1) {
        // Without growth just the whole lines that fit are kept, but at least one. A height of
        // 1000 with lines of 450 gives (1000 - 50) / 450, so two lines.
        const size_t fit = size_t(std::max<RUnit>(1, (it.h - 2 * kGapY) / std::max<RUnit>(1, mt.lineHeight)));
        lines = std::min(lines, fit);
    }
    const RUnit textH = mt.lineHeight * RUnit(lines);
    RUnit top = kGapY;
    if (m.vAlign == RVAlign::Center)
        top = (it.h - textH) / 2;
    else if (m.vAlign == RVAlign::Bottom)
        top = it.h - kGapY - textH;
    for (size_t i = 0; i < lines; ++i) {
        const MeasuredLine& ml = mt.lines[i];
        // An empty line produces no item but keeps its space, since the baseline is computed from
        // the line's index.
        if (ml.text.isEmpty())
            continue;
        PlacedLine pl;
        pl.text = ml.text;
        pl.width = ml.width;
        pl.baseline = top + RUnit(i) * mt.lineHeight + mt.ascent;
        // A memo 5000 wide leaves 4900 for text. A line of 4000 then starts at 50 when
        // left-aligned, at 500 when centred and at 950 when right-aligned.
        const RUnit inner = m.width - 2 * kGapX;
        switch (m.hAlign) {
        case RHAlign::Left: pl.x = kGapX; break;
        case RHAlign::Center: pl.x = kGapX + (inner - ml.width) / 2; break;
        case RHAlign::Right: pl.x = kGapX + inner - ml.width; break;
        case RHAlign::Justify:
            pl.x = kGapX;
            // The last line of a paragraph and lines without a space keep their natural width; the
            // others are marked to be stretched to the inner width.
            pl.justify = !ml.paragraphEnd && ml.text.contains(u' ');
            if (pl.justify)
                pl.width = inner;
            break;
        }
        it.lines.push_back(pl);
    }
}

// Works in two passes: the first measures the memos to learn how much they grow, the second moves
// the objects below them and emits the items. Returns the height used, which is at least the
// band's own.
RUnit ReportLayouter::layoutBand(const ReportObject& band, RUnit x0, RUnit y0, std::vector<PlacedItem>& out,
                                 int depth)
{
    struct Growth {
        RUnit bottom;
        RUnit delta;
    };
    std::vector<Growth> growth;
    std::vector<PlacedItem> memos;
    std::vector<const ReportObject*> shownObjects;
    for (const auto& c : band.children()) {
        if (!shown(*c))
            continue;
        // Runs before the memo is expanded, so what the callback sets can already appear in its
        // text.
        if (m_report.onBeforePrint)
            m_report.onBeforePrint(*c);
        shownObjects.push_back(c.get());
        if (c->kind == RObjKind::Memo) {
            PlacedItem it;
            memoItem(*c, x0, y0, it);
            if (it.h > c->height)
                growth.push_back({c->top + c->height, it.h - c->height});
            memos.push_back(std::move(it));
        }
    }
    // Objects starting at or below a grown memo's original bottom move down by its growth; of
    // several such memos the largest growth counts, not the sum. If a memo at 0 grows from 500 to
    // 950, an object at 500 moves to 950, while one beside the memo stays.
    auto shiftFor = [&](const ReportObject& o) {
        RUnit s = 0;
        for (const Growth& g : growth)
            if (o.top >= g.bottom)
                s = std::max(s, g.delta);
        return s;
    };
    RUnit height = band.height;
    size_t memoIndex = 0;
    for (const ReportObject* o : shownObjects) {
        const RUnit shift = shiftFor(*o);
        PlacedItem it;
        it.name = o->name;
        it.x = x0 + o->left;
        it.y = y0 + o->top + shift;
        it.w = o->width;
        it.h = o->height;
        it.lineWidth = o->lineWidth;
        it.lineColor = o->lineColor;
        switch (o->kind) {
        case RObjKind::Memo:
            // The memos were collected in the same order as the shown objects, so a running index
            // pairs them again.
            it = std::move(memos[memoIndex++]);
            it.y += shift;
            break;
        case RObjKind::Picture:
            it.kind = PlacedItem::Picture;
            it.imageIndex = o->imageIndex;
            it.keepAspect = o->keepAspect;
            break;
        case RObjKind::Line:
            it.kind = PlacedItem::Line;
            break;
        case RObjKind::Shape:
            it.kind = PlacedItem::Shape;
            it.shape = o->shape;
            it.fill = o->fill;
            break;
        case RObjKind::CheckBox:
            it.kind = PlacedItem::CheckBox;
            it.checked = o->checkExpr.isEmpty() ? o->checked : ReportExpression::isTrue(evalIn(*o, o->checkExpr));
            break;
        case RObjKind::Subreport: {
            const ReportObject* page = m_report.document().findPage(o->subPage);
            if (page && depth < kMaxDepth) {
                // The subreport writes its items directly to the output, starting at the object's
                // shifted position. It has no item of its own, hence the "continue" that skips the
                // code after the switch.
                const RUnit h = layoutSubreport(*page, it.x, it.y, out, depth + 1);
                height = std::max(height, o->top + shift + std::max(h, o->height));
            }
            continue;
        }
        default:
            continue;
        }
        height = std::max(height, it.y - y0 + it.h);
        out.push_back(std::move(it));
    }
    return height;
}

RUnit ReportLayouter::layoutSubreport(const ReportObject& page, RUnit x0, RUnit y0, std::vector<PlacedItem>& out,
                                      int depth)
{
    // The bands of the page stacked in their order, without page breaks.
    RUnit y = y0;
    BlockBuilder builder;
    for (const auto& c : page.children()) {
        if (!c->isBand())
            continue;
        if (isFlowBand(*c)) {
            builder.add(*c);
            continue;
        }
        // Data bands collected so far are run before another kind of band is placed, which keeps
        // the page's order. y is passed by reference and carries the height from one call to the
        // next.
        runBlocks(builder.take(), false, x0, y, &out, depth);
        if (shown(*c))
            y += layoutBand(*c, x0, y, out, depth);
    }
    // Runs the data bands that follow the last band of another kind.
    runBlocks(builder.take(), false, x0, y, &out, depth);
    return y - y0;
}

} // namespace orvik
