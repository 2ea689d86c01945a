#pragma once

#include "exams/fehlerliste.h"
#include "exams/pplan.h"
#include "exams/pppruefung.h"
#include "exams/ppverbund.h"
#include "exams/testing/plangenerator.h"
#include "lehrergewichte.h"

#include <functional>
#include <vector>

namespace orvik {

// A change made to a generated plan before it is placed (weights, groups).
using PlanAnpassung = std::function<void(TPPlan&)>;

// a and b have a pupil in common
inline bool TeilenSchueler(const TPPVerbund& a, const TPPVerbund& b)
{
    for (int i = 1; i <= a.Mehrfach(); ++i)
        for (int j = 1; j <= b.Mehrfach(); ++j)
            if (a.pruefung(i)->schueler == b.pruefung(j)->schueler)
                return true;
    return false;
}

// The standard weights (no change) and then each of AndereLehrerGewichte.
inline std::vector<PlanAnpassung> GewichtsAnpassungen()
{
    std::vector<PlanAnpassung> anpassungen{{}};
    for (const LehrerGewichte& g : AndereLehrerGewichte())
        anpassungen.push_back([g](TPPlan& plan) { g.setzeIn(plan); });
    return anpassungen;
}

// The plan of p with anpassen applied.
inline void ErzeugeAngepasst(TPPlan& plan, const TPlanParameter& p, const PlanAnpassung& anpassen)
{
    ErzeugePlan(plan, p);
    if (anpassen)
        anpassen(plan);
}

// Places every bundle of that plan with a progress watcher Pruefer(plan,
// args...) and returns ergebnis(watcher).
template <typename Pruefer, typename Ergebnis, typename... Args>
auto SetzeGeprueft(const TPlanParameter& p, const PlanAnpassung& anpassen, Ergebnis ergebnis, Args... args)
{
    TPPlan plan;
    ErzeugeAngepasst(plan, p, anpassen);
    QList<TPPVerbund*> liste = AlleVerbindungen(plan);
    Pruefer pruefer(plan, args...);
    TFehlerListe fehler;
    plan.AutomatischesSetzen(liste, &fehler, &pruefer);
    return ergebnis(pruefer);
}

} // namespace orvik
