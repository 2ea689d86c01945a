/*
 * Supplies the rule settings through a replaceable pointer, falling back to one shared defaults
 * object while the pointer is null.
 */
#include "domain/rulesettings.h"

namespace orvik {

bool istJahrgang2019Ab2018(int jahrgang, QDate today)
{
    // 2019 % 100 is 19 and passes; 2018 and the "none" value 0 do not.
    return today >= QDate(2018, 8, 1) && jahrgang % 100 > 18;
}

bool TFixedRuleSettings::istJahrgang2019Ab2018() const
{
    return ::orvik::istJahrgang2019Ab2018(Jahrgang, Heute.isValid() ? Heute : QDate::currentDate());
}

namespace {
TFixedRuleSettings& defaultRuleSettings()
{
    static TFixedRuleSettings defaults;
    return defaults;
}
TRuleSettings* currentRuleSettings = nullptr;
} // namespace

TRuleSettings& ruleSettings()
{
    return currentRuleSettings ? *currentRuleSettings : defaultRuleSettings();
}

void setRuleSettings(TRuleSettings* s)
{
    currentRuleSettings = s;
}

} // namespace orvik
