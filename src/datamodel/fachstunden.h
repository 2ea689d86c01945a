/*
 * Declares an entry of hours tied to a subject and a school-form preset, both held as ids. The
 * pointer accessors resolve these ids when called. Access to the subject and the two captions is
 * virtual, so a derived class can supply them differently, and IsEmpty and IsValid follow it.
 */
#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

class TFach;
class TLehrer;
class TSchulformVorgaben;

// The teaching hours of a teacher in a subject for a school-form preset.
class TFachStunden : public TBaseObject {
    ORVIK_MODEL_CLASS(TFachStunden, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    const TtiOID& FachId() const { return FFachId; }
    // Stores the id without SetField, which SetFach does use.
    void SetFachId(const TtiOID& id) { FFachId = id; }
    const TtiOID& SchulformVorgabeID() const { return FSchulformVorgabeID; }
    void SetSchulformVorgabeID(const TtiOID& id) { FSchulformVorgabeID = id; }
    // Looked up in the school's lists; nothing when not found.
    virtual TFach* Fach() const;
    virtual void SetFach(const TFach* fach);
    TSchulformVorgaben* SchulformVorgabe() const;
    void SetSchulformVorgabe(const TSchulformVorgaben* vorgabe);
    double Stunden() const { return FStunden; }
    void SetStunden(double v) { SetField(FStunden, v); }
    virtual QString GetFachbezeichnung() const;
    virtual QString GetSchulformVorgabeBezeichnung() const;
    TLehrer* Lehrer() const;

    bool IsEmpty() const;
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    TtiOID FFachId;
    double FStunden = 0;
    // A null id means no preset: SchulformVorgabe() then returns null without a lookup, and
    // IsValid accepts it.
    TtiOID FSchulformVorgabeID;
};

} // namespace orvik
