#pragma once

#include "datamodel/bezeichnung.h"

namespace orvik {

// A lookup entry with a code and a statistics flag.
class TKennzahlBezeichnung : public TBezeichnung {
    ORVIK_MODEL_CLASS(TKennzahlBezeichnung, TBezeichnung)
public:
    using TBezeichnung::TBezeichnung;

    QString Kennzahl() const { return FKennzahl; }
    void SetKennzahl(const QString& v);
    bool StatRel() const { return FStatRel; }
    void SetStatRel(bool v);

    bool IsEmpty() const override { return Bezeichnung().trimmed().isEmpty() && FKennzahl.trimmed().isEmpty(); }
    // A code that another entry of the list holds too, or no code.
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FKennzahl;
    bool FStatRel = false;
};

} // namespace orvik
