/*
 * Passes a data object and its copy on to a group of registered controls. The new object is stored
 * before the controls are called, so they can read it back from here. The controls are held as
 * plain pointers and must be removed before they are destroyed.
 */
#include "platform/ui/objectawarenesscontroller.h"

#include "platform/ui/iobjectawarecontrol.h"

namespace orvik {

TObjectAwarenessController::TObjectAwarenessController(QObject* parent) : QObject(parent) {}

void TObjectAwarenessController::setDataObject(QObject* dataObject)
{
    m_dataObject = dataObject;
    // The loop runs over a copy, so a control may add or remove itself while it is being called.
    const QVector<IObjectAwareControl*> controls = m_controls;
    for (IObjectAwareControl* c : controls)
        c->SetData();
}

void TObjectAwarenessController::setDataObjectCopy(QObject* copy)
{
    m_dataObjectCopy = copy;
    const QVector<IObjectAwareControl*> controls = m_controls;
    for (IObjectAwareControl* c : controls)
        c->SetDataCopy();
}

void TObjectAwarenessController::Add(IObjectAwareControl* control)
{
    if (control && !m_controls.contains(control))
        m_controls.append(control);
}

void TObjectAwarenessController::Remove(IObjectAwareControl* control)
{
    m_controls.removeAll(control);
}

} // namespace orvik
