#pragma once

#include "datamodel/bezeichnung.h"

namespace orvik {

// A kind of special educational need.
class TSonderpaed : public TBezeichnung {
    ORVIK_MODEL_CLASS(TSonderpaed, TBezeichnung)
public:
    using TBezeichnung::TBezeichnung;
};

} // namespace orvik
