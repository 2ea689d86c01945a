#pragma once

#include <QList>

#include <cstdint>

namespace orvik {

class TPPlan;
class TPPVerbund;

// Parameters of a generated plan.
struct TPlanParameter {
    std::uint64_t seed = 1;
    int tage = 5;
    int zeiten = 12;
    int raeume = 6;
    int verbindungen = 150;
    int lehrer = 30;
    int gruppen = 40;
    int zweierProzent = 15;     // share of pairs
    int dreierProzent = 5;      // share of triples
    int wiederholerProzent = 25; // chance that an exam goes to a pupil who has one already
    int pausen = 3;             // pauses per day
    int sperrProzent = 4;       // blocked cells (plan, teachers, pupils)
    int beguenstigungProzent = 20;
    int vorgesetztProzent = 5;  // bundles placed beforehand (some of them locked)
    int tiefe = 2;
};

// Fills an empty plan through the plan's own operations.
void ErzeugePlan(TPPlan& plan, const TPlanParameter& p);

// The bundles of the plan in list order: what automatic placement is given.
QList<TPPVerbund*> AlleVerbindungen(const TPPlan& plan);

TPlanParameter KleinerPlan(std::uint64_t seed);      // 3 x 6 x 3, 20 bundles
TPlanParameter TypischerPlan(std::uint64_t seed);    // 5 x 12 x 6, 150 bundles
TPlanParameter GroessterPlan(std::uint64_t seed);    // 11 x 30 x 30, 300 bundles
TPlanParameter VollerPlan(std::uint64_t seed, int tiefe);  // 2 x 10 x 3, 80 bundles

} // namespace orvik
