#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

// A school form with its statistics code; its short name is the caption.
class TSchulform : public TBaseObject {
    ORVIK_MODEL_CLASS(TSchulform, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    QString Bezeichnung() const { return FBezeichnung; }
    void SetBezeichnung(const QString& v);
    int Kennzahl() const { return FKennzahl; }
    void SetKennzahl(int v);
    QString Kuerzel() const { return FKuerzel; }
    void SetKuerzel(const QString& v);
    bool StatRel() const { return FStatRel; }
    void SetStatRel(bool v);
    // The school holds a preset of this school form that is not deleted.
    bool Ausgewaehlt() const;

    QString GetCaption() const override { return FKuerzel; }
    bool IsEmpty() const;
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FBezeichnung;
    int FKennzahl = 0;
    QString FKuerzel;
    bool FStatRel = false;
};

} // namespace orvik
