#pragma once

#include "datamodel/bezeichnung.h"

namespace orvik {

// A kind of special educational need.
class TSonderpaed : public TBezeichnung {
    ORVIK_MODEL_CLASS(TSonderpaed, TBezeichnung)
public:
    using TBezeichnung::TBezeichnung;
    // A name that another need of the list has too (trimmed, a to z
    // without case) adds "SonderPaed: Eine Bezeichnung ...".
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
};

} // namespace orvik
