#pragma once

#include "datamodel/baseobject.h"

#include <array>

namespace orvik {

class TSchulform;

// The presets of one school form: textbook-loan rates of the year levels
// 1 to 13 and whether deputies sit in the councils.
class TSchulformVorgaben : public TBaseObject {
    ORVIK_MODEL_CLASS(TSchulformVorgaben, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    const TtiOID& SchulformId() const { return FSchulformId; }
    void SetSchulformId(const TtiOID& id) { FSchulformId = id; }
    // In the context's school forms (read at first use), deleted ones too.
    TSchulform* Schulform() const;
    void SetSchulform(const TSchulform* schulform);
    // 0 for index 0; the rate of the year level 1 to 13.
    double GetLehrmittelausleiheSatz(int index) const;
    void SetLehrmittelausleiheSatz(int index, double value);
    bool StellVInSchulElternRat() const { return FStellVInSchulElternRat; }
    void SetStellVInSchulElternRat(bool v);
    bool StellVInSchuelerRat() const { return FStellVInSchuelerRat; }
    void SetStellVInSchuelerRat(bool v);
    // The short name of the school form, empty without one.
    QString Bezeichnung() const;

    QString GetCaption() const override { return Bezeichnung(); }
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    TtiOID FSchulformId;
    std::array<double, 13> FLAS{};
    bool FStellVInSchulElternRat = false;
    bool FStellVInSchuelerRat = false;
};

} // namespace orvik
