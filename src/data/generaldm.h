#pragma once

#include "platform/db/notificationreceiver.h"

#include <QObject>

namespace orvik {

// Base of the data modules: turns the application notifications into calls
// of virtual hooks and passes them on to the components it owns (2024 and
// 2025 to the components first, last to first, then the hook; every other
// code hook first, then the components first to last). 2028 and 2064 are
// ignored. A module without owner is one of the application's components.
class TGeneralDM : public QObject, public NotificationComponent {
    Q_OBJECT
public:
    explicit TGeneralDM(NotificationComponent* owner = nullptr, QObject* parent = nullptr);
    ~TGeneralDM() override;

    NotificationComponent* ownerComponent() const { return m_owner; }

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

private:
    NotificationComponent* m_owner;
};

} // namespace orvik
