/*
 * Draws fixed-width panels across a status bar and reports which one was clicked. Painting and hit
 * testing both add up the same widths from the left edge, so a change to one must be matched in
 * the other. Every change to the panels only requests a repaint.
 */
#include "platform/ui/clickstatusbar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace orvik {

TClickStatusBar::TClickStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    setMinimumHeight(fontMetrics().height() + 6);
}

void TClickStatusBar::AddPanel(int width, const QString& text)
{
    m_panels.append({text, width});
    update();
}

void TClickStatusBar::SetPanels(const QVector<TStatusPanel>& panels)
{
    m_panels = panels;
    update();
}

void TClickStatusBar::SetPanelText(int index, const QString& text)
{
    // The index must lie within the existing panels; nothing here checks it.
    m_panels[index].Text = text;
    update();
}

void TClickStatusBar::SetPanelWidth(int index, int width)
{
    m_panels[index].Width = width;
    update();
}

int TClickStatusBar::PanelIndexAt(const QVector<int>& widths, int x)
{
    if (widths.isEmpty())
        return -1;
    // A panel's right border belongs to the next one. With widths 80, 140, 40, x = 79 gives 0, x =
    // 80 gives 1, and x = 300 runs out of panels and gives 2.
    int sum = widths[0];
    int index = 1;
    while (sum <= x && index < widths.size()) {
        sum += widths[index];
        ++index;
    }
    return index - 1;
}

int TClickStatusBar::PanelIndexAt(int x) const
{
    QVector<int> widths;
    widths.reserve(m_panels.size());
    for (const TStatusPanel& p : m_panels)
        widths.append(p.Width);
    return PanelIndexAt(widths, x);
}

void TClickStatusBar::paintEvent(QPaintEvent* event)
{
    // A temporary message takes the place of the panels until it is cleared.
    if (m_panels.isEmpty() || !currentMessage().isEmpty()) {
        QStatusBar::paintEvent(event);
        return;
    }
    QPainter p(this);
    int left = 0;
    for (const TStatusPanel& panel : m_panels) {
        // Two pixels narrower than the panel, which leaves a gap to the next; clicks in the gap
        // still count for this panel.
        const QRect r(left, 1, panel.Width - 2, height() - 2);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, panel.Text);
        left += panel.Width;
    }
}

void TClickStatusBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && rect().contains(pos) && !m_panels.isEmpty())
        emit OnPanelClick(this, PanelIndexAt(pos.x()));
    QStatusBar::mousePressEvent(event);
}

void TClickStatusBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers a normal press before the double click, so OnPanelClick has already been emitted
    // for it.
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && rect().contains(pos) && !m_panels.isEmpty())
        emit OnPanelDblClick(this, PanelIndexAt(pos.x()));
    QStatusBar::mouseDoubleClickEvent(event);
}

} // namespace orvik
