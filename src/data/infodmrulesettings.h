#pragma once

#include "domain/rulesettings.h"

#include <functional>

namespace orvik {

class TInfoDM;

// The six values of the rule engine from the settings stores: the school
// kind from the base data, the three switches from the open year group, and
// the two computed answers from the open year group's number.
class TInfoDMRuleSettings : public TRuleSettings {
public:
    TInfoDMRuleSettings(TInfoDM& info, std::function<int()> jahrgangNr, std::function<QDate()> today = {});

    int GetSchulart() const override;
    bool GetVSCheckStunden() const override;
    bool GetKSCheckStunden() const override;
    bool GetZaehlBegonneneFSBelegung() const override;
    bool istJahrgang2019Ab2018() const override;
    bool istJahrgang2016Ab2019() const override { return istJahrgang2019Ab2018(); }

private:
    TInfoDM& m_info;
    std::function<int()> m_jahrgang;
    std::function<QDate()> m_today;
};

} // namespace orvik
