/*
 * Shows the objects of a list as tree nodes and sends edited texts back to them. SetData rebuilds
 * the nodes from the list found through the controller, and GetNodeObject leads from a node back
 * to its object. m_filling separates the tree's own writes from the user's edits, which itemEdited
 * hands to OnNewText. Focus changes in the application drive Enter and Exit: the first picks the
 * cell to start in, the second can remove empty entries and rebuild the tree.
 */
#include "platform/ui/objectawarevirtualstringtree.h"

#include "platform/ui/awareobject.h"
#include "platform/ui/objectawareerror.h"
#include "platform/ui/objectawarenesscontroller.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <exception>

namespace orvik {

namespace {

// listOf puts the field name in for %1. SetData passes this text, BoundList the next one.
const char* const SetzenText = "Es ist ein Fehler beim Setzen des Wertes der Eigenschaft %1 aufgetreten. "
                               "Die Eigenschaft existiert nicht oder die Eigenschaftsart ist nicht verwendbar.";
const char* const ZugriffText = "Es ist ein Fehler beim Zugriff auf die Eigenschaft %1 aufgetreten. "
                                "Die Eigenschaft existiert nicht oder die Eigenschaftsart ist nicht verwendbar.";

} // namespace

TObjectAwareVirtualStringTree::TObjectAwareVirtualStringTree(QWidget* parent) : TObjectAwareVirtualIdTree(parent)
{
    setFrameShadow(QFrame::Plain);
    // The application's signal is used because a cell editor is a child widget: moving into it
    // takes the focus from the tree itself but must not count as leaving.
    connect(qApp, &QApplication::focusChanged, this, &TObjectAwareVirtualStringTree::focusChanged);
    connect(this, &QTreeWidget::itemChanged, this, &TObjectAwareVirtualStringTree::itemEdited);
    // There is no controller yet, so this leaves the tree empty and disabled.
    SetData();
}

TObjectAwareVirtualStringTree::~TObjectAwareVirtualStringTree()
{
    // From here on SetData returns at once and cannot rebuild a tree that is being torn down.
    m_destroying = true;
    if (m_controller)
        m_controller->Remove(this);
}

void TObjectAwareVirtualStringTree::setController(TObjectAwarenessController* controller)
{
    // The old controller keeps a plain pointer to this tree, so it has to drop it before
    // m_controller is replaced.
    if (m_controller)
        m_controller->Remove(this);
    m_controller = controller;
    if (controller)
        controller->Add(this);
    SetData();
}

void TObjectAwareVirtualStringTree::setFieldName(const QString& name)
{
    m_fieldName = name;
    SetData();
}

void TObjectAwareVirtualStringTree::setLabelControl(QLabel* label)
{
    m_label = label;
    if (label)
        label->setBuddy(this);
    SetData();
}

TAwareObjectList* TObjectAwareVirtualStringTree::listOf(QObject* dataObject, const char* errorText) const
{
    if (!dataObject)
        return nullptr;
    // Without a field name the data object itself has to be the list, and another type gives null.
    // A named property that is missing or holds no list throws instead.
    if (m_fieldName.isEmpty())
        return qobject_cast<TAwareObjectList*>(dataObject);
    const QVariant value = dataObject->property(m_fieldName.toUtf8().constData());
    auto* list = value.canConvert<QObject*>() ? qobject_cast<TAwareObjectList*>(value.value<QObject*>()) : nullptr;
    if (!list)
        throw TObjectAwareError(QString::fromUtf8(errorText).arg(m_fieldName));
    return list;
}

TAwareObjectList* TObjectAwareVirtualStringTree::BoundList() const
{
    if (!m_controller || !m_controller->DataObject())
        return nullptr;
    return listOf(m_controller->DataObject(), ZugriffText);
}

void TObjectAwareVirtualStringTree::SetData()
{
    if (m_destroying)
        return;
    try {
        QObject* data = m_controller ? m_controller->DataObject() : nullptr;
        const bool bindable = data && (!m_fieldName.isEmpty() || qobject_cast<TAwareObjectList*>(data));
        // The nodes are cleared before the list is looked up, so a failed lookup leaves an empty
        // tree and not the nodes of the former object.
        m_filling = true;
        clear();
        m_filling = false;
        if (bindable) {
            TAwareObjectList* list = listOf(data, SetzenText);
            m_filling = true;
            for (int i = 0; i < list->Count(); ++i) {
                auto* node = new QTreeWidgetItem(this);
                initNode(node, list->Items(i));
            }
            m_filling = false;
            setEnabled(true);
        } else {
            setEnabled(false);
        }
        if (m_label) {
            m_label->setEnabled(isEnabled());
            if (m_controller) {
                QPalette p = m_label->palette();
                p.setColor(QPalette::WindowText, m_controller->LabelColor());
                m_label->setPalette(p);
            }
        }
    } catch (const TObjectAwareError& e) {
        // The exception may come from the middle of the filling; with the flag left set,
        // itemEdited would ignore all later edits.
        m_filling = false;
        // Both values go into a single arg call, so a %1 or %2 inside the inner message is not
        // replaced in turn.
        throw TObjectAwareError(QStringLiteral("Es ist ein Fehler beim Lesen des Wertes der Eigenschaft %1 aufgetreten. %2")
                                    .arg(m_fieldName, e.Message()));
    } catch (const std::exception& e) {
        m_filling = false;
        throw TObjectAwareError(QStringLiteral("Es ist ein Fehler beim Lesen des Wertes der Eigenschaft %1 aufgetreten. %2")
                                    .arg(m_fieldName, QString::fromUtf8(e.what())));
    }
}

void TObjectAwareVirtualStringTree::initNode(QTreeWidgetItem* node, TAwareObject* entry)
{
    if (!entry)
        return;
    // The id or reference must be stored before refreshTexts, which finds the object through the
    // node.
    if (UseIds())
        SetNodeId(node, entry->OID());
    else
        SetNodeReference(node, entry);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    // Hidden nodes stay in the tree, so node positions keep matching list positions. onFilter is
    // not asked about deleted objects.
    node->setHidden(entry->IsDeleted() || (onFilter && !onFilter(entry)));
    refreshTexts(node);
}

void TObjectAwareVirtualStringTree::refreshTexts(QTreeWidgetItem* node)
{
    TAwareObject* object = GetNodeObject(node);
    if (!object || !OnGetText)
        return;
    // The former value is restored, not simply false: SetData calls this for each node inside its
    // own filling, and after the first node the writes to the next would pass for user edits.
    const bool filling = m_filling;
    m_filling = true;
    for (int c = 0; c < columnCount(); ++c)
        node->setText(c, OnGetText(object, c));
    m_filling = filling;
}

TAwareObject* TObjectAwareVirtualStringTree::GetNodeObject(const QTreeWidgetItem* node) const
{
    if (!node)
        return nullptr;
    if (!UseIds())
        return NodeReference(node);
    // With ids the object is searched in the list bound at the time of the call, so the result is
    // null once no list is bound. BoundList can throw when the named property is unusable.
    TAwareObjectList* list = BoundList();
    return list ? list->Find(GetNodeId(node)) : nullptr;
}

void TObjectAwareVirtualStringTree::itemEdited(QTreeWidgetItem* node, int column)
{
    if (m_filling)
        return;
    if (TAwareObject* object = GetNodeObject(node); object && OnNewText)
        OnNewText(object, column, node->text(column));
    // The text is read back from the object, so the cell shows what OnGetText makes of the edit
    // and not the raw input.
    refreshTexts(node);
}

QTreeWidgetItem* TObjectAwareVirtualStringTree::firstVisible() const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (!topLevelItem(i)->isHidden())
            return topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem* TObjectAwareVirtualStringTree::lastVisible() const
{
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        if (!topLevelItem(i)->isHidden())
            return topLevelItem(i);
    return nullptr;
}

int TObjectAwareVirtualStringTree::firstVisibleColumn() const
{
    for (int c = 0; c < columnCount(); ++c)
        if (!header()->isSectionHidden(c))
            return c;
    // With all columns hidden the result is -1, which Enter and editCell raise to 0 by qMax.
    return -1;
}

int TObjectAwareVirtualStringTree::lastVisibleColumn() const
{
    for (int c = columnCount() - 1; c >= 0; --c)
        if (!header()->isSectionHidden(c))
            return c;
    return -1;
}

void TObjectAwareVirtualStringTree::setBevel(bool on)
{
    m_bevel = on;
    setFrameShadow(on ? QFrame::Sunken : QFrame::Plain);
}

void TObjectAwareVirtualStringTree::editCell(QTreeWidgetItem* node, int column)
{
    // Reached with null when Enter or F2 is pressed and there is no current node.
    if (!node)
        return;
    setCurrentItem(node, qMax(column, 0));
    // The base class switches the edit triggers off, so an editor opens through explicit calls
    // like this one.
    editItem(node, qMax(column, 0));
}

void TObjectAwareVirtualStringTree::focusChanged(QWidget* old, QWidget* now)
{
    // the focus moving between the controls of this window; another window
    // or the window's deactivation neither enters nor leaves the tree
    const bool isInside = now && (now == this || isAncestorOf(now));
    if (isInside && !m_inside) {
        m_inside = true;
        // Qt passes no old widget when the focus comes from outside the application; the last
        // control used outside the tree stands in for it.
        QWidget* from = old ? old : m_lastOtherFocus.data();
        Enter(from, QApplication::mouseButtons() != Qt::NoButton);
    } else if (!isInside && m_inside && now && now->window() == window()) {
        m_inside = false;
        Exit();
    }
    if (now && !isInside && now->window() == window())
        m_lastOtherFocus = now;
}

void TObjectAwareVirtualStringTree::Enter(QWidget* from, bool byMouse)
{
    if (!AllowNewItemOnEnter)
        return;
    // Cleared on entering and set again by Exit before it removes empty entries. While it is
    // false, Enter does nothing.
    AllowNewItemOnEnter = false;
    // If this stayed true, the next Exit would skip bevel, selection and cleaning and only reset
    // the flag.
    DisableIsEmptyDeleteOnNextExit = false;
    setBevel(true);
    if (!AutoEditOnEnter || byMouse) {
        if (QTreeWidgetItem* first = firstVisible())
            setCurrentItem(first, qMax(firstVisibleColumn(), 0));
        return;
    }
    // coming back from the control after the tree, or from the named ones
    const bool backwards = from
        && ((from->parentWidget() == parentWidget() && nextInFocusChain() == from)
            || from->objectName() == QStringLiteral("VirtualObjectTree") || from->objectName() == QStringLiteral("btnOk"));
    // Coming back starts at the end: with three visible nodes the third is edited in its last
    // visible column, otherwise the first node in its first.
    QTreeWidgetItem* node = backwards ? lastVisible() : firstVisible();
    if (!node) {
        if (OnEmptyEnter)
            OnEmptyEnter(this);
        return;
    }
    editCell(node, backwards ? lastVisibleColumn() : firstVisibleColumn());
}

void TObjectAwareVirtualStringTree::Exit()
{
    if (!DisableIsEmptyDeleteOnNextExit) {
        setBevel(false);
        clearSelection();
        if (AutoEmptyDelete && BoundList()) {
            AllowNewItemOnEnter = true;
            // While this is set, an Exit reached from within the steps below does not start a
            // second removal.
            DisableIsEmptyDeleteOnNextExit = true;
            // The text of an open editor is written first; otherwise an entry whose only input is
            // still in the editor could count as empty and be removed.
            if (QWidget* editor = indexWidget(currentIndex()))
                commitData(editor);
            RemoveEmptyEntries();
        }
    }
    DisableIsEmptyDeleteOnNextExit = false;
}

void TObjectAwareVirtualStringTree::RemoveEmptyEntries()
{
    TAwareObjectList* list = BoundList();
    if (!list)
        return;
    bool changed = false;
    // Runs from the end, so that removing an entry does not shift those still to be checked.
    for (int i = list->Count() - 1; i >= 0; --i) {
        TAwareObject* entry = list->Items(i);
        if (!entry || entry->IsDeleted() || !entry->IsEmpty())
            continue;
        // A newly created entry is taken out of the list; any other stays in it and is only marked
        // for deletion.
        if (entry->ObjectState() == posCreate)
            list->Remove(entry);
        else
            entry->setObjectState(posDelete);
        changed = true;
    }
    // Without a change the nodes are kept, and with them the current cell.
    if (changed)
        SetData();
}

void TObjectAwareVirtualStringTree::keyPressEvent(QKeyEvent* event)
{
    // While an editor is open these keys go on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_F2)
        && state() != QAbstractItemView::EditingState) {
        editCell(currentItem(), currentColumn());
        return;
    }
    TObjectAwareVirtualIdTree::keyPressEvent(event);
}

void TObjectAwareVirtualStringTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // With the edit triggers off, a double click opens the editor here; one on empty space is left
    // to the base class.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        editCell(itemFromIndex(index), index.column());
    else
        TObjectAwareVirtualIdTree::mouseDoubleClickEvent(event);
}

} // namespace orvik
