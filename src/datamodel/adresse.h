#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

class TOrt;
class TPerson;

// A postal address of a person (table adresse).
class TAdresse : public TBaseObject {
    ORVIK_MODEL_CLASS(TAdresse, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    QString Strasse() const { return FStrasse; }
    void SetStrasse(const QString& v);
    QString OPNV() const { return FOPNV; }
    void SetOPNV(const QString& v);
    // 1 main residence, 2 second residence, 0 neither.
    int WohnsitzNr() const { return FWohnsitzNr; }
    void SetWohnsitzNr(int v);
    bool Hauptwohnsitz() const { return FWohnsitzNr == 1; }
    void SetHauptwohnsitz(bool v);
    bool Zweitwohnsitz() const { return FWohnsitzNr == 2; }
    void SetZweitwohnsitz(bool v);
    TtiOID OrtId() const { return FOrtId; }
    void SetOrtId(const TtiOID& id);
    // Looked up in the context's places; nullptr on any failure.
    TOrt* Ort() const;
    void SetOrt(const TOrt* ort);
    // The owning person (the list's owner).
    TPerson* Person() const;

    // Blank street and connection, and no place or the default place.
    bool IsEmpty() const;
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FStrasse;
    QString FOPNV;
    int FWohnsitzNr = 1;
    TtiOID FOrtId;
};

} // namespace orvik
