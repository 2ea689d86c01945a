// The entries of the valence optimisation and the sport-theory merge open
// their modal dialogs, and nothing without a year group.

#include "app/checkdialogeoeffner.h"

#include "ui/main/hauptmenueoeffner.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {

TEST(CheckDialogeOeffner, BothEntriesAreModalAndNeedAYearGroup)
{
    THauptmenueOeffner::Leeren();
    RegistriereCheckDialoge();
    for (const char* n : {"ValenzenOptimierungItem", "EingliedernItem"}) {
        const TMenueOeffner* o = THauptmenueOeffner::FuerEintrag(QString::fromLatin1(n));
        ASSERT_NE(o, nullptr) << n;
        ASSERT_TRUE(bool(o->dialog)) << n;
        EXPECT_FALSE(bool(o->befehl)) << n;
        ASSERT_TRUE(bool(o->verfuegbar)) << n;
        EXPECT_FALSE(o->verfuegbar()) << n;
        EXPECT_EQ(o->dialog(nullptr), nullptr) << n;
    }
    THauptmenueOeffner::Leeren();
}

} // namespace
