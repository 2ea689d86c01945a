#pragma once

#include "rules/versueberpschueler.h"

namespace orvik {

// Promotion check of regulation 2002 (points rules).
class TVersUeberpSchueler2002 : public TVersUeberpSchueler
{
public:
    bool EntscheideVersetzung(std::optional<int> Note10) override;
    TVersFachClass VersFachClass() const override { return &TVersFach2002::Create; }
    bool VersEmpfehlung() override;
};

} // namespace orvik
