#pragma once

#include <QList>
#include <QString>

namespace orvik {

// Anything that receives application notifications through its own dispatch.
class NotificationReceiver {
public:
    virtual ~NotificationReceiver() = default;
    // Handles the code; a receiver without a handler for it ignores it. An
    // exception ends the broadcast that delivered it.
    virtual void dispatchNotification(int code) = 0;
};

// A receiver that owns other receivers (a data module, a dialog) and passes
// notifications on to them: 2024 and 2025 go to the owned components first
// (last to first) and then to the own hook; every other code calls the hook
// first and then the owned components first to last. Codes for which
// handlesNotification() is false are ignored altogether.
class NotificationComponent : public NotificationReceiver {
public:
    NotificationComponent() = default;
    ~NotificationComponent() override;
    NotificationComponent(const NotificationComponent&) = delete;
    NotificationComponent& operator=(const NotificationComponent&) = delete;

    void dispatchNotification(int code) override;

    // Owned receivers in creation order (not deleted by this class).
    void addComponent(NotificationReceiver* r);
    void removeComponent(NotificationReceiver* r);
    int componentCount() const { return int(m_components.size()); }
    NotificationReceiver* component(int i) const { return m_components.value(i); }

protected:
    virtual bool handlesNotification(int code) const;
    // Called for a handled code in the order above; empty here.
    virtual void notificationHook(int code);

private:
    void passOn(int code, bool lastToFirst);

    QList<NotificationReceiver*> m_components;
};

} // namespace orvik
