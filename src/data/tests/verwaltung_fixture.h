#pragma once

#include "data/jahrgangverwaltung.h"
#include "lifecycle_fixture.h"

#include <memory>

namespace orvik::testing {

// The example year group 2025 and the year-group administration on the
// global module; its questions are answered from a list (no when empty).
class VerwaltungTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        if (HasFatalFailure())
            return;
        createExample(2025);
        TJahrgangVerwaltung::Hooks h;
        h.question = [this](const QString& t) {
            questions << t;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
        verwaltung = std::make_unique<TJahrgangVerwaltung>(*dm, h);
    }
    std::unique_ptr<TJahrgangVerwaltung> verwaltung;
    QList<bool> answers;
};

} // namespace orvik::testing
