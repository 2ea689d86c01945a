#pragma once

#include "data/tests/lifecycle_fixture.h"
#include "platform/ui/errorbox.h"

#include <QStringList>

namespace orvik::testing {

// The example year group 1612 open in the global and info modules, with the
// error boxes recorded.
class BeispielJahrgangTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        if (HasFatalFailure())
            return;
        createExample(1612);
        vorDemOeffnen();
        dm->setAktJahrgang(1612);
        dm->OeffneJahrgang(nullptr, true);
        ASSERT_TRUE(dm->isJahrgOffen());
        previous = SetErrorBoxPresenter([this](QWidget*, const QString& t) { errors << t; });
    }
    void TearDown() override
    {
        if (server().isConfigured())
            SetErrorBoxPresenter(previous);
        LifecycleTest::TearDown();
    }
    // What the year group needs before it is opened.
    virtual void vorDemOeffnen() {}
    // The fixture is ready: nothing failed on the way.
    bool bereit() const { return !HasFatalFailure(); }

    QStringList errors;
    ErrorBoxPresenter previous;
};

} // namespace orvik::testing
