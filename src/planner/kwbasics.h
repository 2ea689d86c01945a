/*
 * Provides the index types with which the planner records which bar is occupied in which
 * half-year. KWSlot turns a half-year into a grid slot, so that introductory-phase courses get
 * slots of their own. TKWGrid stores one value per bar and slot, and TKWZellen holds a set of such
 * cells as bits, numbered by TKWGrid::Zelle. The indexed accessors of the arrays and the grid
 * count from the domain's own lower bounds and throw EKWRangeError outside them.
 */
#pragma once

#include "planner/kwerrors.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

namespace orvik {

class TKW;
class TKWKurs;
class TKWKursWahl;
class TKWLehrer;
class TKWLeiste;
class TKWSchueler;

constexpr int KWMaxLeistenNr = 30;
// Slots -1 and 0 carry half-years 1 and 2 of elfer courses, slots 1 to 4 the half-years of the
// others.
constexpr int KWMinSlot = -1;
constexpr int KWMaxSlot = 4;

// The two bars of a course: [1] introductory phase or qualification phase 1,
// [2] qualification phase 2.
struct TKWLeisten {
    std::array<TKWLeiste*, 2> l{nullptr, nullptr};

    TKWLeiste*& operator[](int i)
    {
        if (i < 1 || i > 2)
            throw EKWRangeError(QStringLiteral("Leistenindex %1").arg(i));
        return l[static_cast<std::size_t>(i - 1)];
    }
    TKWLeiste* operator[](int i) const
    {
        if (i < 1 || i > 2)
            throw EKWRangeError(QStringLiteral("Leistenindex %1").arg(i));
        return l[static_cast<std::size_t>(i - 1)];
    }
    friend bool operator==(const TKWLeisten& a, const TKWLeisten& b) { return a.l == b.l; }
};

inline TKWLeisten MakeKWLeisten(TKWLeiste* l1, TKWLeiste* l2)
{
    TKWLeisten r;
    r.l = {l1, l2};
    return r;
}

// A value per half-year 1..4.
template <typename T>
struct TKWSemArray {
    std::array<T, 4> v{};

    T& operator[](int h)
    {
        if (h < 1 || h > 4)
            throw EKWRangeError(QStringLiteral("Halbjahr %1").arg(h));
        return v[static_cast<std::size_t>(h - 1)];
    }
    const T& operator[](int h) const
    {
        if (h < 1 || h > 4)
            throw EKWRangeError(QStringLiteral("Halbjahr %1").arg(h));
        return v[static_cast<std::size_t>(h - 1)];
    }
};

// A grid over bar number 1..30 and half-year slot -1..4.
template <typename T>
class TKWGrid {
public:
    T& at(int nummer, int slot)
    {
        return m_cells[index(nummer, slot)];
    }
    const T& at(int nummer, int slot) const
    {
        return m_cells[index(nummer, slot)];
    }

    // Position of a cell, as bit of TKWZellen.
    static std::size_t Zelle(int nummer, int slot) { return index(nummer, slot); }
    // All cells by position.
    const std::array<T, KWMaxLeistenNr * 6>& Zellen() const { return m_cells; }

private:
    static std::size_t index(int nummer, int slot)
    {
        // Without this check slot 5 of bar 1 would silently land in slot -1 of bar 2.
        if (nummer < 1 || nummer > KWMaxLeistenNr || slot < KWMinSlot || slot > KWMaxSlot)
            throw EKWRangeError(QStringLiteral("Leiste %1, Halbjahr %2").arg(nummer).arg(slot));
        // Six slots lie side by side per bar: bar 2, slot 0 gives 1 * 6 + 1 = 7, and bar 30, slot
        // 4 gives 179, the last cell.
        return static_cast<std::size_t>((nummer - 1) * 6 + (slot - KWMinSlot));
    }
    std::array<T, KWMaxLeistenNr * 6> m_cells{};
};

// The cells of a grid as bits (TKWGrid::Zelle).
struct TKWZellen {
    // Three words give 192 bits, enough for the 180 cells of a grid.
    std::array<std::uint64_t, 3> w{};

    // Cell 70 becomes bit 6 of word 1. The position is not checked and must stay below 192.
    void set(std::size_t i) { w[i >> 6] |= std::uint64_t(1) << (i & 63); }
    bool schneidet(const TKWZellen& o) const
    {
        return ((w[0] & o.w[0]) | (w[1] & o.w[1]) | (w[2] & o.w[2])) != 0;
    }
    bool teilVon(const TKWZellen& o) const
    {
        // A bit that survives the mask is a cell o lacks, so the empty set is part of every set.
        return ((w[0] & ~o.w[0]) | (w[1] & ~o.w[1]) | (w[2] & ~o.w[2])) == 0;
    }
    TKWZellen operator|(const TKWZellen& o) const
    {
        TKWZellen r;
        r.w = {w[0] | o.w[0], w[1] | o.w[1], w[2] | o.w[2]};
        return r;
    }
    std::uint64_t hash() const
    {
        // Equal sets give equal hashes, but different sets can share one, so a lookup still has to
        // compare with ==.
        std::uint64_t h = w[0] ^ (w[1] * 0x9e3779b97f4a7c15ULL) ^ (w[2] * 0xc2b2ae3d27d4eb4fULL);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        return h ^ (h >> 33);
    }
    friend bool operator==(const TKWZellen& a, const TKWZellen& b)
    {
        return ((a.w[0] ^ b.w[0]) | (a.w[1] ^ b.w[1]) | (a.w[2] ^ b.w[2])) == 0;
    }
};

// Bar numbers 0..255, all year stages mixed.
using TKWLeistenNrSet = std::bitset<256>;

// Slot of half-year h (1..4) in the occupancy grids.
inline int KWSlot(int h, bool elfer) { return elfer ? h - 2 : h; }

} // namespace orvik
