/*
 * Declares a role known by its name alone. The name changes through a setter that marks the object
 * dirty, and it serves as caption, as property value and as the one required field.
 */
#pragma once

#include "datamodel/basebenutzer.h"

namespace orvik {

// A role of the administration system's users.
class tRolle : public TBaseBenutzer {
    ORVIK_MODEL_CLASS(tRolle, TBaseBenutzer)
public:
    using TBaseBenutzer::TBaseBenutzer;

    QString Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString& v);

    // Blanks do not count as a name.
    bool IsEmpty() const { return fBezeichnung.trimmed().isEmpty(); }
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    tRolle* Clone() const;
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;
    QString GetCaption() const override { return fBezeichnung; }

private:
    QString fBezeichnung;
};

} // namespace orvik
