/*
 * A tree whose nodes carry an id or an object reference in column 0, and in which Tab steps from
 * cell to cell. focusNextPrevChild refuses the focus change so that Tab arrives in keyPressEvent,
 * which moves the current cell or gives up the focus at either end.
 */
#include "platform/ui/objectawarevirtualidtree.h"

#include "platform/ui/awareobject.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>

namespace orvik {

namespace {
// Separate roles above Qt::UserRole keep id and object apart from the cell text and from each
// other.
constexpr int IdRole = Qt::UserRole + 1;
constexpr int ObjectRole = Qt::UserRole + 2;
} // namespace

TObjectAwareVirtualIdTree::TObjectAwareVirtualIdTree(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QString TObjectAwareVirtualIdTree::GetNodeId(const QTreeWidgetItem* node) const
{
    return node ? node->data(0, IdRole).toString() : QString();
}

void TObjectAwareVirtualIdTree::SetNodeId(QTreeWidgetItem* node, const QString& oid)
{
    if (node)
        node->setData(0, IdRole, oid);
}

TAwareObject* TObjectAwareVirtualIdTree::NodeReference(const QTreeWidgetItem* node) const
{
    if (!node)
        return nullptr;
    // The QPointer becomes null when its object is destroyed, so a node that outlives its object
    // yields null and no dangling pointer.
    return qobject_cast<TAwareObject*>(node->data(0, ObjectRole).value<QPointer<QObject>>().data());
}

void TObjectAwareVirtualIdTree::SetNodeReference(QTreeWidgetItem* node, TAwareObject* object)
{
    if (node)
        node->setData(0, ObjectRole, QVariant::fromValue(QPointer<QObject>(object)));
}

bool TObjectAwareVirtualIdTree::focusNextPrevChild(bool next)
{
    // with WantTabs the tree keeps Tab for itself (see keyPressEvent)
    if (m_wantTabs && hasFocus())
        return false;
    return QTreeWidget::focusNextPrevChild(next);
}

void TObjectAwareVirtualIdTree::keyPressEvent(QKeyEvent* event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!m_wantTabs || !tab || (event->modifiers() & Qt::ControlModifier)) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    // Shift+Tab can arrive as Backtab or as Tab with Shift; both go backwards.
    const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    // the visible cells in order: node by node, column by column
    QList<QPair<QTreeWidgetItem*, int>> cells;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        if (item->isHidden())
            continue;
        for (int c = 0; c < columnCount(); ++c)
            if (!header()->isSectionHidden(c))
                cells.append({item, c});
    }
    const int at = cells.indexOf(qMakePair(currentItem(), currentColumn()));
    // Two visible nodes with three visible columns give cells 0 to 5: from 5 forward leads to 6,
    // which is outside, so the focus leaves. Without a current visible cell the walk starts at the
    // first or last cell; with no cells at all, 0 and -1 are both outside.
    const int to = at < 0 ? (forward ? 0 : int(cells.size()) - 1) : at + (forward ? 1 : -1);
    if (to < 0 || to >= cells.size()) {
        // The base version is called by name, because the override here refuses while the tree has
        // the focus.
        QTreeWidget::focusNextPrevChild(forward);
        return;
    }
    setCurrentItem(cells[to].first, cells[to].second);
}

} // namespace orvik
