#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/fach.h"

namespace orvik {

// The school's subjects; deleted ones stay in the list as posDeleted so
// that old references still resolve.
class TFaecherListe : public TTypedList<TFach, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TFaecherListe, TBaseObjectList)
public:
    using TTypedList<TFach, TBaseObjectList>::TTypedList;

    TFach* Find(const TtiOID& oid) const { return oid.IsNull() ? nullptr : TTypedList::Find(oid); }
    // Deleted subjects count too; 0 when none is above 0.
    int MaxFachfolge() const;
    // Each message once.
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
};

} // namespace orvik

namespace orvik {

// The subject in the school's list; nothing for a null id or when the
// lookup fails.
TFach* FachDerSchule(const TtiOID& id);

} // namespace orvik
