/*
 * Translates positions into grid cells and reacts to presses and drags. Qt delivers these events
 * in viewport coordinates, while CellOfCoord expects the grid's own, which include the title, so
 * mousePressEvent converts before asking it.
 */
#include "platform/ui/erwdbgrid.h"

#include "platform/log/logger.h"

#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMouseEvent>

namespace orvik {

TErwDBGrid::TErwDBGrid(QWidget* parent) : QTableView(parent) {}

TGridCoord TErwDBGrid::CellOfCoord(int x, int y) const
{
    const QPoint p(x, y);
    const QHeaderView* title = horizontalHeader();
    if (title->isVisible() && title->geometry().contains(p)) {
        // The logical index names the model column even after columns were moved or scrolled.
        const int column = title->logicalIndexAt(x - title->x());
        return column < 0 ? TGridCoord{} : TGridCoord{column, 0};
    }
    const QPoint inView = viewport()->mapFrom(this, p);
    if (!viewport()->rect().contains(inView))
        return {};
    const QModelIndex index = indexAt(inView);
    if (!index.isValid())
        return {};
    // Row 0 belongs to the title, so model row 0 becomes Y = 1.
    return {index.column(), index.row() + 1};
}

void TErwDBGrid::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    if (!OnMouseDown)
        return;
    const QPoint p = viewport()->mapTo(this, event->position().toPoint());
    // A press on empty space gives Y = -1 and is reported as well; only the title row is left out.
    if (CellOfCoord(p.x(), p.y()).Y != 0)
        OnMouseDown(this, event->button(), event->modifiers(), p);
}

void TErwDBGrid::dragMoveEvent(QDragMoveEvent* event)
{
    QTableView::dragMoveEvent(event);
    if (!event->isAccepted())
        return;
    // the current row follows the cursor, as a click there would move it
    const QModelIndex index = indexAt(event->position().toPoint());
    // Skipping the current index avoids setting it again on each small movement within a cell.
    if (index.isValid() && index != currentIndex()) {
        try {
            setCurrentIndex(index);
        } catch (const std::exception& e) {
            // a refused move keeps the current row; the log keeps why
            TLogger(QStringLiteral("Oberflaeche"))
                .warn(QStringLiteral("Zeilenwechsel fehlgeschlagen: %1").arg(QString::fromUtf8(e.what())));
        }
    }
}

} // namespace orvik
