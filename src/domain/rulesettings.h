#pragma once

#include <QDate>

namespace orvik {

// The six values the rule engine reads from the installation and year-group
// settings.
class TRuleSettings
{
public:
    virtual ~TRuleSettings() = default;
    virtual int GetSchulart() const = 0;                  // SchulArten ordinal, default 0
    virtual bool GetVSCheckStunden() const = 0;           // default true
    virtual bool GetKSCheckStunden() const = 0;           // default true
    virtual bool GetZaehlBegonneneFSBelegung() const = 0; // default false
    virtual bool istJahrgang2019Ab2018() const = 0;
    virtual bool istJahrgang2016Ab2019() const = 0;
};

// True from 1 August 2018 on for year groups whose last two digits are above 18.
bool istJahrgang2019Ab2018(int jahrgang, QDate today);

// Fixed values, the defaults until a settings store answers.
class TFixedRuleSettings : public TRuleSettings
{
public:
    int GetSchulart() const override { return Schulart; }
    bool GetVSCheckStunden() const override { return VSCheckStunden; }
    bool GetKSCheckStunden() const override { return KSCheckStunden; }
    bool GetZaehlBegonneneFSBelegung() const override { return ZaehlBegonneneFSBelegung; }
    bool istJahrgang2019Ab2018() const override;
    bool istJahrgang2016Ab2019() const override { return istJahrgang2019Ab2018(); }

    int Schulart = 0;
    bool VSCheckStunden = true;
    bool KSCheckStunden = true;
    bool ZaehlBegonneneFSBelegung = false;
    int Jahrgang = 0;   // number of the open year group; 0: none
    QDate Heute;        // invalid: the current date
};

// The current provider (fixed defaults until replaced).
TRuleSettings& ruleSettings();
// nullptr restores the defaults; the provider is not owned.
void setRuleSettings(TRuleSettings* s);

} // namespace orvik
