#pragma once

#include "exams/dm/ppdm.h"

#include <QString>

#include <functional>

namespace orvik {

// The test of the stored plan of one plan type from the main window: builds
// the plan, tells whether every exam has a place, discards it and writes
// nothing. A build error propagates to the caller's error box.
class TPPlanPruefung
{
public:
    struct Meldungen {
        std::function<void(const QString&)> information;  // the plan is complete
        std::function<void(const QString&)> fehler;       // exams without a place
    };

    static void Ausfuehren(const TPPDMUmgebung& umgebung, PPlanTypen typ, const TPPDM::Hooks& hooks,
                           const Meldungen& meldungen);
};

} // namespace orvik
