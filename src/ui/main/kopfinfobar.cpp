/*
 * Paints the panels from left to right in one pass, handing owner-drawn ones to a callback and
 * writing the text of the others itself.
 */
#include "ui/main/kopfinfobar.h"

#include <QPainter>

namespace orvik {

TKopfInfoBar::TKopfInfoBar(QWidget* parent) : TClickStatusBar(parent) {}

QRect TKopfInfoBar::PanelRect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += Panel(i).Width;
    // With widths 100 and 50, panel 1 starts at 100 and is 48 wide; the 2 pixels left over
    // separate neighbours.
    return QRect(left, 1, Panel(index).Width - 2, height() - 2);
}

void TKopfInfoBar::paintEvent(QPaintEvent* event)
{
    // A temporary message takes the whole bar, so the base class paints it.
    if (PanelCount() == 0 || !currentMessage().isEmpty()) {
        TClickStatusBar::paintEvent(event);
        return;
    }
    QPainter p(this);
    for (int i = 0; i < PanelCount(); ++i) {
        const QRect r = PanelRect(i);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        if (OwnerDrawn.contains(i)) {
            if (OnDrawPanel) {
                // Keeps pen, font or clipping set by the callback from reaching later panels.
                p.save();
                OnDrawPanel(p, i, r);
                p.restore();
            }
            continue;
        }
        const Qt::Alignment h = RightAligned.contains(i) ? Qt::AlignRight : Qt::AlignLeft;
        p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | h | Qt::TextSingleLine, Panel(i).Text);
    }
}

} // namespace orvik
