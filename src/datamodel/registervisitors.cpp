#include "datamodel/registervisitors.h"

#include "datamodel/visregistrierung.h"

namespace orvik {

void RegisterVisitors()
{
    TPersistenceManager& m = TPersistenceManager::Instance();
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
