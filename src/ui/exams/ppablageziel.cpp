/*
 * Lets a widget take drags that carry the TPPZiehGrid format and come from a plan window, and
 * calls onDrop when one is released.
 */
#include "ui/exams/ppablageziel.h"

#include "ui/exams/ppziehgrid.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace orvik {

TPPAblageZiel::TPPAblageZiel(QWidget* ziel) : QObject(ziel)
{
    ziel->setAcceptDrops(true);
    ziel->installEventFilter(this);
}

bool TPPAblageZiel::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Drag-enter and drag-move events derive from QDropEvent, so one cast serves all three
        // cases.
        auto* d = static_cast<QDropEvent*>(e);
        if (!d->mimeData()->hasFormat(QLatin1String(TPPZiehGrid::MimeTyp)) || !TPPZiehGrid::AusPlanFenster(d->source())) {
            d->ignore();
            return true;
        }
        d->acceptProposedAction();
        if (e->type() == QEvent::Drop && onDrop)
            onDrop();
        return true;
    }
    default: return QObject::eventFilter(o, e);
    }
}

} // namespace orvik
