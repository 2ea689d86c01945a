/*
 * Draws one page of a report template for editing and turns mouse and key input into changes of
 * its objects. Positions are held in hundredths of a millimetre; bands() stacks the bands with a
 * label strip above each, and drawing and hit testing both build on that geometry. The selection,
 * the chosen tool and the undo steps belong to TfrxDesignerForm. A drag runs from mousePressEvent,
 * which notes the starting rectangles and calls beginEdit, through mouseMoveEvent, which writes to
 * the objects directly, to mouseReleaseEvent, which calls endEdit.
 */
#include "designerpageview.h"

#include "platform/reports/report.h"
#include "platform/reports/reportlayouter.h"
#include "platform/reports/reportrenderer.h"
#include "ui/reports/frxdesignerform.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace orvik {

namespace {

// Used for scale() and for ReportRenderer::drawPage alike; if the two differed, outlines and
// handles would no longer lie on the drawn objects.
constexpr double kDpi = 96.0;
constexpr int kHandle = 7;
const QColor kSelection(0, 90, 200);

// The frame of every object as the editor outlines it: lines and
// zero-sized objects still get an area to grab.
QRect grabArea(QRect r)
{
    // A vertical line has width 0 and becomes 100 units wide here, about 4 pixels, centred on the
    // line.
    if (r.width() < 100)
        r.adjust(-50, 0, 50, 0);
    if (r.height() < 100)
        r.adjust(0, -50, 0, 50);
    return r;
}

} // namespace

TDesignerPageView::TDesignerPageView(TfrxDesignerForm& form, int pageIndex, QWidget* parent)
    : QWidget(parent), m_form(form), m_page(pageIndex)
{
    setObjectName(QStringLiteral("PageView%1").arg(pageIndex));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, mouseMoveEvent would only arrive with a button down and the cursor could
    // not change over a handle.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x90, 0x90, 0x90));
    setPalette(pal);
}

double TDesignerPageView::scale() { return kDpi / 2540.0; }

ReportObject* TDesignerPageView::page() const
{
    const ReportDocument& d = m_form.report().document();
    // Looked up anew on each call, so no page pointer is kept across an undo, which reloads the
    // document.
    return m_page < d.pageCount() ? d.page(m_page) : nullptr;
}

std::vector<TDesignerPageView::BandGeometry> TDesignerPageView::bands() const
{
    std::vector<BandGeometry> out;
    const ReportObject* pg = page();
    if (!pg)
        return out;
    // With a top margin of 1000 and a first band of height 2000 the strip starts at 1000, the
    // content at 1450 and the next strip at 3450. The strips exist only in the editor, so these
    // positions are not the printed ones.
    RUnit y = pg->marginTop;
    for (const auto& c : pg->children())
        if (c->isBand()) {
            out.push_back({c.get(), y, y + Strip});
            y += Strip + c->height;
        }
    return out;
}

QString TDesignerPageView::bandCaption(const ReportObject& band)
{
    static const QHash<RBandKind, QString> kinds{
        {RBandKind::ReportTitle, QStringLiteral("Berichtstitel")},
        {RBandKind::ReportSummary, QStringLiteral("Berichtsabschluss")},
        {RBandKind::PageHeader, QStringLiteral("Seitenkopf")},
        {RBandKind::PageFooter, QStringLiteral("Seitenfuß")},
        {RBandKind::ColumnHeader, QStringLiteral("Spaltenkopf")},
        {RBandKind::ColumnFooter, QStringLiteral("Spaltenfuß")},
        {RBandKind::MasterData, QStringLiteral("Hauptdaten")},
        {RBandKind::DetailData, QStringLiteral("Detaildaten")},
        {RBandKind::GroupHeader, QStringLiteral("Gruppenkopf")},
        {RBandKind::GroupFooter, QStringLiteral("Gruppenfuß")}};
    QString s = kinds.value(band.bandKind) + QStringLiteral(": ") + band.name;
    // A dataset takes precedence; the condition appears only for a group header without one.
    if (!band.dataset.isEmpty())
        s += QStringLiteral(" (") + band.dataset + u')';
    else if (band.bandKind == RBandKind::GroupHeader && !band.condition.isEmpty())
        s += QStringLiteral(" (") + band.condition + u')';
    return s;
}

RUnit TDesignerPageView::designHeight() const
{
    const ReportObject* pg = page();
    if (!pg)
        return 0;
    // The strips can push the bands past the end of the paper. If the last band ends at 30000 with
    // a bottom margin of 1000, a page of 29700 is shown 31000 high.
    RUnit y = pg->marginTop;
    for (const BandGeometry& b : bands())
        y = b.top + b.band->height;
    return std::max(pg->pageHeight(), y + pg->marginBottom);
}

