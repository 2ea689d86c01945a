#pragma once

#include "datamodel/bezeichnung.h"

namespace orvik {

// A support measure.
class TFoerderung : public TBezeichnung {
    ORVIK_MODEL_CLASS(TFoerderung, TBezeichnung)
public:
    using TBezeichnung::TBezeichnung;
};

} // namespace orvik
