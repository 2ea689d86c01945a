#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

// A place: postcode, name, part of the place and district.
class TOrt : public TBaseObject {
    ORVIK_MODEL_CLASS(TOrt, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    QString Landkreis() const { return FLandkreis; }
    void SetLandkreis(const QString& v);
    QString Name() const { return FName; }
    void SetName(const QString& v);
    QString Ortsteil() const { return FOrtsteil; }
    void SetOrtsteil(const QString& v);
    QString PLZ() const { return FPLZ; }
    void SetPLZ(const QString& v);

    // "PLZ Name (Ortsteil) (Landkreis)" without empty parts.
    QString GetCaption() const override;
    bool IsEmpty() const;
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FLandkreis;
    QString FName;
    QString FOrtsteil;
    QString FPLZ;
};

} // namespace orvik
