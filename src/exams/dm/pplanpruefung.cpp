/*
 * Tests the stored plan with a temporary TPPDM. The order of calls matters: opening builds the
 * plan, the result is read from it, and VerwirfPlan() drops it before the close message goes out.
 * If the build filled the error list, neither message appears.
 */
#include "exams/dm/pplanpruefung.h"

#include "exams/pplan.h"
#include "platform/db/notifications.h"

#include <memory>

namespace orvik {

void TPPlanPruefung::Ausfuehren(const TPPDMUmgebung& umgebung, PPlanTypen typ, const TPPDM::Hooks& hooks,
                                const Meldungen& meldungen)
{
    auto dm = std::make_unique<TPPDM>(umgebung, typ, hooks);
    PPDM = dm.get();
    dm->dispatchNotification(msgOpenJahrgang);
    if (dm->Fehlerliste().zeilen.isEmpty()) {
        if (dm->aktplan()->ExistierenNichtGesetztePruefungen()) {
            if (meldungen.fehler)
                meldungen.fehler(QStringLiteral("Es wurde nicht für jede Prüfung ein Prüfungsplatz bestimmt"));
        } else if (meldungen.information) {
            meldungen.information(QStringLiteral("Der Prüfungsplan ist vollständig und kollisionsfrei"));
        }
    }
    dm->VerwirfPlan();
    dm->dispatchNotification(msgCloseJahrgang);
}

} // namespace orvik
