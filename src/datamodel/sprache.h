/*
 * Gives languages a type of their own; all fields and behaviour come from TKennzahlBezeichnung.
 */
#pragma once

#include "datamodel/kennzahlbezeichnung.h"

namespace orvik {

// A language.
class TSprache : public TKennzahlBezeichnung {
    ORVIK_MODEL_CLASS(TSprache, TKennzahlBezeichnung)
public:
    using TKennzahlBezeichnung::TKennzahlBezeichnung;
};

} // namespace orvik
