/*
 * Small helpers shared by the card: the regulation valid for a pupil, the test for a repeater, the
 * signal colours and the drawn icons. They keep no state of their own.
 */
#include "ui/kartei/karteihilfen.h"

#include "domain/mapfieldsource.h"
#include "platform/dataset/dataset.h"

#include <QPainter>
#include <QPainterPath>

namespace orvik {

GeltendeVOGO KarteiVOGO(const Dataset& schueler)
{
    // With no current row the map stays empty, and whether the dataset is open is passed
    // separately, so the domain function can tell the cases apart. Its exceptions reach the
    // caller.
    QVariantMap m;
    if (!schueler.isEmpty()) {
        m.insert(QStringLiteral("SchuelerNr"), schueler.value(QStringLiteral("SchuelerNr")));
        m.insert(QStringLiteral("VOGO"), schueler.value(QStringLiteral("VOGO")));
    }
    return GeltendeVOGOVonSchueler(TMapFieldSource(m, schueler.isActive()));
}

bool KarteiWiederholer(const QVariant& eintrittsjahr, int jahrgang)
{
    if (eintrittsjahr.isNull() || eintrittsjahr.toString().isEmpty())
        return false;
    // Compares the last two digits only, so four-digit and two-digit years mix: 2021 against 21 is
    // no repeater, 2020 against 21 is one. A missing entry year has already counted as no
    // repeater.
    return eintrittsjahr.toInt() % 100 != jahrgang % 100;
}

QColor KarteiBlau() { return QColor(0, 0, 255); }
QColor KarteiOrange() { return QColor(255, 128, 0); }
QColor KarteiRot() { return QColor(255, 0, 0); }

// Draws the icon on a transparent square of g pixels. Names other than the warning and the desktop
// get a face, and an unknown name ends with a straight mouth.
QPixmap KarteiBild(const QString& name, int g)
{
    QPixmap bild(g, g);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    if (name == QLatin1String("warnung")) {
        p.setBrush(QColor(255, 210, 0));
        p.drawPolygon(QPolygonF({QPointF(g / 2.0, 2), QPointF(g - 2, g - 2), QPointF(2, g - 2)}));
        p.drawText(QRectF(0, g / 4.0, g, g * 0.7), Qt::AlignCenter, QStringLiteral("!"));
        return bild;
    }
    if (name == QLatin1String("desktop")) {
        p.setBrush(QColor(120, 160, 220));
        p.drawRect(QRectF(3, 4, g - 6, g * 0.6));
        p.drawLine(QPointF(g / 2.0, 4 + g * 0.6), QPointF(g / 2.0, g - 4));
        p.drawLine(QPointF(g / 4.0, g - 4), QPointF(g * 0.75, g - 4));
        return bild;
    }
    p.setBrush(QColor(255, 230, 80));
    p.drawEllipse(QRectF(2, 2, g - 4, g - 4));
    p.setBrush(Qt::black);
    // Radius of the eyes, used again for the cheeks; at g = 100 it is 7 pixels.
    const qreal a = g * 0.07;
    p.drawEllipse(QPointF(g * 0.35, g * 0.38), a, a);
    p.drawEllipse(QPointF(g * 0.65, g * 0.38), a, a);
    p.setBrush(Qt::NoBrush);
    const QRectF mund(g * 0.3, g * 0.5, g * 0.4, g * 0.25);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. 200 to
    // 340 degrees is the lower curve, a smile; 20 to 160 below is the upper one, moved down to sit
    // at mouth height.
    if (name == QLatin1String("laecheln"))
        p.drawArc(mund, 200 * 16, 140 * 16);
    else if (name == QLatin1String("traurig"))
        p.drawArc(mund.translated(0, g * 0.12), 20 * 16, 140 * 16);
    else if (name == QLatin1String("ueberrascht"))
        p.drawEllipse(QPointF(g / 2.0, g * 0.68), g * 0.08, g * 0.1);
    else if (name == QLatin1String("unsicher"))
        p.drawLine(QPointF(g * 0.32, g * 0.72), QPointF(g * 0.68, g * 0.64));
    else if (name == QLatin1String("verlegen")) {
        p.drawLine(QPointF(g * 0.32, g * 0.68), QPointF(g * 0.68, g * 0.68));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 120, 120));
        p.drawEllipse(QPointF(g * 0.25, g * 0.58), a, a);
        p.drawEllipse(QPointF(g * 0.75, g * 0.58), a, a);
    } else
        p.drawLine(QPointF(g * 0.32, g * 0.68), QPointF(g * 0.68, g * 0.68));
    return bild;
}

} // namespace orvik
