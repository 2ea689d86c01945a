#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/nachbarschule.h"

namespace orvik {

// The neighbouring schools.
class TNachbarschulenListe : public TTypedList<tNachbarschule, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TNachbarschulenListe, TBaseObjectList)
public:
    using TTypedList<tNachbarschule, TBaseObjectList>::TTypedList;

    // Nothing for a null identifier.
    tNachbarschule* Find(const TtiOID& oid) const { return oid.IsNull() ? nullptr : TTypedList::Find(oid); }
    // The first school not deleted with the name (without regard to case).
    tNachbarschule* FindeBySchulformName(const QString& name) const;
    // The school "keine".
    tNachbarschule* ItemKeine() const;
    // A name that begins with a school-form abbreviation, or "keine".
    static bool IstSchulformNameErlaubt(const QString& name, QString& meldung);
};

} // namespace orvik
