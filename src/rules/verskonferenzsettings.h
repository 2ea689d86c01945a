#pragma once

#include "domain/abitypes.h"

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

// The current provider (the fixed default until replaced).
TVersKonferenzSettings& versKonferenzSettings();
// nullptr restores the default; the provider is not owned.
void setVersKonferenzSettings(TVersKonferenzSettings* s);

} // namespace orvik
