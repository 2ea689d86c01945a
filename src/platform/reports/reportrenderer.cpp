/*
 * Paints finished layouts with QPainter into a PDF, into images or onto a paged print device. All
 * these outputs go through drawPage, which scales units of 0.01 mm to device pixels; they differ
 * in how they prepare the device and start new pages. Items are drawn in stored order, so later
 * ones cover earlier ones. Nothing is wrapped or broken here, as text lines arrive with their
 * positions.
 */
#include "reportrenderer.h"

#include "platform/util/exception.h"
#include "platform/util/privatefile.h"

#include "platform/reports/textmeasurer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>

#include <cmath>

namespace orvik {

namespace {

constexpr int kPdfDpi = 1200;

// Dividing by 100 gives millimetres, 21000 becoming 210. ExactMatch keeps a size close to a
// standard one from being replaced by it.
QPageSize pageSizeOf(const PlacedPage& pg)
{
    return QPageSize(QSizeF(pg.width / 100.0, pg.height / 100.0), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

QPageLayout layoutOf(const PlacedPage& pg)
{
    // the page size is given as it prints; orientation stays portrait
    return QPageLayout(pageSizeOf(pg), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void drawText(QPainter& p, const PlacedItem& it, double s, QPointF o)
{
    QFont f = TextMeasurer::qfont(it.font);
    p.setFont(f);
    p.setPen(it.font.color);
    const QRectF clip(o.x() + it.x * s, o.y() + it.y * s, it.w * s, it.h * s);
    p.save();
    // One pixel of slack on each side keeps smoothed glyph edges at the border from being cut off.
    p.setClipRect(clip.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    for (const PlacedLine& l : it.lines) {
        const QPointF at(o.x() + (it.x + l.x) * s, o.y() + (it.y + l.baseline) * s);
        if (!l.justify) {
            p.drawText(at, l.text);
            continue;
        }
        // Splitting drops the spaces, and the gaps then share what the words leave of the line's
        // width. With 100 pixels and three words of 70 together, each gap is (100 - 70) / 2 = 15.
        const QStringList words = l.text.split(u' ', Qt::SkipEmptyParts);
        // Measured for the painter's device, so the advances are in the same pixels as x.
        const QFontMetricsF fm(f, p.device());
        qreal total = 0;
        for (const QString& w : words)
            total += fm.horizontalAdvance(w);
        // A single word has no gap to stretch and stays at the left; the test also avoids dividing
        // by zero.
        const qreal gap = words.size() > 1 ? (l.width * s - total) / (words.size() - 1) : 0;
        qreal x = at.x();
        for (const QString& w : words) {
            p.drawText(QPointF(x, at.y()), w);
            x += fm.horizontalAdvance(w) + gap;
        }
    }
    p.restore();
}

} // namespace

void ReportRenderer::drawPage(QPainter& p, const ReportLayoutResult& r, const PlacedPage& page, double dpi,
                              QPointF o)
{
    // An inch has 2540 units, so at 1200 dpi a page 21000 wide spans about 9921 pixels.
    const double s = dpi / 2540.0; // pixels per unit
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    auto rect = [&](const PlacedItem& it) { return QRectF(o.x() + it.x * s, o.y() + it.y * s, it.w * s, it.h * s); };
    auto pen = [&](QColor c, RUnit w) {
        QPen pn(c);
        // The lower limit keeps thin lines visible: a width of 10 at 96 dpi would be 0.38 pixels
        // and is drawn with 0.5.
        pn.setWidthF(std::max(0.5, w * s));
        pn.setCapStyle(Qt::FlatCap);
        return pn;
    };
    for (const PlacedItem& it : page.items) {
        const QRectF rc = rect(it);
        switch (it.kind) {
        case PlacedItem::Text:
            // The fill goes down before the text and the frame after it, so neither is covered by
            // the fill.
            if (it.fill.isValid())
                p.fillRect(rc, it.fill);
            drawText(p, it, s, o);
            if (it.frameSides) {
                p.setPen(pen(it.frameColor, it.frameWidth));
                if (it.frameSides & rfLeft)
                    p.drawLine(rc.topLeft(), rc.bottomLeft());
                if (it.frameSides & rfTop)
                    p.drawLine(rc.topLeft(), rc.topRight());
                if (it.frameSides & rfRight)
                    p.drawLine(rc.topRight(), rc.bottomRight());
                if (it.frameSides & rfBottom)
                    p.drawLine(rc.bottomLeft(), rc.bottomRight());
            }
            break;
        case PlacedItem::Line:
            p.setPen(pen(it.lineColor, it.lineWidth));
            // Width and height are the line's extent from its start: height 0 gives a horizontal
            // line, width 0 a vertical one.
            p.drawLine(rc.topLeft(), rc.topLeft() + QPointF(rc.width(), rc.height()));
            break;
        case PlacedItem::Shape:
            p.setPen(pen(it.lineColor, it.lineWidth));
            p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            switch (it.shape) {
            case RShapeKind::Rectangle: p.drawRect(rc); break;
            case RShapeKind::RoundRect: p.drawRoundedRect(rc, 200 * s, 200 * s); break;
            case RShapeKind::Ellipse: p.drawEllipse(rc); break;
            case RShapeKind::Triangle: {
                const QPointF pts[3] = {QPointF(rc.center().x(), rc.top()), rc.bottomRight(), rc.bottomLeft()};
                p.drawPolygon(pts, 3);
                break;
            }
            }
            // drawRect fills with the current brush, so a shape's fill left set would also colour
            // a check box drawn later.
            p.setBrush(Qt::NoBrush);
            break;
        case PlacedItem::Picture: {
            // A picture with no image or an index out of range is skipped, and the rest of the
            // page is still drawn.
            if (it.imageIndex < 0 || size_t(it.imageIndex) >= r.images.size())
                break;
            const QImage& img = r.images[size_t(it.imageIndex)];
            if (img.isNull())
                break;
            QRectF target = rc;
            if (it.keepAspect && img.width() > 0 && img.height() > 0) {
                // The image takes the largest size that fits and sits at the top left, not
                // centred: 400x200 in a 100x100 box covers the upper 100x50.
                const QSizeF sz = QSizeF(img.size()).scaled(rc.size(), Qt::KeepAspectRatio);
                target = QRectF(rc.topLeft(), sz);
            }
            p.drawImage(target, img);
            break;
        }
        case PlacedItem::CheckBox:
            p.setPen(pen(it.lineColor, it.lineWidth));
            p.drawRect(rc);
            if (it.checked) {
                p.drawLine(rc.topLeft(), rc.bottomRight());
                p.drawLine(rc.topRight(), rc.bottomLeft());
            }
            break;
        }
    }
}

// The PDF is built in memory first, so the file at path is not touched when painting fails.
bool ReportRenderer::toPdfFile(const ReportLayoutResult& r, const QString& path, const QString& title, QString* error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!toPdf(r, &buffer, title, error))
        return false;
    try {
        PrivateFile::save(path, buffer.data());
    } catch (const Exception& e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

bool ReportRenderer::toPdf(const ReportLayoutResult& r, QIODevice* out, const QString& title, QString* error)
{
    QPdfWriter w(out);
    w.setResolution(kPdfDpi);
    w.setTitle(title);
    w.setCreator(QStringLiteral("Orvik"));
    w.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    // begin opens the first page, so its size must be set before that. Later sizes are set before
    // newPage for the same reason.
    if (!r.pages.empty())
        w.setPageLayout(layoutOf(r.pages.front()));
    QPainter p;
    if (!p.begin(&w)) {
        if (error)
            *error = QStringLiteral("Die PDF-Datei kann nicht geschrieben werden.");
        return false;
    }
    for (size_t i = 0; i < r.pages.size(); ++i) {
        if (i > 0) {
            w.setPageLayout(layoutOf(r.pages[i]));
            w.newPage();
        }
        drawPage(p, r, r.pages[i], kPdfDpi);
    }
    p.end();
    return true;
}

QList<QImage> ReportRenderer::toImages(const ReportLayoutResult& r, int dpi)
{
    QList<QImage> out;
    const double s = dpi / 2540.0;
    // An inch is 0.0254 m, so 96 dpi gives 3780 dots per metre. This is set before painting starts
    // because fonts sized in points are scaled by the image's resolution.
    const int dpm = int(std::lround(dpi / 0.0254));
    for (const PlacedPage& pg : r.pages) {
        QImage img(int(std::lround(pg.width * s)), int(std::lround(pg.height * s)), QImage::Format_RGB32);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        // A new QImage has undefined pixels, so the background must be filled.
        img.fill(Qt::white);
        QPainter p(&img);
        drawPage(p, r, pg, dpi);
        p.end();
        out << img;
    }
    return out;
}

// Counts the sheets that cover a page at full size, rounding up in each direction. A 29700x42000
// page on 21000x29700 paper needs 2 columns and 2 rows, so 4 sheets; a page 21050 wide still fits
// one column. Paper sizes below 1 are raised to 1 to avoid dividing by zero, and columns may be
// null.
int ReportRenderer::sheetsFor(RUnit pageW, RUnit pageH, RUnit paperW, RUnit paperH, int* columns)
{
    // half a millimetre more than the paper still fits
    constexpr RUnit tolerance = 50;
    const RUnit w = std::max<RUnit>(1, paperW), h = std::max<RUnit>(1, paperH);
    const int cols = std::max(1, int((pageW - tolerance + w - 1) / w));
    const int rows = std::max(1, int((pageH - tolerance + h - 1) / h));
    if (columns)
        *columns = cols;
    return cols * rows;
}

// Without split each page gets one sheet, still at full size, so what reaches beyond the paper is
// not printed.
void ReportRenderer::print(const ReportLayoutResult& r, QPagedPaintDevice& device, bool split)
{
    QPainter p;
    if (!p.begin(&device))
        return;
    const double dpi = device.logicalDpiX();
    const double s = dpi / 2540.0;
    bool first = true;
    for (const PlacedPage& pg : r.pages) {
        const QRectF paper = device.pageLayout().fullRect(QPageLayout::Millimeter);
        const RUnit paperW = RUnit(std::lround(paper.width() * 100.0));
        const RUnit paperH = RUnit(std::lround(paper.height() * 100.0));
        int cols = 1;
        const int sheets = split ? sheetsFor(pg.width, pg.height, paperW, paperH, &cols) : 1;
        for (int k = 0; k < sheets; ++k) {
            // begin has already opened the first sheet; calling newPage for it as well would put
            // out a blank one.
            if (!first)
                device.newPage();
            first = false;
            // Sheets run left to right, then down. With 2 columns, k = 3 is column 1, row 1, so
            // the page is shifted left by one paper width and up by one paper height.
            const QPointF origin(-(k % cols) * paperW * s, -(k / cols) * paperH * s);
            // painting is relative to the printable area
            const QRectF printable = device.pageLayout().paintRectPixels(int(dpi));
            // Taking off the printable area's corner measures the page from the paper's edge, not
            // from the margin.
            drawPage(p, r, pg, dpi, origin - printable.topLeft());
        }
    }
    p.end();
}

} // namespace orvik
