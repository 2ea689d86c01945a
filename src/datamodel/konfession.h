/*
 * Gives denominations their own model type; constructors and behaviour come from
 * TKennzahlBezeichnung, with no fields added here.
 */
#pragma once

#include "datamodel/kennzahlbezeichnung.h"

namespace orvik {

// A religious denomination.
class TKonfession : public TKennzahlBezeichnung {
    ORVIK_MODEL_CLASS(TKonfession, TKennzahlBezeichnung)
public:
    using TKennzahlBezeichnung::TKennzahlBezeichnung;
};

} // namespace orvik