QSize TDesignerPageView::sizeHint() const
{
    const ReportObject* pg = page();
    if (!pg)
        return {100, 100};
    return {int(std::lround(pg->pageWidth() * scale())) + 2 * Pad,
            int(std::lround(designHeight() * scale())) + 2 * Pad};
}

QPoint TDesignerPageView::toPixel(RUnit x, RUnit y) const
{
    // Page point 2540 lies at 16 + 96 = 112 pixels.
    return {Pad + int(std::lround(x * scale())), Pad + int(std::lround(y * scale()))};
}

QRect TDesignerPageView::objectUnits(const ReportObject& o) const
{
    const ReportObject* band = o.parent();
    // left and top count from the band's content, so an object whose parent is not a band of this
    // page has no position and gives an empty rectangle.
    for (const BandGeometry& b : bands())
        if (b.band == band)
            return {page()->marginLeft + o.left, b.top + o.top, o.width, o.height};
    return {};
}

QRect TDesignerPageView::pixelRect(const ReportObject& o) const
{
    const QRect u = objectUnits(o);
    // Adds the width to left instead of using QRect::right(), which is one less than that. Lines
    // may run backwards with a negative size, hence normalized().
    return QRect(toPixel(u.left(), u.top()), toPixel(u.left() + u.width(), u.top() + u.height())).normalized();
}

QPoint TDesignerPageView::bandPoint(const ReportObject& band, RUnit x, RUnit y) const
{
    for (const BandGeometry& b : bands())
        if (b.band == &band)
            return toPixel(page()->marginLeft + x, b.top + y);
    return {};
}

std::optional<TDesignerPageView::BandGeometry> TDesignerPageView::bandAt(QPoint pixel) const
{
    const double y = (pixel.y() - Pad) / scale();
    // The strip belongs to its band, and the end is exclusive, so neighbouring bands never both
    // match. The x position plays no part.
    for (const BandGeometry& b : bands())
        if (y >= b.stripTop && y < b.top + b.band->height)
            return b;
    return std::nullopt;
}

ReportObject* TDesignerPageView::objectAt(QPoint pixel) const
{
    const QPoint u(int(std::lround((pixel.x() - Pad) / scale())), int(std::lround((pixel.y() - Pad) / scale())));
    // the topmost: the last drawn
    ReportObject* hit = nullptr;
    for (const BandGeometry& b : bands())
        for (const auto& c : b.band->children())
            if (grabArea(objectUnits(*c).normalized()).contains(u))
                hit = c.get();
    return hit;
}

QList<QRect> TDesignerPageView::handleRects(const QRect& r)
{
    const int h = kHandle / 2;
    // Clockwise from the top left. mouseMoveEvent relies on this numbering for the cursor shapes
    // and for which edges a handle moves.
    const QList<QPoint> at{r.topLeft(),     {r.center().x(), r.top()},    r.topRight(),
                           {r.right(), r.center().y()}, r.bottomRight(), {r.center().x(), r.bottom()},
                           r.bottomLeft(),  {r.left(), r.center().y()}};
    QList<QRect> out;
    for (const QPoint& p : at)
        out << QRect(p.x() - h, p.y() - h, kHandle, kHandle);
    return out;
}

int TDesignerPageView::handleAt(QPoint pixel) const
{
    const QList<ReportObject*> sel = m_form.selectedObjects();
    if (sel.size() != 1 || sel.first()->isBand())
        return -1;
    const QList<QRect> hs = handleRects(pixelRect(*sel.first()));
    // Two pixels of tolerance make each 7-pixel handle an 11-pixel target; where targets overlap
    // on a small object, the lower index wins.
    for (int i = 0; i < hs.size(); ++i)
        if (hs[i].adjusted(-2, -2, 2, 2).contains(pixel))
            return i;
    return -1;
}

// Rounds to the nearest millimetre, halves away from zero: 149 gives 100, 150 gives 200, -150
// gives -200.
RUnit TDesignerPageView::snap(double units) { return RUnit(std::lround(units / Grid)) * Grid; }

