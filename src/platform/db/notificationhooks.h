#pragma once

#include "platform/db/notificationreceiver.h"

namespace orvik {

// Turns the application notifications that data modules and windows share
// into calls of virtual hooks, empty here.
class TNotificationHooks : public NotificationComponent {
public:
    virtual void QueryCloseJahrgang() {}
    virtual void CloseJahrgang() {}
    virtual void OpenJahrgang() {}
    virtual void JahrgangChanged() {}
    virtual void CheckAlleSchueler() {}
    virtual void ZeitpunktChanged() {}
    virtual void SchuelerDataChanged() {}
    virtual void QueryCloseForPPEditor() {}
    virtual void CloseForPPEditor() {}
    virtual void PPEditorClosed() {}
    virtual void CheckStaendeChanged() {}
    virtual void BelBeruecksichtigungChanged() {}
    virtual void SchuelerFilterChanged() {}
    virtual void KWStateChanged() {}
    virtual void QueryCloseKW() {}
    virtual void CloseKW() {}

protected:
    bool handlesNotification(int code) const override;
    void notificationHook(int code) override;
};

} // namespace orvik
