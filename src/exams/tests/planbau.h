/*
 * Builds a plan from short names, so that calls nest: a bundle takes exams, an exam a pupil number
 * and a group, a group three teacher abbreviations. Teachers and pupils are made at first mention
 * and found again afterwards, while each call for a group, exam or bundle makes a new one.
 * Everything is created against the one plan held here.
 */
#pragma once

#include "exams/ppdreiverbund.h"
#include "exams/ppeinsverbund.h"
#include "exams/pplan.h"
#include "exams/ppzweiverbund.h"

#include <memory>

namespace orvik {

// Builds small plans for the tests through the plan's own operations.
struct PlanBau {
    explicit PlanBau(int tage = 2, int zeiten = 8, int raeume = 3) : plan(std::make_unique<TPPlan>())
    {
        plan->NeueGrenzen(tage, zeiten, raeume);
    }

    TPPLehrer* lehrer(const QString& kuerzel)
    {
        if (TPPLehrer* l = plan->SucheLehrer(kuerzel))
            return l;
        auto* l = new TPPLehrer(plan.get(), kuerzel, QStringLiteral("V") + kuerzel, QStringLiteral("N") + kuerzel);
        plan->lehrerliste.Add(l);
        return l;
    }
    // A group with three teachers given by their abbreviations.
    TPPPGR* gruppe(const QString& kuerzel, const QString& a, const QString& b, const QString& c)
    {
        auto* g = new TPPPGR(plan.get(), kuerzel, lehrer(a), lehrer(b), lehrer(c));
        plan->pgrliste.Add(g);
        return g;
    }
    // vogo counts only at the first mention of nr: a pupil already in the plan is returned with
    // the regulation it was made with.
    TPPSchueler* schueler(const QString& nr, GeltendeVOGO vogo = VOGO2016)
    {
        if (TPPSchueler* s = plan->SucheSchueler(nr))
            return s;
        auto* s = new TPPSchueler(plan.get(), nr, QStringLiteral("Vor") + nr, QStringLiteral("Nach") + nr, vogo);
        plan->schuelerliste.Add(s);
        return s;
    }
    TPPPruefung* pruefung(const QString& schuelernr, TPPPGR* g, PKennungen art = pkP5,
                          const QString& altepos = QString(), bool arretiert = false)
    {
        TPPSchueler* s = schueler(schuelernr);
        auto* e = new TPPPruefung(plan.get(), s, art, 20, altepos, arretiert);
        e->pgr = g;
        // One exam per kind: a second one of the same art takes this place at the pupil, though
        // both stay in pruefungenliste.
        s->pruefungen[art] = e;
        plan->pruefungenliste.Add(e);
        return e;
    }
    TPPVerbund* einzel(TPPPruefung* e) { return neu(new TPPEinsVerbund(plan.get(), e)); }
    TPPVerbund* zwei(TPPPruefung* a, TPPPruefung* b) { return neu(new TPPZweiVerbund(plan.get(), a, b)); }
    TPPVerbund* drei(TPPPruefung* a, TPPPruefung* b, TPPPruefung* c)
    {
        return neu(new TPPDreiVerbund(plan.get(), a, b, c));
    }
    TPPVerbund* neu(TPPVerbund* v)
    {
        plan->NeuerVerbund(v);
        return v;
    }

    // Held by pointer because teachers, groups, exams and bundles are given its address.
    std::unique_ptr<TPPlan> plan;
};

inline TSetzungsPos Pos(int t, int z, int r, TPermutation perm)
{
    return TSetzungsPos::Von(t, z, r, perm);
}

} // namespace orvik
