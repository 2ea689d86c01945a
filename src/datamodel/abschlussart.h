#pragma once

#include "datamodel/kennzahlbezeichnung.h"

namespace orvik {

// A kind of school-leaving qualification.
class TAbschlussArt : public TKennzahlBezeichnung {
    ORVIK_MODEL_CLASS(TAbschlussArt, TKennzahlBezeichnung)
public:
    using TKennzahlBezeichnung::TKennzahlBezeichnung;
};

} // namespace orvik