void TDesignerPageView::paintEvent(QPaintEvent*)
{
    const ReportObject* pg = page();
    if (!pg)
        return;
    QPainter p(this);
    const QRect paper(toPixel(0, 0), toPixel(pg->pageWidth(), designHeight()));
    p.fillRect(paper, Qt::white);
    p.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 1, Qt::DotLine));
    p.drawRect(QRect(toPixel(pg->marginLeft, pg->marginTop),
                     toPixel(pg->pageWidth() - pg->marginRight, pg->pageHeight() - pg->marginBottom)));

    // the objects as they print, with their texts as written
    ReportLayoutResult r;
    // In document order, because the imageIndex of a picture object is a position in this list.
    for (const ReportPicture& pic : m_form.report().document().pictures)
        r.images.push_back(pic.image());
    PlacedPage placed;
    placed.width = pg->pageWidth();
    placed.height = designHeight();
    QList<QPair<QRect, QString>> labels;
    QList<QRect> outlines;
    const RUnit width = pg->pageWidth() - pg->marginLeft - pg->marginRight;
    QFont small = font();
    small.setPixelSize(10);
    for (const BandGeometry& b : bands()) {
        const QRect strip(toPixel(pg->marginLeft, b.stripTop), toPixel(pg->marginLeft + width, b.top));
        const bool selected = m_form.selection().contains(b.band->name, Qt::CaseInsensitive);
        p.fillRect(strip, selected ? QColor(0xb8, 0xd0, 0xf0) : QColor(0xe4, 0xe4, 0xe4));
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setFont(small);
        p.drawText(strip.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, bandCaption(*b.band));
        p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1, Qt::DashLine));
        p.drawRect(QRect(toPixel(pg->marginLeft, b.top), toPixel(pg->marginLeft + width, b.top + b.band->height)));
        for (const auto& c : b.band->children()) {
            const ReportObject& o = *c;
            PlacedItem it;
            it.name = o.name;
            it.x = pg->marginLeft + o.left;
            it.y = b.top + o.top;
            it.w = o.width;
            it.h = o.height;
            it.lineWidth = o.lineWidth;
            it.lineColor = o.lineColor;
            switch (o.kind) {
            case RObjKind::Memo:
                it.kind = PlacedItem::Text;
                it.font = o.font;
                it.frameSides = o.frameSides;
                it.frameWidth = o.frameWidth;
                it.frameColor = o.frameColor;
                it.fill = o.fill;
                ReportLayouter::placeMemoText(o, o.text, m_form.report().measurer(), it);
                // The editor shows the designed height, whatever placing the text put there.
                it.h = o.height;
                // Without a frame the memo's edge would be invisible, so it gets a dotted outline
                // later.
                if (!o.frameSides)
                    outlines << pixelRect(o);
                break;
            case RObjKind::Picture:
                it.kind = PlacedItem::Picture;
                it.imageIndex = o.imageIndex;
                it.keepAspect = o.keepAspect;
                outlines << pixelRect(o);
                break;
            case RObjKind::Line: it.kind = PlacedItem::Line; break;
            case RObjKind::Shape:
                it.kind = PlacedItem::Shape;
                it.shape = o.shape;
                it.fill = o.fill;
                break;
            case RObjKind::CheckBox:
                it.kind = PlacedItem::CheckBox;
                it.checked = o.checked;
                break;
            case RObjKind::Subreport:
                it.kind = PlacedItem::Shape;
                labels << qMakePair(pixelRect(o), QStringLiteral("Unterbericht: ") + o.subPage);
                break;
            // continue skips the push_back after the switch and goes on with the next object, so
            // kinds not listed are not drawn.
            default: continue;
            }
            placed.items.push_back(std::move(it));
        }
    }
    p.save();
    // Drawn after all strips and before the outlines, so the selection marks stay on top. The Pad
    // offset matches toPixel.
    ReportRenderer::drawPage(p, r, placed, kDpi, QPointF(Pad, Pad));
    p.restore();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    for (const QRect& o : outlines)
        p.drawRect(o);
    p.setFont(small);
    p.setPen(QColor(0x40, 0x40, 0x40));
    for (const auto& l : labels)
        p.drawText(l.first.adjusted(3, 0, -3, 0), Qt::AlignCenter, l.second);

    const QList<ReportObject*> sel = m_form.selectedObjects();
    p.setPen(QPen(kSelection, 1));
    // The selection may hold objects of another page; only those whose band sits on this page are
    // marked.
    for (const ReportObject* o : sel)
        if (!o->isBand() && o->parent() && o->parent()->parent() == pg)
            p.drawRect(pixelRect(*o).adjusted(-1, -1, 1, 1));
    if (sel.size() == 1 && !sel.first()->isBand()
        && sel.first()->parent() && sel.first()->parent()->parent() == pg) {
        p.setBrush(kSelection);
        for (const QRect& h : handleRects(pixelRect(*sel.first())))
            p.drawRect(h);
    }
}

