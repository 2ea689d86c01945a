/*
 * Computes an exam's weighted preference sums per day, time and room, one (t, z) row at a time
 * when first needed. suche sets up the storage, fuelle adds the pupil's share to a plan and
 * teacher share kept once per exam group, and sortiere ranks the rooms of a filled row. The bereit
 * flags tell which rows have been written, because the sum and order arrays start uninitialised.
 */
#include "exams/praeferenzspeicher.h"

#include "exams/pplan.h"
#include "exams/pplehrer.h"
#include "exams/pppgr.h"
#include "exams/pppruefung.h"
#include "exams/ppschueler.h"

#include <algorithm>

namespace orvik {

TPraeferenzSpeicher::ProPruefung& TPraeferenzSpeicher::suche(const TPPlan& plan, const TPPPruefung* e)
{
    ProPruefung& p = pruefungen[e];
    // A new map entry has no plan yet, so the setup runs once per exam.
    if (!p.plan) {
        // cells of the used grid only
        p.plan = &plan;
        p.e = e;
        p.gz = plan.genutztezeiten;
        p.gr = plan.genutzteraeume;
        const std::size_t zellen = std::size_t(plan.genutztetage) * std::size_t(p.gz);
        p.summen = std::make_unique_for_overwrite<qint64[]>(zellen * std::size_t(p.gr));
        p.gesperrt.assign(zellen, 0);
        p.hoechste.assign(zellen, KeinRaum);
        p.folge = std::make_unique_for_overwrite<quint8[]>(zellen * std::size_t(p.gr));
        p.bereit.assign(zellen, 0);
        // Empty roles are skipped; a teacher entered in two roles is listed twice and counts twice
        // in the sums.
        if (e->pgr)
            for (const TPPLehrer* l : {e->pgr->pruefer, e->pgr->proto, e->pgr->fpl})
                if (l)
                    p.lehrer[std::size_t(p.anzLehrer++)] = l;
        Gruppe& g = gruppen[e->pgr];
        if (g.bereit.empty()) {
            g.summen = std::make_unique_for_overwrite<qint64[]>(zellen * std::size_t(p.gr));
            g.gesperrt.assign(zellen, 0);
            g.bereit.assign(zellen, 0);
        }
        // Elements of an unordered_map keep their address when it grows, so this pointer survives
        // later insertions.
        p.gruppe = &g;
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
    Gruppe& g = *gruppe;
    const int gr = this->gr;
    // With gr = 4, row tz = 7 starts at cell 28 and room 2 is cell 29.
    const std::size_t zelle = tz * std::size_t(gr);
    const qint64* basis = g.summen.get() + zelle;
    if (!g.bereit[tz]) {
        // plan and teachers, once for the group
        g.bereit[tz] = 1;
        const qint32 wp = plan.Wertung_PlanPositionBeguenstigung, wl = plan.Wertung_LehrerBeguenstigung;
        std::array<const qint32*, 3> pl{};
        const int nl = anzLehrer;
        for (int k = 0; k < nl; ++k)
            pl[std::size_t(k)] = lehrer[std::size_t(k)]->Beguenstigungen(t, z);
        qint64* summe = g.summen.get() + zelle;
        quint32 gesperrt = 0;
        for (int r = 1; r <= gr; ++r) {
            const qint32 p = plan.GetBeguenstigung(t, z, r);
            // A blocked room still gets a sum; the block is kept apart as bit r-1.
            bool sperre = p == Gesperrt;
            qint64 v = Gewichtet(p, wp);
            for (int k = 0; k < nl; ++k) {
                const qint32 l = pl[std::size_t(k)][r - 1];
                v += Gewichtet(l, wl);
                sperre = sperre || l == Gesperrt;
            }
            summe[r - 1] = v;
            if (sperre)
                gesperrt |= 1u << (r - 1);
        }
        g.gesperrt[tz] = gesperrt;
    }
    bereit[tz] = Gefuellt;
    const qint32 ws = plan.Wertung_SchuelerBeguenstigung;
    const qint32* ps = e->schueler->Beguenstigungen(t, z);
    qint64* zeile = summen.get() + zelle;
    // A local copy takes the pupil's blocks, so the shared mask stays valid for the group's other
    // exams.
    quint32 gesperrt = g.gesperrt[tz];
    qint64 hoechste = KeinRaum;
    for (int r = 1; r <= gr; ++r) {
        const qint32 s = ps[r - 1];
        const qint64 v = basis[r - 1] + Gewichtet(s, ws);
        zeile[r - 1] = v;
        if (s == Gesperrt)
            gesperrt |= 1u << (r - 1);
        if (!((gesperrt >> (r - 1)) & 1u))
            hoechste = std::max(hoechste, v);
    }
    this->gesperrt[tz] = gesperrt;
    this->hoechste[tz] = hoechste;
}

void TPraeferenzSpeicher::ProPruefung::sortiere(int t, int z, std::size_t tz)
{
    if (!bereit[tz])
        fuelle(t, z, tz);
    bereit[tz] = Sortiert;
    const qint64* zeile = summen.get() + tz * std::size_t(gr);
    quint8* folge = this->folge.get() + tz * std::size_t(gr);
    // insertion by sum: equal sums keep the room order
    for (int r = 1; r <= gr; ++r) {
        int k = r - 1;
        // The strict comparison keeps room order on ties: sums 5, 9, 9 give rooms 2, 3, 1. Blocked
        // rooms are ranked too.
        for (; k > 0 && zeile[folge[k - 1] - 1] < zeile[r - 1]; --k)
            folge[k] = folge[k - 1];
        folge[k] = quint8(r);
    }
}

} // namespace orvik
