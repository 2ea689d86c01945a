/*
 * Sends typed letters in a grade cell to its editor instead of a row search, and empties an
 * editable cell on Delete without opening an editor.
 */
#include "gradetool/gradetableview.h"

#include "gradetool/gradegridmodel.h"

#include <QKeyEvent>

namespace orvik {

GradeTableView::GradeTableView(QWidget* parent)
    : QTableView(parent)
{
    setTabKeyNavigation(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void GradeTableView::keyboardSearch(const QString& search)
{
    if (GradeGridModel::isGradeColumn(currentIndex().column()))
        return;
    QTableView::keyboardSearch(search);
}

void GradeTableView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex i = currentIndex();
    // With an editor open, Delete goes to the base class. A locked cell lacks the editable flag
    // and is left alone too.
    if (event->key() == Qt::Key_Delete && state() != EditingState && i.isValid()
        && (model()->flags(i) & Qt::ItemIsEditable)) {
        model()->setData(i, QVariant(), Qt::EditRole);
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace orvik
