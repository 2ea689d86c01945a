/*
 * A table view that keeps both scroll bar policies at always off. The constructor sets them, and
 * event sets them again before the base class handles the events that polish, show, resize or lay
 * out the view.
 */
#include "platform/ui/noscrolldbctrlgrid.h"

#include <QEvent>

namespace orvik {

TNoScrollDBCtrlGrid::TNoScrollDBCtrlGrid(QWidget* parent) : QTableView(parent)
{
    dropScrollBars();
}

void TNoScrollDBCtrlGrid::dropScrollBars()
{
    // A policy that is already off is not set again.
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool TNoScrollDBCtrlGrid::event(QEvent* event)
{
    // before every layout of the frame, whoever switched them on
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        dropScrollBars();
        break;
    default:
        break;
    }
    return QTableView::event(event);
}

} // namespace orvik
