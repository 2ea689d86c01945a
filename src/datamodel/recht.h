/*
 * Declares a right with a name and a description whose changes run through setters that mark it
 * dirty. IsValid demands the name, GetCaption shows it, and GetPropValue offers both texts by
 * property name.
 */
#pragma once

#include "datamodel/basebenutzer.h"

namespace orvik {

// A right of the administration system's rights table.
class tRecht : public TBaseBenutzer {
    ORVIK_MODEL_CLASS(tRecht, TBaseBenutzer)
public:
    using TBaseBenutzer::TBaseBenutzer;

    QString Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString& v);
    QString Beschreibung() const { return fBeschreibung; }
    void SetBeschreibung(const QString& v);

    // A name of blanks alone also counts as empty.
    bool IsEmpty() const { return fBezeichnung.trimmed().isEmpty(); }
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    tRecht* Clone() const;
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;
    QString GetCaption() const override { return fBezeichnung; }

private:
    QString fBezeichnung;
    QString fBeschreibung;
};

} // namespace orvik
