/*
 * Gives countries their own model type; the members come from TKennzahlBezeichnung.
 */
#pragma once

#include "datamodel/kennzahlbezeichnung.h"

namespace orvik {

// A country.
class TLand : public TKennzahlBezeichnung {
    ORVIK_MODEL_CLASS(TLand, TKennzahlBezeichnung)
public:
    using TKennzahlBezeichnung::TKennzahlBezeichnung;
};

} // namespace orvik
