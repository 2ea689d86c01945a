#include "exams/praeferenzspeicher.h"

#include "exams/pplan.h"
#include "exams/pplehrer.h"
#include "exams/pppgr.h"
#include "exams/pppruefung.h"
#include "exams/ppschueler.h"

#include <algorithm>
#include <cstdint>

namespace orvik {

TPraeferenzSpeicher::ProPruefung& TPraeferenzSpeicher::holePruefung(const TPPPruefung* e)
{
    Zuletzt& z = zuletzt[(reinterpret_cast<std::uintptr_t>(e) >> 4) % zuletzt.size()];
    if (z.e != e) {
        z.e = e;
        z.p = &pruefungen[e];
    }
    return *z.p;
}

TPraeferenzSpeicher::TZeile TPraeferenzSpeicher::Zeile(const TPPlan& plan, const TPPPruefung* e, int t, int z)
{
    // cells of the used grid only; its size stays during the run
    const int gz = plan.genutztezeiten, gr = plan.genutzteraeume;
    ProPruefung& p = holePruefung(e);
    if (p.summen.empty()) {
        const std::size_t zellen = std::size_t(plan.genutztetage) * std::size_t(gz);
        p.summen.assign(zellen * std::size_t(gr), 0);
        p.gesperrt.assign(zellen, 0);
        p.hoechste.assign(zellen, KeinRaum);
        p.folge.assign(zellen * std::size_t(gr), 0);
        p.bereit.assign(zellen, 0);
    }
    const std::size_t tz = std::size_t((t - 1) * gz + (z - 1));
    qint64* zeile = p.summen.data() + tz * std::size_t(gr);
    quint8* folge = p.folge.data() + tz * std::size_t(gr);
    if (!p.bereit[tz]) {
        p.bereit[tz] = 1;
        quint32 gesperrt = 0;
        qint64 hoechste = KeinRaum;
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
            else
                hoechste = std::max(hoechste, v);
        }
        p.gesperrt[tz] = gesperrt;
        p.hoechste[tz] = hoechste;
        // insertion by sum: equal sums keep the room order
        for (int r = 1; r <= gr; ++r) {
            int k = r - 1;
            for (; k > 0 && zeile[folge[k - 1] - 1] < zeile[r - 1]; --k)
                folge[k] = folge[k - 1];
            folge[k] = quint8(r);
        }
    }
    return {zeile, p.gesperrt[tz], p.hoechste[tz], folge};
}

} // namespace orvik
