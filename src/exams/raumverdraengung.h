#pragma once

#include "exams/kandidatwertung.h"
#include "exams/pptypes.h"

#include <array>

namespace orvik {

class TPraeferenzSpeicher;
class TVerdraengtSuche;

// A single searcher at (t, z) moving out the bundle of room v tries every
// room r that is free once v is: the bound of that bundle's places and the
// searcher's values with it out are found once per v and serve every r.
class TRaumVerdraengungen
{
public:
    // frei: bit r-1 for the rooms without a bundle at (t, z)
    TRaumVerdraengungen(int t, int z, quint32 frei) : t(t), z(z), frei(frei) {}

    bool Bekannt(int v) const { return (bekannt >> (v - 1)) & 1u; }
    // With the bundle of room v out of the plan and the searcher not placed:
    // its values in room v and the free rooms under aufbau (the searcher's
    // valuation setup, pupils shared with the bundle not allowed) and the
    // bound of the bundle's places by verdraengt (its search with the
    // searcher in one of those rooms). Returns the number of values found.
    int Finde(int v, const TKandidatWertung::Aufbau& aufbau, TPraeferenzSpeicher* praeferenzen,
              TVerdraengtSuche& verdraengt);
    // Needs Finde(v).
    qint64 Schranke(int v) const { return schranke[std::size_t(v - 1)]; }
    qint64 Eigen(int v, int r) const { return eigen[std::size_t(v - 1)][std::size_t(r - 1)]; }
    // a bound found later (the bundle's kept days brought up to date)
    void SetzeSchranke(int v, qint64 s) { schranke[std::size_t(v - 1)] = s; }
    quint32 Raeume(int v) const { return frei | 1u << (v - 1); }

private:
    int t, z;
    quint32 frei;
    quint32 bekannt = 0;  // bit v-1: Finde(v) done
    std::array<qint64, RaumMax> schranke;
    std::array<std::array<qint64, RaumMax>, RaumMax> eigen;  // per v, per r
};

} // namespace orvik
