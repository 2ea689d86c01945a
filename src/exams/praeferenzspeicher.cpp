#include "exams/praeferenzspeicher.h"

#include "exams/pplan.h"
#include "exams/pplehrer.h"
#include "exams/pppgr.h"
#include "exams/pppruefung.h"
#include "exams/ppschueler.h"

namespace orvik {

TPraeferenzSpeicher::TZeile TPraeferenzSpeicher::Zeile(const TPPlan& plan, const TPPPruefung* e, int t, int z)
{
    // cells of the used grid only; its size stays during the run
    const int gz = plan.genutztezeiten, gr = plan.genutzteraeume;
    ProPruefung& p = pruefungen[e];
    if (p.summen.empty()) {
        const std::size_t zellen = std::size_t(plan.genutztetage) * std::size_t(gz);
        p.summen.assign(zellen * std::size_t(gr), 0);
        p.gesperrt.assign(zellen, 0);
        p.bereit.assign(zellen, false);
    }
    const std::size_t tz = std::size_t((t - 1) * gz + (z - 1));
    qint64* zeile = p.summen.data() + tz * std::size_t(gr);
    if (!p.bereit[tz]) {
        p.bereit[tz] = true;
        quint32 gesperrt = 0;
        for (int r = 1; r <= plan.genutzteraeume; ++r) {
            bool sperre = plan.IstGesperrt(t, z, r) || e->schueler->GetBeguenstigung(t, z, r) == Gesperrt;
            qint64 v = GewichteteBeguenstigung(plan.GetBeguenstigung(t, z, r),
                                               plan.Wertung_PlanPositionBeguenstigung)
                       + GewichteteBeguenstigung(e->schueler->GetBeguenstigung(t, z, r),
                                                 plan.Wertung_SchuelerBeguenstigung);
            if (e->pgr)
                for (const TPPLehrer* l : {e->pgr->pruefer, e->pgr->proto, e->pgr->fpl})
                    if (l) {
                        v += GewichteteBeguenstigung(l->GetBeguenstigung(t, z, r),
                                                     plan.Wertung_LehrerBeguenstigung);
                        sperre = sperre || l->GetBeguenstigung(t, z, r) == Gesperrt;
                    }
            zeile[r - 1] = v;
            if (sperre)
                gesperrt |= 1u << (r - 1);
        }
        p.gesperrt[tz] = gesperrt;
    }
    return {zeile, p.gesperrt[tz]};
}

} // namespace orvik
