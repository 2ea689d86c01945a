/*
 * Answers the rule engine by forwarding every question to the settings store or the two injected
 * functions, keeping no values of its own.
 */
#include "data/infodmrulesettings.h"

#include "data/infodm.h"

namespace orvik {

TInfoDMRuleSettings::TInfoDMRuleSettings(TInfoDM& info, std::function<int()> jahrgangNr, std::function<QDate()> today)
    : m_info(info)
    , m_jahrgang(std::move(jahrgangNr))
    , m_today(std::move(today))
{
}

int TInfoDMRuleSettings::GetSchulart() const
{
    return m_info.GetSchulart();
}

bool TInfoDMRuleSettings::GetVSCheckStunden() const
{
    return m_info.GetVSCheckStunden();
}

bool TInfoDMRuleSettings::GetKSCheckStunden() const
{
    return m_info.GetKSCheckStunden();
}

bool TInfoDMRuleSettings::GetZaehlBegonneneFSBelegung() const
{
    return m_info.GetZaehlBegonneneFSBelegung();
}

bool TInfoDMRuleSettings::istJahrgang2019Ab2018() const
{
    // With no date function the system date counts; with no number function the year group counts
    // as 0.
    const QDate today = m_today ? m_today() : QDate::currentDate();
    return orvik::istJahrgang2019Ab2018(m_jahrgang ? m_jahrgang() : 0, today);
}

} // namespace orvik
