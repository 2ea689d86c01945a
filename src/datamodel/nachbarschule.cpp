/*
 * Copies the two text fields from another school and serves them by property name; a source of
 * another class is ignored, and other names go on to TBaseObject.
 */
#include "datamodel/nachbarschule.h"

namespace orvik {

void tNachbarschule::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* s = dynamic_cast<const tNachbarschule*>(&source)) {
        FSchulFormName = s->FSchulFormName;
        FVonNach = s->FVonNach;
    }
}

QVariant tNachbarschule::GetPropValue(const QString& name) const
{
    if (PropIs(name, "SchulFormName"))
        return FSchulFormName;
    if (PropIs(name, "VonNach"))
        return FVonNach;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
