#pragma once

#include <QTreeWidget>

namespace orvik {

class TAwareObject;

// A tree list whose nodes carry the identifier (OID) of their object, or,
// without UseIds, the object itself.
class TObjectAwareVirtualIdTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TObjectAwareVirtualIdTree(QWidget* parent = nullptr);

    bool UseIds() const { return m_useIds; }
    void setUseIds(bool useIds) { m_useIds = useIds; }
    // Tab moves between the cells; it leaves the tree after the last one
    bool WantTabs() const { return m_wantTabs; }
    void setWantTabs(bool wantTabs) { m_wantTabs = wantTabs; }

    QString GetNodeId(const QTreeWidgetItem* node) const;
    void SetNodeId(QTreeWidgetItem* node, const QString& oid);
    // the object stored in a node (without UseIds)
    TAwareObject* NodeReference(const QTreeWidgetItem* node) const;
    void SetNodeReference(QTreeWidgetItem* node, TAwareObject* object);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_useIds = true;
    bool m_wantTabs = true;
};

} // namespace orvik
