#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

class TAttributTyp;

// A pupil's value of one attribute type.
class TAttributWert : public TBaseObject {
    ORVIK_MODEL_CLASS(TAttributWert, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    const TtiOID& TypId() const { return FTypId; }
    void SetTypId(const TtiOID& id) { FTypId = id; }
    // The type in the school's attribute types; nothing when not found.
    TAttributTyp* Typ() const;
    void SetTyp(const TAttributTyp* typ);
    QString Wert() const { return FWert; }
    // A value that exists only as its type's default (no identifier,
    // posClean) becomes a new row.
    void SetWert(const QString& v);
    // The pupil the value belongs to (its owner's owner); nothing else.
    TtiObject* Schueler() const;

    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    TtiOID FTypId;
    QString FWert;
};

} // namespace orvik
