#pragma once

#include "domain/abitypes.h"

#include <functional>

namespace orvik {

// The year-group setting "VorschlagVersKonferenz" read by the promotion check.
class TVersKonferenzSettings
{
public:
    virtual ~TVersKonferenzSettings() = default;
    virtual VorschlaegeVersKonferenz GetVorschlagVersKonferenz() const = 0; // default vvKernFachMitKernFach
};

// A fixed value, the default until a settings store answers.
class TFixedVersKonferenzSettings : public TVersKonferenzSettings
{
public:
    VorschlaegeVersKonferenz GetVorschlagVersKonferenz() const override { return VorschlagVersKonferenz; }

    VorschlaegeVersKonferenz VorschlagVersKonferenz = vvKernFachMitKernFach;
};

// The value a function reads (the year-group store of the program); codes
// outside the enumeration count as the default.
class TFunktionVersKonferenzSettings : public TVersKonferenzSettings
{
public:
    explicit TFunktionVersKonferenzSettings(std::function<int()> lesen) : m_lesen(std::move(lesen)) {}
    VorschlaegeVersKonferenz GetVorschlagVersKonferenz() const override
    {
        const int v = m_lesen ? m_lesen() : int(vvKernFachMitKernFach);
        return v >= 0 && v < VorschlaegeVersKonferenzCount ? VorschlaegeVersKonferenz(v) : vvKernFachMitKernFach;
    }

private:
    std::function<int()> m_lesen;
};

// The current provider (the fixed default until replaced).
TVersKonferenzSettings& versKonferenzSettings();
// nullptr restores the default; the provider is not owned.
void setVersKonferenzSettings(TVersKonferenzSettings* s);

} // namespace orvik
