#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/baseobjectlist.h"

namespace orvik {

// A subject named by id and name (the summaries of memberships).
class TFachRef : public TBaseObject {
    ORVIK_MODEL_CLASS(TFachRef, TBaseObject)
public:
    using TBaseObject::TBaseObject;
    const TtiOID& FachId() const { return OID(); }
    void SetFachId(const TtiOID& id) { OID() = id; }
    QString Bezeichnung;
    QString GetCaption() const override { return Bezeichnung; }
};

class TFachRefListe : public TTypedList<TFachRef, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TFachRefListe, TBaseObjectList)
public:
    using TTypedList<TFachRef, TBaseObjectList>::TTypedList;
};

} // namespace orvik
