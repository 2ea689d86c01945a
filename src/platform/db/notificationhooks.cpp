/*
 * Maps notification codes to named virtual functions that subclasses override. The dispatch of the
 * base class asks handlesNotification() first and calls notificationHook() only for accepted
 * codes, so both switches have to list the same codes.
 */
#include "platform/db/notificationhooks.h"

#include "platform/db/notifications.h"

namespace orvik {

bool TNotificationHooks::handlesNotification(int code) const
{
    // False stops more than the own hook: dispatchNotification() returns at once, so the owned
    // components miss the code too. msgUpdateKW (2064), for example, ends here.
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

void TNotificationHooks::notificationHook(int code)
{
    // A code added only to this switch never arrives through the dispatch; one added only to
    // handlesNotification() reaches the owned components but falls into default here.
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
