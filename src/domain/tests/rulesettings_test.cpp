/*
 * Checks the rule settings that the program reads through ruleSettings(): the defaults without a
 * provider, a date rule as a free function, and a provider put in place by the caller. The
 * provider is global state, so the tests that depend on it set it themselves, and the last one
 * puts nullptr back.
 */
#include "domain/rulesettings.h"

#include <gtest/gtest.h>

using namespace orvik;

TEST(RuleSettings, DefaultsWithoutStore)
{
    setRuleSettings(nullptr);
    const TRuleSettings& s = ruleSettings();
    EXPECT_EQ(s.GetSchulart(), 0);
    EXPECT_TRUE(s.GetVSCheckStunden());
    EXPECT_TRUE(s.GetKSCheckStunden());
    EXPECT_FALSE(s.GetZaehlBegonneneFSBelegung());
}

TEST(RuleSettings, Jahrgang2019Ab2018)
{
    const QDate today(2026, 12, 16);
    struct Case { int jahrgang; bool expected; };
    // 3019 counts like 2019 while 2100 does not, so the rule is more than a comparison with 2019.
    for (Case c : {Case{2018, false}, Case{2019, true}, Case{3019, true}, Case{2099, true},
                   Case{1612, false}, Case{2100, false}}) {
        EXPECT_EQ(istJahrgang2019Ab2018(c.jahrgang, today), c.expected) << c.jahrgang;
    }
    // The date limit is 1 August 2018; one day earlier the same year group gives false.
    EXPECT_FALSE(istJahrgang2019Ab2018(2019, QDate(2018, 7, 31)));
    EXPECT_TRUE(istJahrgang2019Ab2018(2019, QDate(2018, 8, 1)));
}

TEST(RuleSettings, ReplacedProviderAnswersUntilReset)
{
    TFixedRuleSettings own;
    own.Schulart = 8;
    own.KSCheckStunden = false;
    own.Jahrgang = 2019;
    own.Heute = QDate(2026, 12, 16);
    setRuleSettings(&own);
    EXPECT_EQ(ruleSettings().GetSchulart(), 8);
    EXPECT_FALSE(ruleSettings().GetKSCheckStunden());
    EXPECT_TRUE(ruleSettings().istJahrgang2019Ab2018());
    EXPECT_TRUE(ruleSettings().istJahrgang2016Ab2019());
    // The provider is read at each call, so a change made after setRuleSettings takes effect at
    // once.
    own.Jahrgang = 1612;
    EXPECT_FALSE(ruleSettings().istJahrgang2016Ab2019());

    // own lives on this test's stack, so it must be unset before the test returns.
    setRuleSettings(nullptr);
    EXPECT_EQ(ruleSettings().GetSchulart(), 0);
    EXPECT_TRUE(ruleSettings().GetKSCheckStunden());
}
