#pragma once

#include "datamodel/bezeichnung.h"

namespace orvik {

// A profile of a year record.
class TProfil : public TBezeichnung {
    ORVIK_MODEL_CLASS(TProfil, TBezeichnung)
public:
    using TBezeichnung::TBezeichnung;
};

} // namespace orvik
