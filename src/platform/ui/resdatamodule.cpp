/*
 * Builds the icon lists once, in the constructor, from two sources: pictures fetched by resource
 * name and simple signs painted here on a 16 x 16 grid. The local helpers return finished icons,
 * so nothing is drawn again when a list is read. The constructor also publishes the object through
 * the global pointer, and the destructor withdraws it.
 */
#include "platform/ui/resdatamodule.h"

#include "platform/ui/resourcepictures.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace orvik {

TResDataModule* ResDataModule = nullptr;

namespace {

QIcon drawn(int size, const std::function<void(QPainter&)>& draw)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The draw functions work in 16 x 16 units whatever the pixel size; with size 16 the factor is
    // 1.
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    return QIcon(pm);
}

QIcon picture(const char* name) { return QIcon(ResourcePicture(QString::fromLatin1(name))); }

QIcon triangle(bool right, bool bar)
{
    return drawn(16, [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x40, 0x60));
        if (right)
            p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(12, 8), QPointF(5, 13)}));
        else
            p.drawPolygon(QPolygonF({QPointF(11, 3), QPointF(4, 8), QPointF(11, 13)}));
        // The bar touches the tip of the triangle: x 12 to 14 when it points right, 2 to 4 when it
        // points left.
        if (bar)
            p.drawRect(QRectF(right ? 12 : 2, 3, 2, 10));
    });
}

QIcon sign(const QColor& colour, const QString& text)
{
    return drawn(16, [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        // Without a text the sign stays a plain coloured disc.
        if (!text.isEmpty()) {
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(11);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, text);
        }
    });
}

} // namespace

TResDataModule::TResDataModule(QObject* owner) : QObject(owner)
{
    // An icon is found by its position, from 0 for PNGCHECK to 9 for PNGLOCKOPEN, so a new one
    // belongs at the end.
    ilCommon = {picture("PNGCHECK"), picture("PNGTIMES"), picture("WARNUNG"), picture("PNGQUESTION"),
                picture("PNGFOLDEROPEN"), picture("BMP_SAVE_16"), picture("PNGFILEEXPORT"), picture("PNGFILEIMPORT"),
                picture("PNGSYNC"), picture("PNGLOCKOPEN")};
    // first, prior, next, last, insert, delete, edit, post, cancel, refresh
    liGridButtons = {triangle(false, true), triangle(false, false), triangle(true, false), triangle(true, true),
                     sign(QColor(0x1e, 0x9e, 0x3c), QStringLiteral("+")), sign(QColor(0xd0, 0x2a, 0x2a), QStringLiteral("-")),
                     drawn(16, [](QPainter& p) {
                         p.setPen(QPen(QColor(0x30, 0x40, 0x60), 2));
                         p.drawLine(QPointF(3, 13), QPointF(13, 3));
                     }),
                     picture("PNGCHECK"), picture("PNGTIMES"), picture("PNGSYNC")};
    // not checked, passed, failed, note
    ilGridColumnsChecking = {sign(QColor(0xa0, 0xa0, 0xa0), QStringLiteral("?")), sign(QColor(0x1e, 0x9e, 0x3c), QString()),
                             sign(QColor(0xd0, 0x2a, 0x2a), QStringLiteral("!")),
                             sign(QColor(0xf0, 0xa0, 0x10), QStringLiteral("i"))};
    ImageList1 = {picture("PNGFOLDEROPEN"), picture("PNGFILEINVOICE")};
    // The picture is painted at 32 x 32 and then enlarged, hence the smooth scaling.
    ilLargeProgramIcons = {QIcon(ResourcePicture(QStringLiteral("PROGRAMM")).scaled(48, 48, Qt::KeepAspectRatio,
                                                                                     Qt::SmoothTransformation))};
    ResDataModule = this;
}

TResDataModule::~TResDataModule()
{
    // If a second instance has taken over the pointer, the end of the first one must not clear it.
    if (ResDataModule == this)
        ResDataModule = nullptr;
}

} // namespace orvik
