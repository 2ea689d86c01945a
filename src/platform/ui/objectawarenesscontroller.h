#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVector>

namespace orvik {

class IObjectAwareControl;

// Holds the data object shown by a group of controls and tells every
// registered control when it changes.
class TObjectAwarenessController : public QObject {
    Q_OBJECT
public:
    explicit TObjectAwarenessController(QObject* parent = nullptr);

    QObject* DataObject() const { return m_dataObject; }
    // calls SetData on every control in the order of registration
    void setDataObject(QObject* dataObject);
    QObject* DataObjectCopy() const { return m_dataObjectCopy; }
    void setDataObjectCopy(QObject* copy);
    QColor LabelColor() const { return m_labelColor; }
    void setLabelColor(const QColor& color) { m_labelColor = color; }

    void Add(IObjectAwareControl* control);
    void Remove(IObjectAwareControl* control);
    int ControlCount() const { return int(m_controls.size()); }

private:
    QPointer<QObject> m_dataObject;
    QPointer<QObject> m_dataObjectCopy;
    QColor m_labelColor = QColor(Qt::black);
    QVector<IObjectAwareControl*> m_controls;
};

} // namespace orvik
