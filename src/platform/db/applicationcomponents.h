#pragma once

#include "platform/db/notificationreceiver.h"

#include <QList>
#include <QObject>
#include <QVariant>

namespace orvik {

// The main window's side of the commands 2124..2130.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual void handleCommand(int code, const QVariant& parameter) = 0;
};

// The components of the application in creation order, the broadcast of
// notifications to them and the commands to the main window. One instance
// per program (instance()); user-interface thread only.
class ApplicationComponents : public QObject {
    Q_OBJECT
public:
    static ApplicationComponents& instance();

    void add(NotificationReceiver* r);
    void remove(NotificationReceiver* r);
    int count() const { return int(m_components.size()); }
    NotificationReceiver* at(int i) const { return m_components.value(i); }
    int indexOf(NotificationReceiver* r) const { return int(m_components.indexOf(r)); }

    // True when the code goes from the last component to the first.
    static bool isLastToFirst(int code);
    // True when a first-to-last walk re-reads the number of components on
    // every step (so components created by a receiver are reached).
    static bool rereadsCount(int code);

    // Sends the code to every component in its order, except `ausser`
    // (nullptr: nobody is left out). An exception of a receiver ends the walk
    // and propagates.
    void broadcast(int code, NotificationReceiver* ausser = nullptr);
    // 2026 first to last, leaving out `ausser` and `excluded`. When a
    // receiver fails, 2025 goes to the components from the failing one back
    // to the first (with the same exceptions; a failure there ends the undo
    // silently) and the receiver's exception propagates.
    void broadcastOpenJahrgang(NotificationReceiver* ausser = nullptr,
                               const QList<NotificationReceiver*>& excluded = {});

    void setCommandTarget(CommandTarget* target) { m_commandTarget = target; }
    CommandTarget* commandTarget() const { return m_commandTarget; }
    // Runs the command on the main window now (nothing without one).
    void sendCommand(int code, const QVariant& parameter = {});
    // Queues the command; it runs when control is back in the event loop.
    void postCommand(int code, const QVariant& parameter = {});

private:
    ApplicationComponents() = default;

    QList<NotificationReceiver*> m_components;
    CommandTarget* m_commandTarget = nullptr;
};

} // namespace orvik
