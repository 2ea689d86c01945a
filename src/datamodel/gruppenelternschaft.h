#pragma once

#include "datamodel/elternschaft.h"

namespace orvik {

// Representative of the group that owns the record's list.
class TGruppenelternschaft : public TElternschaft {
    ORVIK_MODEL_CLASS(TGruppenelternschaft, TElternschaft)
public:
    using TElternschaft::TElternschaft;
    // The group owning the list, or nothing.
    TtiObject* Gruppe() const { return Owner() ? Owner()->Owner() : nullptr; }
    // The group written is always the owning one; this only marks the record changed.
    void SetGruppe(const TtiObject* gruppe)
    {
        Q_UNUSED(gruppe);
        SetDirty(true);
    }
};

} // namespace orvik
