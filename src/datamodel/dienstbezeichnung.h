#pragma once

#include "datamodel/kennzahlbezeichnung.h"

namespace orvik {

// A official title of a teacher.
class TDienstbezeichnung : public TKennzahlBezeichnung {
    ORVIK_MODEL_CLASS(TDienstbezeichnung, TKennzahlBezeichnung)
public:
    using TKennzahlBezeichnung::TKennzahlBezeichnung;
};

} // namespace orvik
