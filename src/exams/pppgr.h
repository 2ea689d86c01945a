/*
 * Ties up to three teachers to an exam group through plain pointers that the group does not
 * delete.
 */
#pragma once

#include <QString>

namespace orvik {

class TPPlan;
class TPPLehrer;

// An exam group with its examiner, recorder and chair.
class TPPPGR
{
public:
    TPPPGR(TPPlan* aplan, const QString& akuerzel, TPPLehrer* apruefer, TPPLehrer* aproto,
           TPPLehrer* afpl)
        : plan(aplan), kuerzel(akuerzel), pruefer(apruefer), proto(aproto), fpl(afpl)
    {
    }

    bool HatLehrer(const TPPLehrer* lehrer) const
    {
        // A vacant role is null, so without the first test a null argument would match it.
        return lehrer && (pruefer == lehrer || proto == lehrer || fpl == lehrer);
    }

    TPPlan* plan;
    QString kuerzel;
    TPPLehrer* pruefer;
    TPPLehrer* proto;
    TPPLehrer* fpl;
};

} // namespace orvik
