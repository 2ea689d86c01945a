/*
 * Merges the school's standard header and footer into a loaded template wherever a memo's first
 * line is a marker. A header marker gets a subreport that shows an appended page with the header's
 * objects, while the footer's objects are copied straight into the marker's parent; both are
 * fitted to the marker's width. A source report is only read while copying and is loaded anew
 * afterwards. Markers are hidden but stay in place and would match again, so the merge belongs
 * once to each loaded template.
 */
#include "abifrreport.h"

#include "platform/log/logger.h"
#include "reports/commonreportelements.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <map>

namespace orvik {

const QString TAbiFRReport::HeaderMarker = QStringLiteral("<<Standard-Kopf>>");
const QString TAbiFRReport::FooterMarker = QStringLiteral("<<Standard-Fuß>>");

namespace {

// What a page of this kind can hold (bands go onto report pages only).
bool accepts(const ReportObject& dest, const ReportObject& o)
{
    if (dest.kind == RObjKind::DataPage)
        return o.kind == RObjKind::Line || o.kind == RObjKind::Memo || o.kind == RObjKind::Shape;
    if (o.isPage())
        return false;
    if (dest.kind == RObjKind::Band)
        return !o.isBand();
    return true;
}

// The pointers are gathered before the caller adds objects, so what the merge inserts doesn't
// disturb the walk over them.
std::vector<ReportObject*> markers(const ReportObject& page, const QString& marker)
{
    std::vector<ReportObject*> all, out;
    page.descendants(all);
    for (ReportObject* o : all)
        if (TAbiFRReport::IsMarker(*o, marker))
            out.push_back(o);
    return out;
}

// The printable width of the page that holds the standard header or footer.
RUnit printableWidth(const ReportObject* page)
{
    // 0 for a missing page makes stretch() leave everything as it is.
    return page ? page->pageWidth() - page->marginLeft - page->marginRight : 0;
}

// Standard header and footer are drawn for a portrait page; on a wider
// marker (a landscape page) what spans the width is widened, what stands
// at the right moves right, what is centred moves by half the difference.
void stretch(const std::vector<ReportObject*>& objects, RUnit from, RUnit to)
{
    const RUnit delta = to - from;
    constexpr RUnit tolerance = 100;
    if (from <= 0 || delta == 0)
        return;
    for (ReportObject* o : objects) {
        if (o->isBand() || o->isPage())
            continue;
        const RUnit right = o->left + o->width;
        // From 19000 to 27700 delta is 8700: left 0, width 19000 grows to 27700; left 17000, width
        // 2000 moves to 25700; left 8500, width 2000 is centred and moves to 12850. The full-width
        // test comes first, since such an object also ends at the right edge.
        if (o->left <= tolerance && right >= from - tolerance)
            o->width += delta;
        else if (right >= from - tolerance)
            o->left += delta;
        else if (std::abs(o->left + o->width / 2 - from / 2) <= tolerance)
            o->left += delta / 2;
    }
}

std::vector<ReportObject*> allBelow(const ReportObject& o)
{
    std::vector<ReportObject*> out;
    o.descendants(out);
    return out;
}

} // namespace

TAbiBaseFRReport* TAbiFRReport::GetHeaderReport() { return TCommonReportElements::Get()->Header; }
TAbiBaseFRReport* TAbiFRReport::GetFooterReport() { return TCommonReportElements::Get()->Footer; }

bool TAbiFRReport::IsMarker(const ReportObject& o, const QString& marker)
{
    if (o.kind != RObjKind::Memo || o.text.isEmpty())
        return false;
    // Text after the first line is ignored, and the carriage return of a Windows line end is cut
    // off before comparing.
    QString first = o.text.section(u'\n', 0, 0);
    if (first.endsWith(u'\r'))
        first.chop(1);
    return first.compare(marker, Qt::CaseInsensitive) == 0;
}

bool TAbiFRReport::PrepareReport()
{
    TAbiBaseFRReport* header = GetHeaderReport();
    TAbiBaseFRReport* footer = GetFooterReport();
    ReportDocument& doc = document();
    // Fixed before header pages are appended, so the loops below don't search those for markers.
    const int ownPages = doc.pageCount();
    bool hasHeader = false, hasFooter = false;
    for (int i = 0; i < ownPages; ++i) {
        hasHeader = hasHeader || !markers(*doc.page(i), HeaderMarker).empty();
        hasFooter = hasFooter || !markers(*doc.page(i), FooterMarker).empty();
    }
    if (hasHeader) {
        const ReportDocument& hd = header->document();
        const ReportObject* source = hd.pageCount() > 0 ? hd.page(hd.pageCount() - 1) : nullptr;
        // one page of the header per marker width, widened for landscape pages
        std::map<RUnit, ReportObject*> pages;
        for (int i = 0; i < ownPages; ++i)
            for (ReportObject* m : markers(*doc.page(i), HeaderMarker)) {
                // A new key yields null here, so the first marker of a width builds the page:
                // widths 19000, 19000 and 27700 give two pages and three subreports.
                ReportObject*& appended = pages[m->width];
                if (!appended) {
                    auto page = std::make_unique<ReportObject>(RObjKind::Page, doc.uniqueName(QStringLiteral("Seite")));
                    appended = doc.addPage(std::move(page));
                    if (source) {
                        MovePageObjects(source, appended, &hd);
                        stretch(allBelow(*appended), printableWidth(source), m->width);
                    }
                }
                m->visible = false;
                auto sub = std::make_unique<ReportObject>(RObjKind::Subreport, doc.uniqueName(QStringLiteral("Subreport")));
                sub->left = m->left;
                sub->top = m->top;
                sub->width = m->width;
                sub->height = m->height;
                sub->subPage = appended->name;
                // The same parent as the marker's, so the copied left and top mean the same place.
                m->parent()->add(std::move(sub));
            }
        // `source` points into the header's document, so loading waits until after its last use.
        header->LoadLayout();
    }
    if (hasFooter) {
        // every page of the template itself
        const ReportDocument& fd = footer->document();
        const ReportObject* last = fd.pageCount() > 0 ? fd.page(fd.pageCount() - 1) : nullptr;
        // What lies below the first child of the last page is copied, not that child itself.
        const ReportObject* firstBand = last && !last->children().empty() ? last->children().front().get() : nullptr;
        for (int i = 0; i < ownPages; ++i)
            for (ReportObject* m : markers(*doc.page(i), FooterMarker)) {
                m->visible = false;
                if (!firstBand)
                    continue;
                // MovePageObjects() doesn't report what it added, so the new objects are found by
                // comparing the tree before and after.
                const std::vector<ReportObject*> before = allBelow(*m->parent());
                MovePageObjects(firstBand, m->parent(), &fd);
                std::vector<ReportObject*> copied;
                for (ReportObject* o : allBelow(*m->parent()))
                    if (std::find(before.begin(), before.end(), o) == before.end())
                        copied.push_back(o);
                stretch(copied, printableWidth(last), m->width);
            }
        footer->LoadLayout();
    }
    return true;
}

void TAbiFRReport::MovePageObjects(const ReportObject* Source, ReportObject* Dest, const ReportDocument* sourceDoc)
{
    ReportDocument& doc = document();
    std::vector<ReportObject*> objects;
    Source->descendants(objects);
    std::vector<ReportObject*> copiedBands;
    try {
        for (const ReportObject* o : objects) {
            if (!accepts(*Dest, *o))
                continue;
            std::unique_ptr<ReportObject> copy = o->cloneShallow();
            if (copy->isSingleBand() && Dest->isPage()) {
                bool clash = false;
                // A page keeps the single band of a kind it already has. The skipped band's
                // objects are still copied, onto the page itself or into an earlier copied band
                // that covers their top.
                for (const auto& c : Dest->children())
                    clash = clash || (c->isBand() && c->bandKind == copy->bandKind);
                if (clash)
                    continue;
            }
            if (copy->kind == RObjKind::Picture && sourceDoc && sourceDoc != &doc && copy->imageIndex >= 0
                && size_t(copy->imageIndex) < sourceDoc->pictures.size()) {
                const ReportPicture& src = sourceDoc->pictures[size_t(copy->imageIndex)];
                ReportPicture p;
                p.data = src.data;
                p.format = src.format;
                doc.pictures.push_back(std::move(p));
                // The index counts within one document: with four pictures here already, the copy
                // gets index 4.
                copy->imageIndex = int(doc.pictures.size() - 1);
            }
            if (copy->name.isEmpty() || doc.findObject(copy->name))
                copy->name = doc.uniqueName(copy->name.isEmpty() ? QStringLiteral("Objekt") : copy->name);
            if (copy->isBand()) {
                copiedBands.push_back(Dest->add(std::move(copy)));
                continue;
            }
            // the top on the source page decides the band
            RUnit absTop = o->top;
            // A memo at 300 in a band at 1000 gets 1300; a copied band reaching from 1000 to below
            // 1500 then takes it, back at 300.
            for (const ReportObject* p = o->parent(); p && p != Source && !p->isPage(); p = p->parent())
                absTop += p->top;
            ReportObject* target = Dest;
            copy->top = absTop;
            // Searched from the newest, so the band copied last wins where two overlap; an object
            // that no band covers goes into Dest.
            for (auto it = copiedBands.rbegin(); it != copiedBands.rend(); ++it)
                if (absTop >= (*it)->top && absTop < (*it)->top + (*it)->height) {
                    target = *it;
                    copy->top = absTop - (*it)->top;
                    break;
                }
            target->add(std::move(copy));
        }
    } catch (const std::exception& e) {
        // The copy stops at the first failure, keeps what was added so far and lets the printout
        // go on.
        TLogger(QStringLiteral("sev9.reports")).error(QStringLiteral("Kopieren der Standard-Kopf- oder Fußzeile: ")
                                                      + QString::fromUtf8(e.what()));
    }
}

} // namespace orvik
