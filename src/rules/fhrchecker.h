#pragma once

#include "rules/fhrmodell.h"

namespace orvik {

// The conditions of the school part of the Fachhochschulreife at day
// schools. Silent: stop at the first unmet condition and add no text; loud:
// test every condition and add the text of each unmet one to
// AErgebnis.Fehler. True when every condition tested holds.
class TFHRChecker
{
public:
    virtual ~TFHRChecker() = default;
    // exam subjects 1 and 2, German, mathematics: what the search fixes first
    virtual bool CheckStatic(TFHRErgebnis& AErgebnis, bool ASilent) const;
    // the whole selection
    virtual bool CheckVariable(TFHRErgebnis& AErgebnis, bool ASilent) const;
    // both, always both
    bool Check(TFHRErgebnis& AErgebnis, bool ASilent) const;
    // single-weight courses to count
    virtual int GetAnzahlEinfachVorgabe() const { return 11; }
};

// The evening grammar school's conditions.
class TFHRCheckerAbendgymnasium : public TFHRChecker
{
public:
    bool CheckStatic(TFHRErgebnis& AErgebnis, bool ASilent) const override;
    bool CheckVariable(TFHRErgebnis& AErgebnis, bool ASilent) const override;
};

// course sets the conditions and the search share
namespace fhr {
inline constexpr TFHREinbringungSet Gezaehlt{ebGesamt};
inline constexpr KursTypenSet AlleTypen{ktENiv, ktGNiv3, ktGNiv2};
inline constexpr KursTypenSet Vierstuendig{ktENiv, ktGNiv3};
inline constexpr KursTypenSet Zweistuendig{ktGNiv2};
inline constexpr PKennungenSet P12{pkP1, pkP2};
inline constexpr PKennungenSet Einfach{pkP3, pkP4, pkP5, pkPErsatz, pkOhne};
inline constexpr PKennungenSet AlleKennungen{pkP1, pkP2, pkP3, pkP4, pkP5, pkPErsatz, pkOhne};
} // namespace fhr

} // namespace orvik
