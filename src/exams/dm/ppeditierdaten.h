#pragma once

namespace orvik {

class TPPlan;
class TEditierDatenReader;
class TEditierDatenWriter;

// The two settings files of a plan: the general one (place preferences,
// reference day, weights, search depth, pauses) and the year-group one
// (preferences of every pupil and teacher).
class TPPEditierDaten
{
public:
    static void SchreibeAllgemein(const TPPlan& plan, TEditierDatenWriter& w);
    static void SchreibeJahrgang(const TPPlan& plan, TEditierDatenWriter& w);
    // What was read before a read error stays in the plan.
    static void LeseAllgemein(TPPlan& plan, TEditierDatenReader& r);
    static void LeseJahrgang(TPPlan& plan, TEditierDatenReader& r);
};

} // namespace orvik
