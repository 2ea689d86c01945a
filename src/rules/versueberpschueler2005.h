#pragma once

#include "rules/eph2005sprachbedingung.h"
#include "rules/versueberpschueler.h"

namespace orvik {

// Promotion check of regulation 2005 (grade rules 1..6, 0 = no grade).
class TVersUeberpSchueler2005 : public TVersUeberpSchueler
{
public:
    bool EntscheideVersetzung(std::optional<int> Note10) override;
    TVersFachClass VersFachClass() const override { return &TVersFach2005::Create; }
    bool IsUnterFach(const TVersFach* fach) const override { return fach->punkte > 4; }
    bool VersEmpfehlung() override { return EntscheideVersetzung(0); }
    LatinumArten CheckLatinum(bool Versetzt) const override;

protected:
    // mandatory subjects, the two languages and all other usable marks
    void NimmRelevanteFaecher();
    // the Latin language: the last of the four with category Latin
    TFremdsprache* Lateinsprache() const;

private:
    TVersFach* WaehleSprache(const std::array<TVersFach*, 4>& l, TSprachPruefFunktion test,
                             const TVersFach* ausser) const;
};

// Promotion check of regulation 2007: the rules of 2005.
class TVersUeberpSchueler2007 : public TVersUeberpSchueler2005
{
};

} // namespace orvik
