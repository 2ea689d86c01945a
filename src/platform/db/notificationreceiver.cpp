/*
 * Spreads a notification code through a tree of receivers by direct, nested calls.
 * dispatchNotification() filters the code and chooses the order; an owned NotificationComponent
 * does the same for its own components before the call returns.
 */
#include "platform/db/notificationreceiver.h"

#include "platform/db/notifications.h"

#include <stdexcept>

namespace orvik {

NotificationComponent::~NotificationComponent() = default;

void NotificationComponent::addComponent(NotificationReceiver* r)
{
    // Null and repeated pointers are dropped, so the loops can call each entry unchecked and no
    // component is listed twice.
    if (r && !m_components.contains(r))
        m_components.append(r);
}

void NotificationComponent::removeComponent(NotificationReceiver* r)
{
    m_components.removeAll(r);
}

bool NotificationComponent::handlesNotification(int) const
{
    return true;
}

void NotificationComponent::notificationHook(int)
{
}

void NotificationComponent::passOn(int code, bool lastToFirst)
{
    if (lastToFirst) {
        for (int i = int(m_components.size()) - 1; i >= 0; --i) {
            // A handler may remove components while the loop runs. If the last of three leaves
            // only one behind, index 1 is skipped and index 0 is still served.
            if (i < m_components.size())
                m_components.at(i)->dispatchNotification(code);
        }
    } else {
        for (int i = 0; i < m_components.size(); ++i)
            m_components.at(i)->dispatchNotification(code);
    }
}

void NotificationComponent::dispatchNotification(int code)
{
    if (!handlesNotification(code))
        return;
    if (code == msgQueryCloseJahrgang || code == msgCloseJahrgang) {
        // An exception from a component leaves here before the own hook has run.
        passOn(code, true);
        notificationHook(code);
        return;
    }
    notificationHook(code);
    if (code == msgCheckAlleSchueler) {
        for (int i = 0; i < m_components.size(); ++i) {
            try {
                m_components.at(i)->dispatchNotification(code);
            } catch (const std::out_of_range&) {
                // an index out of range in one component stops nothing
            }
        }
        return;
    }
    passOn(code, false);
}

} // namespace orvik
