#pragma once

#include "datamodel/verantwortlicher.h"

namespace orvik {

// A link between a pupil (the owner of its list) and a guardian, which the
// link owns.
class TSchuelerVerantwortlicher : public TBaseObject {
    ORVIK_MODEL_CLASS(TSchuelerVerantwortlicher, TBaseObject)
public:
    using TBaseObject::TBaseObject;
    ~TSchuelerVerantwortlicher() override;

    TVerantwortlicher* Verantwortlicher() const { return FVerantwortlicher.get(); }
    // Takes the guardian over without marking the link changed.
    void SetVerantwortlicher(TVerantwortlicher* v);
    // The pupil of the link, or nothing.
    TtiObject* Schueler() const;

    // The guardian is deleted with the link only when no other pupil has it.
    bool CascadesDeleteTo(const TtiObject& child) const override;
    void AfterMarkedDelete() override;
    void Children(std::vector<TtiObject*>& out) const override;
    void Assign(const TtiObject& source) override;

private:
    std::unique_ptr<TVerantwortlicher> FVerantwortlicher;
};

} // namespace orvik
