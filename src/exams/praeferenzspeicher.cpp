#include "exams/praeferenzspeicher.h"

#include "exams/pplan.h"
#include "exams/pplehrer.h"
#include "exams/pppgr.h"
#include "exams/pppruefung.h"
#include "exams/ppschueler.h"

#include <algorithm>

namespace orvik {

TPraeferenzSpeicher::ProPruefung& TPraeferenzSpeicher::Pruefung(const TPPlan& plan, const TPPPruefung* e)
{
    ProPruefung& p = pruefungen[e];
    if (!p.plan) {
        // cells of the used grid only
        p.plan = &plan;
        p.e = e;
        p.gz = plan.genutztezeiten;
        p.gr = plan.genutzteraeume;
        const std::size_t zellen = std::size_t(plan.genutztetage) * std::size_t(p.gz);
        p.summen.assign(zellen * std::size_t(p.gr), 0);
        p.gesperrt.assign(zellen, 0);
        p.hoechste.assign(zellen, KeinRaum);
        p.folge.assign(zellen * std::size_t(p.gr), 0);
        p.bereit.assign(zellen, 0);
    }
    return p;
}

namespace {

// GewichteteBeguenstigung; most cells carry no preference
inline qint64 Gewichtet(qint32 p, qint32 gewicht)
{
    return p == 0 ? 0 : GewichteteBeguenstigung(p, gewicht);
}

} // namespace

void TPraeferenzSpeicher::ProPruefung::fuelle(int t, int z, std::size_t tz)
{
    const TPPlan& plan = *this->plan;
    qint64* zeile = summen.data() + tz * std::size_t(gr);
    quint8* folge = this->folge.data() + tz * std::size_t(gr);
    bereit[tz] = 1;
    quint32 gesperrt = 0;
    qint64 hoechste = KeinRaum;
    for (int r = 1; r <= gr; ++r) {
        const qint32 pp = plan.GetBeguenstigung(t, z, r), ps = e->schueler->GetBeguenstigung(t, z, r);
        bool sperre = pp == Gesperrt || ps == Gesperrt;
        qint64 v = Gewichtet(pp, plan.Wertung_PlanPositionBeguenstigung)
                   + Gewichtet(ps, plan.Wertung_SchuelerBeguenstigung);
        if (e->pgr)
            for (const TPPLehrer* l : {e->pgr->pruefer, e->pgr->proto, e->pgr->fpl})
                if (l) {
                    const qint32 pl = l->GetBeguenstigung(t, z, r);
                    v += Gewichtet(pl, plan.Wertung_LehrerBeguenstigung);
                    sperre = sperre || pl == Gesperrt;
                }
        zeile[r - 1] = v;
        if (sperre)
            gesperrt |= 1u << (r - 1);
        else
            hoechste = std::max(hoechste, v);
    }
    this->gesperrt[tz] = gesperrt;
    this->hoechste[tz] = hoechste;
    // insertion by sum: equal sums keep the room order
    for (int r = 1; r <= gr; ++r) {
        int k = r - 1;
        for (; k > 0 && zeile[folge[k - 1] - 1] < zeile[r - 1]; --k)
            folge[k] = folge[k - 1];
        folge[k] = quint8(r);
    }
}

} // namespace orvik
