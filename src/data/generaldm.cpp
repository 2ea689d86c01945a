#include "data/generaldm.h"

#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"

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

bool TGeneralDM::handlesNotification(int code) const
{
    switch (code) {
    case msgQueryCloseJahrgang:
    case msgCloseJahrgang:
    case msgOpenJahrgang:
    case msgJahrgangChanged:
    case msgCheckAlleSchueler:
    case msgZeitpunktChanged:
    case msgSchuelerDataChanged:
    case msgQueryCloseForPPEditor:
    case msgCloseForPPEditor:
    case msgPPEditorClosed:
    case msgCheckStaendeChanged:
    case msgBelBeruecksichtigungChanged:
    case msgSchuelerFilterChanged:
    case msgKWStateChanged:
    case msgQueryCloseKW:
    case msgCloseKW:
        return true;
    default:
        return false;
    }
}

void TGeneralDM::notificationHook(int code)
{
    switch (code) {
    case msgQueryCloseJahrgang: QueryCloseJahrgang(); break;
    case msgCloseJahrgang: CloseJahrgang(); break;
    case msgOpenJahrgang: OpenJahrgang(); break;
    case msgJahrgangChanged: JahrgangChanged(); break;
    case msgCheckAlleSchueler: CheckAlleSchueler(); break;
    case msgZeitpunktChanged: ZeitpunktChanged(); break;
    case msgSchuelerDataChanged: SchuelerDataChanged(); break;
    case msgQueryCloseForPPEditor: QueryCloseForPPEditor(); break;
    case msgCloseForPPEditor: CloseForPPEditor(); break;
    case msgPPEditorClosed: PPEditorClosed(); break;
    case msgCheckStaendeChanged: CheckStaendeChanged(); break;
    case msgBelBeruecksichtigungChanged: BelBeruecksichtigungChanged(); break;
    case msgSchuelerFilterChanged: SchuelerFilterChanged(); break;
    case msgKWStateChanged: KWStateChanged(); break;
    case msgQueryCloseKW: QueryCloseKW(); break;
    case msgCloseKW: CloseKW(); break;
    default: break;
    }
}

} // namespace orvik
