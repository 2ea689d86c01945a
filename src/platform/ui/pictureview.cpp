/*
 * Paints an image scaled to the widget. The setters store their value and request a repaint, and
 * paintEvent draws into the rectangle that PictureRect also reports to callers.
 */
#include "platform/ui/pictureview.h"

#include <QPainter>

namespace orvik {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PictureView::setProportional(bool proportional)
{
    m_proportional = proportional;
    update();
}

QRect PictureView::PictureRect() const
{
    if (m_picture.isNull())
        return {};
    if (!m_proportional)
        return rect();
    // A picture of 400 x 200 in a widget of 100 x 100 becomes 100 x 50 and starts at y = (100 -
    // 50) / 2 = 25.
    const QSize s = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

void PictureView::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(PictureRect(), m_picture);
}

} // namespace orvik
