#include "datamodel/registervisitors.h"

#include "datamodel/visregistrierung.h"

namespace orvik {

void RegisterVisitors()
{
    TPersistenceManager& m = TPersistenceManager::Instance();
    // "StandardTask_Read", in the task's order
    RegisterVisSchulformVorgabenRead(m);
    RegisterVisStandortRead(m);
    RegisterVisAttributTypRead(m);
    RegisterVisSchulformRead(m);
    RegisterVisHerkunftRead(m);
    RegisterVisOrtRead(m);
    RegisterVisAttributWertRead(m);
    RegisterVisLandIsoRead(m);
    // "StandardTask_Save": inserters and updaters, then deleters
    RegisterVisSchulformVorgabenSave(m);
    RegisterVisStandortSave(m);
    RegisterVisAttributTypSave(m);
    RegisterVisSchulformSave(m);
    RegisterVisHerkunftSave(m);
    RegisterVisOrtSave(m);
    RegisterVisAttributWertSave(m);
    RegisterVisLandIsoSave(m);
    RegisterVisLandIsoDelete(m);
    RegisterVisSchulformVorgabenDelete(m);
    RegisterVisSchuleDelete(m);
    RegisterVisAttributTypDelete(m);
    RegisterVisSchulformDelete(m);
    RegisterVisOrtDelete(m);
    RegisterVisBezeichnungDelete(m);
    RegisterVisAttributWertDelete(m);
    // "BezeichnungTask_Read", "BezeichnungTask_Save"
    RegisterVisBezeichnungTasks(m);
    // "IdentTask_ReadNext", "IdentTask_Read", "IdentTask_Write"
    RegisterVisIdent(m);
    // "BenutzerTask_Read"
    RegisterVisBenutzerRead(m);
    RegisterVisRechtRead(m);
    RegisterVisRolleRead(m);
    // "BenutzerTask_Write"
    RegisterVisBenutzerWrite(m);
    RegisterVisRechtWrite(m);
    RegisterVisRolleWrite(m);
}

} // namespace orvik
