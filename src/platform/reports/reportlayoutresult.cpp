/*
 * Turns a laid-out report into plain text, so that two layouts can be compared as strings. Pages
 * are numbered from 1, and items keep their stored order, which is also the order they are painted
 * in. Colours, line widths and keepAspect are not written, so a change in those alone leaves the
 * text the same.
 */
#include "reportlayoutresult.h"

#include <QTextStream>

namespace orvik {

namespace {

const char* kindName(PlacedItem::Kind k)
{
    switch (k) {
    case PlacedItem::Text: return "text";
    case PlacedItem::Line: return "line";
    case PlacedItem::Shape: return "shape";
    case PlacedItem::Picture: return "picture";
    case PlacedItem::CheckBox: return "checkbox";
    }
    return "?";
}

QString quote(QString s)
{
    // Backslashes are doubled first; in the other order, the backslash just added before a quote
    // would be doubled too.
    s.replace(u'\\', QLatin1String("\\\\"));
    s.replace(u'"', QLatin1String("\\\""));
    return u'"' + s + u'"';
}

} // namespace

QString ReportLayoutResult::dump() const
{
    QString out;
    QTextStream ts(&out);
    for (size_t p = 0; p < pages.size(); ++p) {
        const PlacedPage& pg = pages[p];
        ts << "page " << (p + 1) << ' ' << pg.width << 'x' << pg.height << '\n';
        for (const PlacedItem& it : pg.items) {
            ts << "  " << kindName(it.kind) << ' ' << it.name << ' ' << it.x << ',' << it.y << ' ' << it.w << 'x'
               << it.h;
            if (it.kind == PlacedItem::Text) {
                ts << " font " << quote(it.font.name) << ' ' << it.font.size << (it.font.bold ? " bold" : "")
                   << (it.font.italic ? " italic" : "") << (it.font.underline ? " underline" : "");
                if (it.frameSides)
                    ts << " frame " << it.frameSides << '/' << it.frameWidth;
                ts << '\n';
                for (const PlacedLine& l : it.lines)
                    ts << "    " << l.x << ',' << l.baseline << ' ' << l.width << (l.justify ? " j " : " ")
                       << quote(l.text) << '\n';
                // A text item has already ended its own line and listed its text lines below it,
                // so it must not reach the shared line end.
                continue;
            }
            if (it.kind == PlacedItem::Picture)
                ts << " image " << it.imageIndex;
            if (it.kind == PlacedItem::CheckBox)
                ts << (it.checked ? " checked" : " unchecked");
            if (it.kind == PlacedItem::Shape)
                ts << " shape " << int(it.shape);
            ts << '\n';
        }
    }
    return out;
}

} // namespace orvik
