#include "exams/praeferenzspeicher.h"

#include "exams/pplan.h"
#include "exams/pplehrer.h"
#include "exams/pppgr.h"
#include "exams/pppruefung.h"
#include "exams/ppschueler.h"

namespace orvik {

const qint64* TPraeferenzSpeicher::Zeile(const TPPlan& plan, const TPPPruefung* e, int t, int z)
{
    ProPruefung& p = pruefungen[e];
    if (p.summen.empty()) {
        p.summen.assign(std::size_t(ZellenAnzahl), 0);
        p.bereit.assign(std::size_t(TagMax * ZeitMax), false);
    }
    qint64* zeile = p.summen.data() + ZellenIndex(t, z, 1);
    if (!p.bereit[std::size_t(TagZeitIndex(t, z))]) {
        p.bereit[std::size_t(TagZeitIndex(t, z))] = true;
        for (int r = 1; r <= plan.genutzteraeume; ++r) {
            qint64 v = GewichteteBeguenstigung(plan.GetBeguenstigung(t, z, r),
                                               plan.Wertung_PlanPositionBeguenstigung)
                       + GewichteteBeguenstigung(e->schueler->GetBeguenstigung(t, z, r),
                                                 plan.Wertung_SchuelerBeguenstigung);
            if (e->pgr)
                for (const TPPLehrer* l : {e->pgr->pruefer, e->pgr->proto, e->pgr->fpl})
                    if (l)
                        v += GewichteteBeguenstigung(l->GetBeguenstigung(t, z, r),
                                                     plan.Wertung_LehrerBeguenstigung);
            zeile[r - 1] = v;
        }
    }
    return zeile;
}

} // namespace orvik
