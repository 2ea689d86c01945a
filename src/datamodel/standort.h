/*
 * Declares a school site as a plain record of number, name and contact data. Values are read
 * directly from the fields and changed through setters, while copying and access by property name
 * are overrides of the base class.
 */
#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

// A site of the school.
class TStandort : public TBaseObject {
    ORVIK_MODEL_CLASS(TStandort, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    int Nr() const { return FNr; }
    void SetNr(int v);
    QString Name() const { return FName; }
    void SetName(const QString& v);
    QString Adresse() const { return FAdresse; }
    void SetAdresse(const QString& v);
    int PLZ() const { return FPLZ; }
    void SetPLZ(int v);
    QString Ort() const { return FOrt; }
    void SetOrt(const QString& v);
    QString Telefon() const { return FTelefon; }
    void SetTelefon(const QString& v);
    QString Fax() const { return FFax; }
    void SetFax(const QString& v);
    QString Email() const { return FEmail; }
    void SetEmail(const QString& v);

    // The name serves as caption, so a site without a name has an empty one.
    QString GetCaption() const override { return FName; }
    // Adds an error for a blank name; the caller judges by the list.
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    // Returns a new object with the same object state, which the caller owns.
    TStandort* Clone() const;
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    // A new site has the number 1 until another is set.
    int FNr = 1;
    QString FName;
    QString FAdresse;
    int FPLZ = 0;
    QString FOrt;
    QString FTelefon;
    QString FFax;
    QString FEmail;
};

} // namespace orvik
