/*
 * Keeps a borrowed pointer to the current provider, which must outlive its use, and falls back to
 * a local default.
 */
#include "rules/verskonferenzsettings.h"

namespace orvik {

namespace {
TVersKonferenzSettings* aktuelleSettings = nullptr;
}

TVersKonferenzSettings& versKonferenzSettings()
{
    static TFixedVersKonferenzSettings standard;
    return aktuelleSettings ? *aktuelleSettings : standard;
}

void setVersKonferenzSettings(TVersKonferenzSettings* s)
{
    aktuelleSettings = s;
}

} // namespace orvik
