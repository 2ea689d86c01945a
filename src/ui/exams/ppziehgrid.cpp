/*
 * Runs drag and drop between tables, leaving each decision to the hooks onPress, acceptDrop and
 * onDrop. A press decides whether a drag may start, and a move beyond the drag distance starts it.
 * The MIME data is a mere marker with constant content, so the receiver must learn from elsewhere
 * what is being dragged.
 */
#include "ui/exams/ppziehgrid.h"

#include "ui/exams/generalppdlg.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace orvik {

TPPZiehGrid::TPPZiehGrid(QWidget* parent) : QTableWidget(parent)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QMimeData* TPPZiehGrid::ZiehDaten()
{
    auto* m = new QMimeData;
    m->setData(QLatin1String(MimeTyp), QByteArray("1"));
    return m;
}

bool TPPZiehGrid::AusPlanFenster(QObject* source)
{
    // The search includes source itself; a null source, as with a drag from another application,
    // gives false.
    for (QObject* o = source; o; o = o->parent())
        if (qobject_cast<TGeneralPPDlg*>(o))
            return true;
    return false;
}

void TPPZiehGrid::mousePressEvent(QMouseEvent* e)
{
    // The base class goes first, so the selection is up to date when onPress runs.
    QTableWidget::mousePressEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    m_ziehbereit = i.isValid() && onPress && onPress(i.row(), i.column(), e->button());
    m_pressPos = e->position().toPoint();
}

void TPPZiehGrid::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_ziehbereit || !(e->buttons() & Qt::LeftButton)
        || (e->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
        QTableWidget::mouseMoveEvent(e);
        return;
    }
    // Cleared before exec, which blocks until the drag ends, so one press starts at most one drag.
    m_ziehbereit = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(ZiehDaten());
    drag->exec(Qt::MoveAction);
}

void TPPZiehGrid::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasFormat(QLatin1String(MimeTyp)) && acceptDrop
        && acceptDrop(e->source(), e->position().toPoint()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TPPZiehGrid::dragMoveEvent(QDragMoveEvent* e)
{
    if (e->mimeData()->hasFormat(QLatin1String(MimeTyp)) && acceptDrop
        && acceptDrop(e->source(), e->position().toPoint()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TPPZiehGrid::dropEvent(QDropEvent* e)
{
    if (!e->mimeData()->hasFormat(QLatin1String(MimeTyp)) || !acceptDrop
        || !acceptDrop(e->source(), e->position().toPoint())) {
        e->ignore();
        return;
    }
    // The base dropEvent is not called, so Qt moves no cells and onDrop makes the whole change.
    e->acceptProposedAction();
    if (onDrop)
        onDrop(e->position().toPoint());
}

} // namespace orvik
