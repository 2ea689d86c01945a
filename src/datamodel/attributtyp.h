#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

enum TAttributTypTyp : int { attString, attBoolean, attInteger, attFloat };

// A kind of pupil attribute with its value type and default. A type with
// Datenschutz is deleted with every pupil's values of it.
class TAttributTyp : public TBaseObject {
    ORVIK_MODEL_CLASS(TAttributTyp, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    QString Bezeichnung() const { return FBezeichnung; }
    void SetBezeichnung(const QString& v);
    TAttributTypTyp Typ() const { return FTyp; }
    // Raises ERangeError for an ordinal above 3.
    void SetTyp(int v);
    QString Vorgabewert() const { return FVorgabeWert; }
    void SetVorgabewert(const QString& v);
    bool Datenschutz() const { return FDatenschutz; }
    void SetDatenschutz(bool v) { FDatenschutz = v; }

    // The name as reports know it: blanks as "_", umlauts spelt out,
    // other characters than letters and digits dropped.
    QString BerichtsFeldname() const;
    QString GetCaption() const override { return FBezeichnung; }
    bool IsEmpty() const;
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    bool FDatenschutz = true;
    QString FBezeichnung;
    TAttributTypTyp FTyp = attString;
    QString FVorgabeWert;
};

} // namespace orvik
