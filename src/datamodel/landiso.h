#pragma once

#include "datamodel/baseobject.h"

namespace orvik {

class TLand;

// An ISO country with its code and names, pointing to a country of the
// country lookup.
class TLandIso : public TBaseObject {
    ORVIK_MODEL_CLASS(TLandIso, TBaseObject)
public:
    // A new entry points to the country "000" when the context's country
    // list is read.
    TLandIso();

    QString Code() const { return FCode; }
    void SetCode(const QString& v);
    QString Bezeichnung() const { return FBezeichnung; }
    void SetBezeichnung(const QString& v);
    QString Bezeichnung2() const { return FBezeichnung2; }
    void SetBezeichnung2(const QString& v);
    const TtiOID& LandID() const { return FLandID; }
    // Sets the country's identifier without marking the entry changed.
    void SetLandID(const TtiOID& id) { FLandID = id; }
    // The country in the context's list; when that lookup fails, the
    // country of the context's "not clarified" entry.
    TLand* Land() const;
    void SetLand(const TLand* land);

    QString GetCaption() const override;
    bool IsEmpty() const;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FBezeichnung;
    QString FBezeichnung2;
    QString FCode;
    TtiOID FLandID;
};

} // namespace orvik
