#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/halbjahre.h"

namespace orvik {

class TFach;
class TLehrer;

// Which subject the pupils of a group take in which half-years.
class TGruppe;

class TFachVorgabe : public TBaseObject {
    ORVIK_MODEL_CLASS(TFachVorgabe, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    int Bis() const { return FBis; }
    void SetBis(int v) { SetField(FBis, HalbjahrBis(v, FVon)); }
    int Von() const { return FVon; }
    void SetVon(int v) { SetField(FVon, HalbjahrVon(v, FBis)); }
    const TtiOID& FachId() const { return FFachId; }
    void SetFachId(const TtiOID& id) { FFachId = id; }
    const TtiOID& LehrerId() const { return FLehrerId; }
    void SetLehrerId(const TtiOID& id) { FLehrerId = id; }
    // In the school's subjects; nothing when not found.
    TFach* Fach() const;
    void SetFach(const TFach* fach);
    // In the context's teacher list as it stands (not read here).
    TLehrer* Lehrer() const;
    void SetLehrer(const TLehrer* lehrer);
    TFremdsprachenTyp FremdsprachenTyp() const { return FFremdsprachenTyp; }
    void SetFremdsprachenTyp(int v) { SetField(FFremdsprachenTyp, PruefeFremdsprachenTyp(v)); }

    bool IsEmpty() const;
    // Same subject, and this preset covers the other's half-years.
    bool Erfuellt(const TFachVorgabe& andere) const;
    // Enforced on the records of the group.
    void Durchsetzen(TGruppe& gruppe) const;
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    int FBis = 2;
    TtiOID FFachId;
    int FVon = 1;
    TtiOID FLehrerId;
    TFremdsprachenTyp FFremdsprachenTyp = fstNichtZutreffend;
};

} // namespace orvik
