#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/baseobjectlist.h"

namespace orvik {

// A kind of textbook loan: the share of the loan rate charged and whether
// books are lent at all.
class TLehrmittelausleihe : public TBaseObject {
    ORVIK_MODEL_CLASS(TLehrmittelausleihe, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    QString Bezeichnung() const { return FBezeichnung; }
    void SetBezeichnung(const QString& v) { SetField(FBezeichnung, v); }
    double Prozent() const { return FProzent; }
    void SetProzent(double v) { SetField(FProzent, v); }
    bool LeihtAus() const { return FLeihtAus; }
    void SetLeihtAus(bool v) { SetField(FLeihtAus, v); }

    bool IsEmpty() const { return FBezeichnung.trimmed().isEmpty() && FProzent == 100.0 && FLeihtAus; }
    QString GetCaption() const override { return FBezeichnung; }
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FBezeichnung;
    double FProzent = 100.0;
    bool FLeihtAus = true;
};

class TLehrmittelausleihenListe : public TTypedList<TLehrmittelausleihe, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TLehrmittelausleihenListe, TBaseObjectList)
public:
    using TTypedList<TLehrmittelausleihe, TBaseObjectList>::TTypedList;
    using TTypedList<TLehrmittelausleihe, TBaseObjectList>::Find;
    TLehrmittelausleihe* Find(int oid) const;
    // Id 500: no loan; id 504: the standard kind with the benefit. Nothing when missing.
    TLehrmittelausleihe* GetKeine() const { return Find(500); }
    TLehrmittelausleihe* GetStandardBeiBUT() const { return Find(504); }
    TLehrmittelausleihenListe* Clone() const;
};

} // namespace orvik
