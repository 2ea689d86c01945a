/*
 * Keeps a list of registered receivers and delivers notification codes to them by direct calls. A
 * broadcast asks isLastToFirst() and then rereadsCount() which walk the code needs; the walks read
 * the live list, because receivers may add or remove components while they handle a code. Commands
 * go a separate way to the one target that was set, either at once or through the event loop.
 */
#include "platform/db/applicationcomponents.h"

#include "platform/db/notifications.h"

#include <QMetaObject>

namespace orvik {

ApplicationComponents& ApplicationComponents::instance()
{
    // Allocated once and never deleted, so the object can still be used during static destruction.
    static ApplicationComponents* s = new ApplicationComponents;
    return *s;
}

void ApplicationComponents::add(NotificationReceiver* r)
{
    // A second entry would make a component handle each code twice.
    if (r && !m_components.contains(r))
        m_components.append(r);
}

void ApplicationComponents::remove(NotificationReceiver* r)
{
    m_components.removeAll(r);
}

bool ApplicationComponents::isLastToFirst(int code)
{
    switch (code) {
    case msgQueryCloseJahrgang:
    case msgCloseJahrgang:
    case msgJahrgangChanged:
    case msgZeitpunktChanged:
    case msgSchuelerDataChanged:
    case msgCheckAlleSchueler:
    case msgQueryCloseForPPEditor:
    case msgCloseForPPEditor:
    case msgKWStateChanged:
    case msgQueryCloseKW:
    case msgCloseKW:
        return true;
    default:
        return false;
    }
}

bool ApplicationComponents::rereadsCount(int code)
{
    return code == msgOpenJahrgang || code == msgBelBeruecksichtigungChanged
        || code == msgSchuelerFilterChanged || code == msgUpdateKW;
}

void ApplicationComponents::broadcast(int code, NotificationReceiver* ausser)
{
    if (isLastToFirst(code)) {
        // Walking backwards, a receiver can remove itself without shifting those still to come. If
        // the call at index 4 of five leaves two components, indices 3 and 2 are skipped and the
        // walk goes on at 1.
        for (int i = count() - 1; i >= 0; --i) {
            if (i >= count())
                continue; // removed by an earlier receiver
            NotificationReceiver* r = m_components.at(i);
            if (r != ausser)
                r->dispatchNotification(code);
        }
    } else if (rereadsCount(code)) {
        for (int i = 0; i < count(); ++i) {
            NotificationReceiver* r = m_components.at(i);
            if (r != ausser)
                r->dispatchNotification(code);
        }
    } else {
        // The count is fixed at the start, so a component appended by a receiver is not reached;
        // the second condition keeps the index valid when the list shrinks.
        const int n = count();
        for (int i = 0; i < n && i < count(); ++i) {
            NotificationReceiver* r = m_components.at(i);
            if (r != ausser)
                r->dispatchNotification(code);
        }
    }
}

void ApplicationComponents::broadcastOpenJahrgang(NotificationReceiver* ausser,
                                                  const QList<NotificationReceiver*>& excluded)
{
    auto skipped = [&](NotificationReceiver* r) { return r == ausser || excluded.contains(r); };
    int i = 0;
    try {
        for (; i < count(); ++i) {
            NotificationReceiver* r = m_components.at(i);
            if (!skipped(r))
                r->dispatchNotification(msgOpenJahrgang);
        }
    } catch (...) {
        try {
            // A failure at index 2 of four sends the closing code to 2, 1 and 0.
            for (int k = qMin(i, count() - 1); k >= 0; --k) {
                NotificationReceiver* r = m_components.at(k);
                if (!skipped(r))
                    r->dispatchNotification(msgCloseJahrgang);
            }
        } catch (...) {
            // the undo ends silently; the first failure is what counts
        }
        // The inner handler has ended here, so this rethrows the receiver's own exception.
        throw;
    }
}

void ApplicationComponents::sendCommand(int code, const QVariant& parameter)
{
    if (m_commandTarget)
        m_commandTarget->handleCommand(code, parameter);
}

void ApplicationComponents::postCommand(int code, const QVariant& parameter)
{
    // Code and parameter are copied into the queued call, but the target is looked up only when it
    // runs.
    QMetaObject::invokeMethod(
        this, [this, code, parameter]() { sendCommand(code, parameter); }, Qt::QueuedConnection);
}

} // namespace orvik
