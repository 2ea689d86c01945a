#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/bezeichnungenliste.h"
#include "datamodel/ort.h"

namespace orvik {

// The places of the administration system.
class TOrteListe : public TTypedList<TOrt, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TOrteListe, TBaseObjectList)
public:
    using TTypedList<TOrt, TBaseObjectList>::TTypedList;

    TOrteListe* Clone() const { return CloneList(*this); }
    // The stored place with the postcode (exact) and the names (without
    // regard to case), or a new valid place added to the list; raises
    // "Angaben zu einem Ort enthielten Fehler. ..." for an invalid one.
    TOrt* FindCreate(const QString& plz, const QString& ortsname, const QString& ortsteil, const QString& landkreis);
    // Each message of the places not marked deleted, once.
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
};

} // namespace orvik
