/*
 * Reads unread objects on demand: the walk offers an object, the state test in AcceptVisitor
 * decides, and Execute calls Read on the matching base type and logs it at debug level.
 */
#include "datamodel/visensureloaded.h"

#include "datamodel/baseobject.h"
#include "datamodel/baseobjectlist.h"
#include "platform/log/logger.h"

namespace orvik {

bool TVisEnsureLoaded::AcceptVisitor(TtiObject& object)
{
    // A non-list in posEmpty is passed over; only the key-only state posPK qualifies.
    return (object.IsList() && object.ObjectState() == posEmpty) || (!object.IsList() && object.ObjectState() == posPK);
}

void TVisEnsureLoaded::Execute(TtiObject& object)
{
    if (auto* l = dynamic_cast<TBaseObjectList*>(&object))
        l->Read();
    else if (auto* o = dynamic_cast<TBaseObject*>(&object))
        o->Read();
    else
        return;
    const TLogger log(QString::fromLatin1(LoggerNames::ObjectModel));
    if (log.isDebugEnabled())
        log.debug(QStringLiteral("TVisEnsureLoaded: %1 nachgeladen.").arg(object.ClassName()));
}

} // namespace orvik
