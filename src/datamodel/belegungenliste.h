#pragma once

#include "datamodel/baseobjectlist.h"
#include "datamodel/belegung.h"

namespace orvik {

// The enrolments of one year record; read only when the list itself is read.
class TBelegungenListe : public TTypedList<TBelegung, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TBelegungenListe, TBaseObjectList)
public:
    using TTypedList<TBelegung, TBaseObjectList>::TTypedList;

    TBelegung* Find(const TtiOID& oid) const { return oid.IsNull() ? nullptr : TTypedList::Find(oid); }
    // Items of their own class, with the list's state.
    TBelegungenListe* Clone() const;
    // "<pupil> - Belegungen" under a year record, else "Belegungen".
    QString GetCaption() const override;
};

} // namespace orvik
