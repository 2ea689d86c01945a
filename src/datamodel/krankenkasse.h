#pragma once

#include "datamodel/bezeichnung.h"

namespace orvik {

// A health insurer.
class TKrankenkasse : public TBezeichnung {
    ORVIK_MODEL_CLASS(TKrankenkasse, TBezeichnung)
public:
    using TBezeichnung::TBezeichnung;
};

} // namespace orvik
