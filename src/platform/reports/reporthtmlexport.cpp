/*
 * Turns laid-out pages into one HTML text that needs no other files and hands it to the report
 * export's file writer. toHtml() walks the pages and their items in order, builds inline styles
 * from the small helpers above it and appends everything to one string, which becomes UTF-8 at the
 * end. Later items are written after earlier ones and so cover them where they overlap. Nothing is
 * kept between calls.
 */
#include "reporthtmlexport.h"

#include "platform/reports/reportexport.h"

#include <QBuffer>

namespace orvik {

namespace {

// Layout units are hundredths of a millimetre: 21000 becomes "210.00mm". QString::number writes a
// decimal point whatever the locale, as CSS requires.
QString mm(RUnit v) { return QString::number(v / 100.0, 'f', 2) + QStringLiteral("mm"); }

QString color(const QColor& c) { return c.name(QColor::HexRgb); }

QString frameCss(int sides, RUnit width, const QColor& c)
{
    QString css;
    // A width of 0 is raised to one unit (0.01mm), so a side that is switched on still gets a
    // border.
    const QString border = QStringLiteral("%1 solid %2;").arg(mm(std::max<RUnit>(width, 1)), color(c));
    if (sides & rfLeft)
        css += QStringLiteral("border-left:") + border;
    if (sides & rfTop)
        css += QStringLiteral("border-top:") + border;
    if (sides & rfRight)
        css += QStringLiteral("border-right:") + border;
    if (sides & rfBottom)
        css += QStringLiteral("border-bottom:") + border;
    return css;
}

QString box(const PlacedItem& it)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;").arg(mm(it.x), mm(it.y), mm(it.w), mm(it.h));
}

QString imageData(const QImage& img)
{
    // Must be declared before the buffer that writes into it, so that it outlives the buffer.
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

QByteArray ReportHtmlExport::toHtml(const ReportLayoutResult& r, const QString& title)
{
    QString h;
    // With border-box a frame is drawn inside the item's width and height; otherwise it would
    // enlarge the box given by the layout. "pre" keeps the browser from wrapping lines that are
    // already broken.
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>")
        + title.toHtmlEscaped() + QStringLiteral("</title>\n<style>\n"
        "body{background:#808080;margin:0;padding:8px}\n"
        ".page{position:relative;background:#fff;margin:0 auto 8px auto;overflow:hidden}\n"
        ".page div,.page img{position:absolute;box-sizing:border-box}\n"
        ".t{white-space:pre;overflow:hidden}\n.t span{position:absolute;white-space:pre}\n"
        "</style>\n</head>\n<body>\n");
    for (size_t p = 0; p < r.pages.size(); ++p) {
        const PlacedPage& pg = r.pages[p];
        h += QStringLiteral("<div class=\"page\" id=\"Seite%1\" style=\"width:%2;height:%3\">\n")
                 .arg(p + 1).arg(mm(pg.width), mm(pg.height));
        for (const PlacedItem& it : pg.items) {
            switch (it.kind) {
            case PlacedItem::Text: {
                QString css = box(it) + frameCss(it.frameSides, it.frameWidth, it.frameColor);
                // An invalid colour stands for no fill, which leaves whatever lies beneath
                // visible.
                if (it.fill.isValid())
                    css += QStringLiteral("background:%1;").arg(color(it.fill));
                QString font = QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;")
                                   .arg(it.font.name.toHtmlEscaped()).arg(it.font.size).arg(color(it.font.color));
                if (it.font.bold)
                    font += QStringLiteral("font-weight:bold;");
                if (it.font.italic)
                    font += QStringLiteral("font-style:italic;");
                if (it.font.underline)
                    font += QStringLiteral("text-decoration:underline;");
                h += QStringLiteral("<div class=\"t\" style=\"%1%2\">").arg(css, font);
                // Line positions count from the memo's own box, not from the page. The text is the
                // last argument put in, so a "%1" inside it is not taken for a placeholder.
                for (const PlacedLine& l : it.lines)
                    // the baseline is placed at its distance from the top, less the font's ascent (about 0.8 em)
                    h += QStringLiteral("<span style=\"left:%1;top:calc(%2 - %3pt)\">%4</span>")
                             .arg(mm(l.x), mm(l.baseline)).arg(it.font.size * 0.8).arg(l.text.toHtmlEscaped());
                h += QStringLiteral("</div>\n");
                break;
            }
            case PlacedItem::Line: {
                // Lines are written as filled boxes. A width of 0 marks a vertical line, whose
                // thickness then becomes the box width; otherwise the thickness replaces the
                // height.
                const bool vertical = it.w == 0;
                h += QStringLiteral("<div class=\"l\" style=\"left:%1;top:%2;width:%3;height:%4;background:%5\"></div>\n")
                         .arg(mm(it.x), mm(it.y), mm(vertical ? std::max<RUnit>(it.lineWidth, 1) : it.w),
                              mm(vertical ? it.h : std::max<RUnit>(it.lineWidth, 1)), color(it.lineColor));
                break;
            }
            case PlacedItem::Shape:
            case PlacedItem::CheckBox: {
                QString css = box(it) + QStringLiteral("border:%1 solid %2;").arg(mm(std::max<RUnit>(it.lineWidth, 1)), color(it.lineColor));
                if (it.kind == PlacedItem::Shape && it.shape == RShapeKind::Ellipse)
                    css += QStringLiteral("border-radius:50%;");
                if (it.kind == PlacedItem::Shape && it.shape == RShapeKind::RoundRect)
                    css += QStringLiteral("border-radius:2mm;");
                if (it.fill.isValid())
                    css += QStringLiteral("background:%1;").arg(color(it.fill));
                // A ticked check box shows a cross character; shapes and unticked boxes stay
                // empty.
                h += QStringLiteral("<div class=\"s\" style=\"%1\">%2</div>\n")
                         .arg(css, it.kind == PlacedItem::CheckBox && it.checked ? QStringLiteral("&#x2715;") : QString());
                break;
            }
            case PlacedItem::Picture:
                // An index outside the image list writes nothing. A picture placed several times
                // is encoded and embedded again at each place.
                if (it.imageIndex >= 0 && it.imageIndex < int(r.images.size()))
                    h += QStringLiteral("<img alt=\"\" style=\"%1%2\" src=\"%3\">\n")
                             .arg(box(it), it.keepAspect ? QStringLiteral("object-fit:contain;") : QStringLiteral("object-fit:fill;"),
                                  imageData(r.images[size_t(it.imageIndex)]));
                break;
            }
        }
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h.toUtf8();
}

bool ReportHtmlExport::write(const ReportLayoutResult& r, const QString& path, const QString& title, QString* error)
{
    return ReportExport::writeFile(path, toHtml(r, title), error);
}

} // namespace orvik