void TDesignerPageView::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint at = e->position().toPoint();
    m_pressAt = at;
    m_drag = None;
    if (m_form.tool() != TfrxDesignerForm::SelectTool) {
        const auto b = bandAt(at);
        // A press on the label strip or outside the bands adds nothing and leaves the tool active.
        if (!b || (at.y() - Pad) / scale() < b->top)
            return;
        const RUnit x = snap((at.x() - Pad) / scale() - page()->marginLeft);
        const RUnit y = snap((at.y() - Pad) / scale() - b->top);
        m_form.addAt(*b->band, x, y);
        return;
    }
    // Handles come before objects, since they stick out of their object and may lie over a
    // neighbour.
    if (const int h = handleAt(at); h >= 0) {
        m_drag = Resize;
        m_handle = h;
    } else if (ReportObject* o = objectAt(at)) {
        QStringList sel = m_form.selection();
        const bool shift = e->modifiers() & Qt::ShiftModifier;
        if (shift) {
            if (sel.contains(o->name, Qt::CaseInsensitive))
                sel.removeAll(o->name);
            else
                sel << o->name;
        } else if (!sel.contains(o->name, Qt::CaseInsensitive)) {
            // Only an object outside the selection replaces it; pressing one inside keeps the
            // group, so several can be dragged together.
            sel = QStringList{o->name};
        }
        m_form.setSelection(sel);
        // Shift only toggles the object and does not start a drag.
        m_drag = shift ? None : Move;
    } else if (const auto b = bandAt(at)) {
        m_form.setSelection({b->band->name});
        return;
    } else {
        m_form.setSelection({});
        return;
    }
    if (m_drag == None)
        return;
    m_start.clear();
    for (const ReportObject* o : m_form.selectedObjects())
        if (!o->isBand())
            m_start.insert(o->name, QRect(o->left, o->top, o->width, o->height));
    // The snapshot must be taken before mouseMoveEvent changes anything, and endEdit on release is
    // its counterpart.
    m_form.beginEdit();
}

void TDesignerPageView::mouseMoveEvent(QMouseEvent* e)
{
    if (m_drag == None) {
        const int h = handleAt(e->position().toPoint());
        static const Qt::CursorShape shapes[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                  Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                  Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        setCursor(h >= 0 ? shapes[h] : Qt::ArrowCursor);
        return;
    }
    const QPoint d = e->position().toPoint() - m_pressAt;
    // The distance is snapped, not the position, and is added to the rectangle at the press, so
    // rounding does not pile up. A drag of 38 pixels is about 1005 units, snapped to 1000: an
    // object at 1230 moves to 2230 and keeps its offset from the grid.
    const RUnit dx = snap(d.x() / scale()), dy = snap(d.y() / scale());
    for (ReportObject* o : m_form.selectedObjects()) {
        if (!m_start.contains(o->name))
            continue;
        QRect r = m_start.value(o->name);
        if (m_drag == Move) {
            o->left = r.left() + dx;
            o->top = r.top() + dy;
            continue;
        }
        // handles: 0 TL, 1 T, 2 TR, 3 R, 4 BR, 5 B, 6 BL, 7 L
        int l = r.left(), t = r.top(), w = r.width(), h = r.height();
        // The left edge moves and the width makes up for it, so the right edge stays put while the
        // size is above the minimum; the top handles do the same with the height.
        if (m_handle == 0 || m_handle == 6 || m_handle == 7) {
            l += dx;
            w -= dx;
        }
        if (m_handle == 2 || m_handle == 3 || m_handle == 4)
            w += dx;
        if (m_handle == 0 || m_handle == 1 || m_handle == 2) {
            t += dy;
            h -= dy;
        }
        if (m_handle == 4 || m_handle == 5 || m_handle == 6)
            h += dy;
        // a line keeps its direction through zero; other objects stay at least 1 mm
        if (o->kind != RObjKind::Line) {
            w = std::max(w, int(Grid));
            h = std::max(h, int(Grid));
        }
        o->left = l;
        o->top = t;
        o->width = w;
        o->height = h;
    }
    update();
}

void TDesignerPageView::mouseReleaseEvent(QMouseEvent*)
{
    if (m_drag == None)
        return;
    const Drag d = m_drag;
    m_drag = None;
    // A press without movement leaves the template unchanged, and endEdit then records no undo
    // step.
    m_form.endEdit(d == Move ? QStringLiteral("Verschieben") : QStringLiteral("Größe ändern"));
}

void TDesignerPageView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (ReportObject* o = objectAt(e->position().toPoint()); o && o->kind == RObjKind::Memo) {
        // editText needs exactly one selected memo, so a larger selection is narrowed first.
        m_form.setSelection({o->name});
        m_form.editText();
    }
}

void TDesignerPageView::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left: m_form.moveSelection(-Grid, 0); break;
    case Qt::Key_Right: m_form.moveSelection(Grid, 0); break;
    case Qt::Key_Up: m_form.moveSelection(0, -Grid); break;
    case Qt::Key_Down: m_form.moveSelection(0, Grid); break;
    case Qt::Key_Delete: m_form.deleteSelection(); break;
    // Passes other keys on, so that Escape still reaches the dialog.
    default: QWidget::keyPressEvent(e); return;
    }
}

} // namespace orvik
