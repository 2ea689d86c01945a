#pragma once

#include "exams/kandidatwertung.h"
#include "exams/pptypes.h"

#include <array>
#include <span>

namespace orvik {

class TPPVerbund;

// The places of an unplaced bundle that need no displacement, found before
// its search tries displacements: the first place of the highest value in
// the order of the search (permutation, day, first time, room), and the
// first times at which no room is free though no person of the bundle is
// busy. The plan is as it is.
class TFreiePlatzSuche
{
public:
    // aufbauten[p]: the bundle's valuation setup under its p-th permutation
    TFreiePlatzSuche(TPPVerbund& v, std::span<const TKandidatWertung::Aufbau* const> aufbauten);

    bool Gefunden() const { return gefunden; }
    qint64 Wert() const { return wert; }
    TSetzungsPos Pos() const { return pos; }
    // every room collides at (t, z) under the p-th permutation, no person busy
    bool OhneFreienRaum(std::size_t p, int t, int z) const { return (ohneFrei[p][std::size_t(t - 1)] >> (z - 1)) & 1u; }

private:
    bool gefunden = false;
    qint64 wert = 0;
    TSetzungsPos pos;
    std::array<std::array<quint32, TagMax>, 6> ohneFrei{};  // per permutation and day, bit z-1
};

} // namespace orvik
