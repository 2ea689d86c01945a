/*
 * Paints a gradient from the left edge to the right; both colours are read at each paint, so a
 * change shows only after a repaint.
 */
#include "platform/ui/gradientstrip.h"

#include <QLinearGradient>
#include <QPainter>

namespace orvik {

GradientStrip::GradientStrip(QWidget* parent)
    : QWidget(parent), StartColor(palette().color(QPalette::Highlight)), EndColor(Qt::white)
{
}

void GradientStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, StartColor);
    g.setColorAt(1, EndColor);
    p.fillRect(rect(), g);
}

} // namespace orvik
