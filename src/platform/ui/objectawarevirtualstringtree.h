#pragma once

#include "platform/ui/iobjectawarecontrol.h"
#include "platform/ui/objectawarevirtualidtree.h"

#include <QPointer>

#include <functional>

class QLabel;

namespace orvik {

class TAwareObject;
class TAwareObjectList;
class TObjectAwarenessController;

// A tree list that shows one node per object of an object list, taken from
// the controller's data object itself or from its property FieldName; it
// hides deleted objects and removes empty new entries when the user leaves
// it. Cell texts come from OnGetText, edited texts go to OnNewText.
class TObjectAwareVirtualStringTree : public TObjectAwareVirtualIdTree, public IObjectAwareControl {
    Q_OBJECT
public:
    explicit TObjectAwareVirtualStringTree(QWidget* parent = nullptr);
    ~TObjectAwareVirtualStringTree() override;

    TObjectAwarenessController* Controller() const { return m_controller; }
    // unregisters from the old controller, registers with the new and binds
    void setController(TObjectAwarenessController* controller);
    QString FieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);
    QLabel* LabelControl() const { return m_label; }
    void setLabelControl(QLabel* label);

    bool AutoEditOnEnter = false;
    bool AutoEmptyDelete = true;
    bool AllowNewItemOnEnter = true;
    bool DisableIsEmptyDeleteOnNextExit = true;
    bool MarkDirty = true;
    // called when the tree is entered while it shows no node
    std::function<void(TObjectAwareVirtualStringTree* sender)> OnEmptyEnter;
    // a node is shown only when this accepts its object
    std::function<bool(TAwareObject* object)> onFilter;
    std::function<QString(TAwareObject* object, int column)> OnGetText;
    std::function<void(TAwareObject* object, int column, const QString& text)> OnNewText;

    void SetData() override;
    void SetDataCopy() override {}
    TAwareObject* GetNodeObject(const QTreeWidgetItem* node) const;
    // the list bound now; null when there is none
    TAwareObjectList* BoundList() const;
    // the soft bevel shown while the tree has the focus
    bool hasSoftBevel() const { return m_bevel; }
    // a cell editor is open
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);
    void Enter(QWidget* from, bool byMouse);
    void Exit();
    void RemoveEmptyEntries();
    TAwareObjectList* listOf(QObject* dataObject, const char* errorText) const;
    void initNode(QTreeWidgetItem* node, TAwareObject* entry);
    void refreshTexts(QTreeWidgetItem* node);
    void itemEdited(QTreeWidgetItem* node, int column);
    QTreeWidgetItem* firstVisible() const;
    QTreeWidgetItem* lastVisible() const;
    int firstVisibleColumn() const;
    int lastVisibleColumn() const;
    void setBevel(bool on);
    void editCell(QTreeWidgetItem* node, int column);

    QPointer<TObjectAwarenessController> m_controller;
    QString m_fieldName;
    QPointer<QLabel> m_label;
    QPointer<QWidget> m_lastOtherFocus;
    bool m_destroying = false;
    bool m_filling = false;
    bool m_bevel = false;
    bool m_inside = false;
};

} // namespace orvik
