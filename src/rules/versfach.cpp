/*
 * Decides whether one E-phase mark counts for the promotion and whether it may compensate a
 * deficit in another subject. The Create functions fit TVersFachClass, so a promotion check can
 * choose the kind of mark through a function pointer. The compensation rule reads the current
 * setting at each call, so a new provider affects later answers at once.
 */
#include "rules/versfach.h"

#include "domain/rulesettings.h"
#include "rules/verskonferenzsettings.h"

namespace orvik {

namespace {
constexpr FachKategorienSet KatVersKernfaecher = {fkDeutsch, fkMathematik, fkEnglisch, fkFranzoesisch, fkSpanisch,
                                                  fkLatein, fkGriechisch, fkHebraeisch, fkSonstFremdsprache};
}

bool TVersFach::IsAusgleichsFachFuer(const TVersFach* f) const
{
    if (versKonferenzSettings().GetVorschlagVersKonferenz() != vvKernFachMitKernFach)
        return true;
    // Only a core subject may compensate a core subject; any other deficit takes any subject.
    // Sport cannot offset mathematics, but mathematics can offset sport.
    return !KatVersKernfaecher.contains(f->kat) || KatVersKernfaecher.contains(kat);
}

std::unique_ptr<TVersFach> TVersFach2002::Create(FachKategorien nkat, const QString& nkuerzel, int npunkte,
                                                 const QString& nkurs, int nsem, bool AEpo)
{
    return std::make_unique<TVersFach2002>(nkat, nkuerzel, npunkte, nkurs, nsem, AEpo);
}

bool TVersFach2002::IsNutzbar() const
{
    if (sem == 2)
        return true;
    if (sem != 1)
        return false;
    const int schulart = ruleSettings().GetSchulart();
    if (schulart == saGymnasium || schulart == saKGS_SZ)
        return KatGeschichteErdkunde.contains(kat);
    return KatPolitikGeschichte.contains(kat);
}

std::unique_ptr<TVersFach> TVersFach2005::Create(FachKategorien nkat, const QString& nkuerzel, int npunkte,
                                                 const QString& nkurs, int nsem, bool AEpo)
{
    return std::make_unique<TVersFach2005>(nkat, nkuerzel, npunkte, nkurs, nsem, AEpo);
}

} // namespace orvik
