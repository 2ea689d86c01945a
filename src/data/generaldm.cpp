/*
 * Registers a module on construction with its owner, or with the application's component list when
 * it has none, and unregisters it there on destruction.
 */
#include "data/generaldm.h"

#include "platform/db/applicationcomponents.h"

namespace orvik {

TGeneralDM::TGeneralDM(NotificationComponent* owner, QObject* parent)
    : QObject(parent)
    , m_owner(owner)
{
    if (m_owner)
        m_owner->addComponent(this);
    else
        ApplicationComponents::instance().add(this);
}

TGeneralDM::~TGeneralDM()
{
    if (m_owner)
        m_owner->removeComponent(this);
    else
        ApplicationComponents::instance().remove(this);
}

} // namespace orvik
