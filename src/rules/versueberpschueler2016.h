#pragma once

#include "rules/versueberpschueler2008.h"

namespace orvik {

// Promotion check of regulation 2016: points rules for year groups from
// 2019, the grade rules otherwise.
class TVersUeberpSchueler2016 : public TVersUeberpSchueler2012
{
public:
    bool EntscheideVersetzung(std::optional<int> Note10) override;
    bool IsUnterFach(const TVersFach* fach) const override;
    bool VersEmpfehlung() override { return EntscheideVersetzung(0); }
    LatinumArten CheckLatinum(bool Versetzt) const override;
    bool GetEPhSprachVerpfZweiteFSErf() const override { return FEPhSprachVerpfZweiteFSErf; }
    void SetEPhSprachVerpfZweiteFSErf(bool value) override { FEPhSprachVerpfZweiteFSErf = value; }

private:
    bool FEPhSprachVerpfZweiteFSErf = false;
};

} // namespace orvik
