#pragma once

#include "platform/db/notificationhooks.h"

#include <QObject>

namespace orvik {

// Base of the data modules: turns the application notifications into calls
// of virtual hooks and passes them on to the components it owns (2024 and
// 2025 to the components first, last to first, then the hook; every other
// code hook first, then the components first to last). 2028 and 2064 are
// ignored. A module without owner is one of the application's components.
class TGeneralDM : public QObject, public TNotificationHooks {
    Q_OBJECT
public:
    explicit TGeneralDM(NotificationComponent* owner = nullptr, QObject* parent = nullptr);
    ~TGeneralDM() override;

    NotificationComponent* ownerComponent() const { return m_owner; }

private:
    NotificationComponent* m_owner;
};

} // namespace orvik
