/*
 * Draws small pictures as vector shapes instead of loading image files. A hash maps each resource
 * name to a draw function; ResourcePicture() looks the name up, picks the pixel size and hands the
 * function to paint(). The draw functions share the helpers for pens, pages, arrows and folders
 * and work in the same 32 x 32 coordinates, whatever size comes out. Nothing is cached but the
 * table itself, so each call paints a new pixmap.
 */
#include "platform/ui/resourcepictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace orvik {

namespace {

using Draw = std::function<void(QPainter&)>;

// Every picture is drawn on a 32 x 32 grid and scaled to its size.
QPixmap paint(int size, const Draw& draw)
{
    QPixmap pm(size, size);
    // A new pixmap has undefined content, so it is cleared before the shapes go on; what they
    // leave free stays transparent.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Size 16 gives the factor 0.5, so a line of width 3 comes out 1.5 pixels wide.
    p.scale(size / 32.0, size / 32.0);
    draw(p);
    return pm;
}

QPen pen(const QColor& c, qreal width)
{
    // Round caps reach half the pen width beyond the end points, so shapes near the edge of the
    // grid need that much room.
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws a sheet from (7, 3) to (25, 29) with its upper right corner folded. It leaves its own pen
// and a white brush in the painter, so callers set theirs afterwards.
void page(QPainter& p)
{
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(19, 3);
    path.lineTo(25, 9);
    path.lineTo(25, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    p.setPen(pen(QColor(0x55, 0x5f, 0x6b), 1.6));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.drawLine(QPointF(19, 3), QPointF(19, 9));
    p.drawLine(QPointF(19, 9), QPointF(25, 9));
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c)
{
    p.setPen(pen(c, 3));
    p.drawLine(from, to);
    // d is the direction with length 1 and n stands at a right angle to it. Both points must
    // differ, or the length to divide by is 0.
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    // Each barb goes 5 units back and 4 to the side: an arrow from (13, 19) to (30, 19) has d =
    // (1, 0) and n = (0, 1), so its barbs end at (25, 23) and (25, 15).
    p.drawLine(to, to - d * 5 + n * 4);
    p.drawLine(to, to - d * 5 - n * 4);
}

void folder(QPainter& p, bool open)
{
    p.setPen(pen(QColor(0xa0, 0x78, 0x10), 1.5));
    p.setBrush(QColor(0xf2, 0xc2, 0x3c));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(15, 11);
    back.lineTo(27, 11);
    back.lineTo(27, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.drawPath(back);
    // The slanted front is painted over the back, so it has to come second.
    if (open) {
        p.setBrush(QColor(0xfa, 0xd8, 0x6a));
        QPolygonF front({QPointF(7, 15), QPointF(30, 15), QPointF(26, 26), QPointF(3, 26)});
        p.drawPolygon(front);
    }
}

const QHash<QString, Draw>& drawings()
{
    // Built at the first call and kept until the program ends; the reference handed out therefore
    // stays valid.
    static const QHash<QString, Draw> d = {
        {QStringLiteral("PNGCHECK"),
         [](QPainter& p) {
             p.setPen(pen(QColor(0x1e, 0x9e, 0x3c), 5));
             p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(12, 24), QPointF(27, 8)}));
         }},
        {QStringLiteral("PNGVOTEYEA"),
         [](QPainter& p) {
             p.setPen(pen(QColor(0x1e, 0x6e, 0xb4), 1.6));
             p.setBrush(QColor(0x7c, 0xb4, 0xe8));
             p.drawRoundedRect(QRectF(3, 14, 6, 15), 1.5, 1.5);
             QPainterPath hand;
             hand.moveTo(11, 15);
             hand.lineTo(16, 4);
             hand.cubicTo(20, 4, 20, 8, 19, 12);
             hand.lineTo(27, 12);
             hand.cubicTo(30, 12, 30, 16, 28, 17);
             hand.lineTo(26, 28);
             hand.lineTo(11, 28);
             hand.closeSubpath();
             p.drawPath(hand);
         }},
        {QStringLiteral("PNGTIMES"),
         [](QPainter& p) {
             p.setPen(pen(QColor(0xd0, 0x2a, 0x2a), 5));
             p.drawLine(QPointF(7, 7), QPointF(25, 25));
             p.drawLine(QPointF(25, 7), QPointF(7, 25));
         }},
        {QStringLiteral("PNGBAN"),
         [](QPainter& p) {
             p.setPen(pen(QColor(0xd0, 0x2a, 0x2a), 4));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(4, 4, 24, 24));
             p.drawLine(QPointF(8.5, 8.5), QPointF(23.5, 23.5));
         }},
        {QStringLiteral("PNGCIRCLENOTCH"),
         [](QPainter& p) {
             p.setPen(pen(QColor(0x60, 0x60, 0x60), 4));
             // Qt counts arc angles in sixteenths of a degree, counterclockwise from three
             // o'clock. The arc runs from 120 over 300 degrees and leaves a gap of 60 degrees at
             // the top.
             p.drawArc(QRectF(5, 5, 22, 22), 120 * 16, 300 * 16);
         }},
        {QStringLiteral("PNGDOORCLOSED"),
         [](QPainter& p) {
             p.setPen(pen(QColor(0x5a, 0x3a, 0x1a), 1.6));
             p.setBrush(QColor(0xa8, 0x6e, 0x3a));
             p.drawRect(QRectF(8, 3, 16, 26));
             p.drawLine(QPointF(3, 29), QPointF(29, 29));
             p.setBrush(QColor(0xf2, 0xc2, 0x3c));
             p.drawEllipse(QPointF(20, 17), 1.6, 1.6);
         }},
        {QStringLiteral("PNGQUESTION"),
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0x1e, 0x6e, 0xb4));
             p.drawEllipse(QRectF(3, 3, 26, 26));
             p.setPen(pen(Qt::white, 3.2));
             QPainterPath q;
             q.moveTo(11.5, 12);
             q.cubicTo(11.5, 6, 20.5, 6, 20.5, 12);
             q.cubicTo(20.5, 16, 16, 16, 16, 19.5);
             // Without this the open curve of the question mark would be filled with the blue of
             // the disc.
             p.setBrush(Qt::NoBrush);
             p.drawPath(q);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(16, 24), 2, 2);
         }},
        {QStringLiteral("PNGLOCKOPEN"),
         [](QPainter& p) {
             p.setPen(pen(QColor(0x70, 0x70, 0x70), 3));
             p.setBrush(Qt::NoBrush);
             // The half circle ends at y = 10; the line after it lengthens the right leg to 14.
             // That leg stands at x = 28, outside the body, which ends at 22.
             p.drawArc(QRectF(16, 3, 12, 14), 0, 180 * 16);
             p.drawLine(QPointF(28, 10), QPointF(28, 14));
             p.setPen(pen(QColor(0xa0, 0x78, 0x10), 1.5));
             p.setBrush(QColor(0xf2, 0xc2, 0x3c));
             p.drawRoundedRect(QRectF(3, 14, 19, 15), 2, 2);
         }},
        {QStringLiteral("PNGFILEEXPORT"),
         [](QPainter& p) {
             page(p);
             // Drawn after the page so that it lies on top; it starts inside the sheet and ends
             // beyond the right edge at x = 25.
             arrow(p, QPointF(13, 19), QPointF(30, 19), QColor(0x1e, 0x9e, 0x3c));
         }},
        {QStringLiteral("PNGFILEIMPORT"),
         [](QPainter& p) {
             page(p);
             // Comes from outside, left of the edge at x = 7, and ends inside the sheet.
             arrow(p, QPointF(1, 19), QPointF(18, 19), QColor(0x1e, 0x6e, 0xb4));
         }},
        {QStringLiteral("PNGFILEINVOICE"),
         [](QPainter& p) {
             page(p);
             p.setPen(pen(QColor(0x55, 0x5f, 0x6b), 1.6));
             for (int y : {14, 18, 22, 26})
                 p.drawLine(QPointF(11, y), QPointF(21, y));
         }},
        {QStringLiteral("PNGFOLDEROPEN"), [](QPainter& p) { folder(p, true); }},
        {QStringLiteral("BMP_OPEN_16"), [](QPainter& p) { folder(p, true); }},
        {QStringLiteral("PNGSYNC"),
         [](QPainter& p) {
             const QColor c(0x1e, 0x6e, 0xb4);
             p.setPen(pen(c, 3));
             p.setBrush(Qt::NoBrush);
             // Two arcs of 140 degrees, from 20 to 160 and from 200 to 340, leave gaps at the
             // right and the left, where the arrow heads go.
             p.drawArc(QRectF(5, 5, 22, 22), 20 * 16, 140 * 16);
             p.drawArc(QRectF(5, 5, 22, 22), 200 * 16, 140 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawPolygon(QPolygonF({QPointF(27, 4), QPointF(28, 14), QPointF(19, 11)}));
             p.drawPolygon(QPolygonF({QPointF(5, 28), QPointF(4, 18), QPointF(13, 21)}));
         }},
        {QStringLiteral("BMP_SAVE_16"),
         [](QPainter& p) {
             p.setPen(pen(QColor(0x24, 0x3c, 0x64), 1.6));
             p.setBrush(QColor(0x3c, 0x64, 0xa8));
             p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(9, 4, 14, 9));
             p.setBrush(QColor(0xd8, 0xdc, 0xe4));
             p.drawRect(QRectF(8, 18, 16, 10));
         }},
        {QStringLiteral("WARNUNG"),
         [](QPainter& p) {
             p.setPen(pen(QColor(0xa0, 0x60, 0x00), 1.6));
             p.setBrush(QColor(0xf8, 0xc0, 0x20));
             p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(30, 28), QPointF(2, 28)}));
             p.setPen(pen(Qt::black, 3));
             p.drawLine(QPointF(16, 11), QPointF(16, 19));
             // A point takes the shape of the round pen, here a dot 3 units across.
             p.drawPoint(QPointF(16, 24));
         }},
        {QStringLiteral("PROGRAMM"),
         [](QPainter& p) {
             // a mortarboard over a book: the school
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0x1a, 0x2a, 0x6c));
             p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
             p.setBrush(Qt::white);
             // The board is painted before the cap's base and the tassel, which overlap it.
             p.drawPolygon(QPolygonF({QPointF(16, 6), QPointF(29, 12), QPointF(16, 18), QPointF(3, 12)}));
             p.drawRect(QRectF(9, 15, 14, 5));
             p.setBrush(QColor(0xf2, 0xc2, 0x3c));
             p.drawRect(QRectF(26, 12, 1.6, 9));
             p.setPen(pen(Qt::white, 1.6));
             p.drawLine(QPointF(6, 24), QPointF(16, 27));
             p.drawLine(QPointF(16, 27), QPointF(26, 24));
         }},
    };
    return d;
}

} // namespace

QPixmap ResourcePicture(const QString& resName)
{
    const auto it = drawings().constFind(resName);
    if (it == drawings().constEnd())
        return {};
    // The ending of the name decides the size: BMP_SAVE_16 gives 16 x 16 pixels, PNGCHECK gives 32
    // x 32.
    const int size = resName.endsWith(QStringLiteral("_16")) ? 16 : 32;
    return paint(size, *it);
}

} // namespace orvik
