/*
 * Gives teaching qualifications their own model type; the members come from TKennzahlBezeichnung.
 */
#pragma once

#include "datamodel/kennzahlbezeichnung.h"

namespace orvik {

// A teaching qualification.
class TLehramt : public TKennzahlBezeichnung {
    ORVIK_MODEL_CLASS(TLehramt, TKennzahlBezeichnung)
public:
    using TKennzahlBezeichnung::TKennzahlBezeichnung;
};

} // namespace orvik
