#pragma once

// Value ranges, positions and small arithmetic of the exam plan.

#include <QtGlobal>

#include <cstdint>
#include <limits>

namespace orvik {

// TagBereich 1..11, ZeitBereich 1..30, RaumBereich 1..30
constexpr int TagMax = 11;
constexpr int ZeitMax = 30;
constexpr int RaumMax = 30;
constexpr int ZellenAnzahl = TagMax * ZeitMax * RaumMax;

// "gesperrt": a marker, not a number; it is never scaled into a value.
constexpr qint32 Gesperrt = std::numeric_limits<qint32>::min();

// Index of cell (t, z, r), all 1-based, in a flat grid.
constexpr int ZellenIndex(int t, int z, int r)
{
    return ((t - 1) * ZeitMax + (z - 1)) * RaumMax + (r - 1);
}
// Index of (t, z) in a day-by-time grid.
constexpr int TagZeitIndex(int t, int z) { return (t - 1) * ZeitMax + (z - 1); }

// The order in which the exams of a bundle occupy consecutive times: the
// digits of the name are the bundle's exam numbers at times z, z+1, z+2.
enum TPermutation : quint8 {
    KeinePermutation, Perm1, Perm12, Perm21, Perm123, Perm132, Perm213, Perm231, Perm312, Perm321
};

namespace detail {
// Digits of each permutation's name, 0 beyond its length.
inline constexpr quint8 PermZiffern[10][4] = {
    {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 2, 0, 0}, {2, 1, 0, 0}, {1, 2, 3, 0},
    {1, 3, 2, 0}, {2, 1, 3, 0}, {2, 3, 1, 0}, {3, 1, 2, 0}, {3, 2, 1, 0},
};
inline constexpr quint8 PermLaengen[10] = {0, 1, 2, 2, 3, 3, 3, 3, 3, 3};
} // namespace detail

// Exam number (1-based) at the nr-th time under perm; 0 when perm has no nr-th digit.
constexpr int PermutationsZiffer(TPermutation perm, int nr)
{
    return perm > Perm321 || nr < 1 || nr > 3 ? 0 : detail::PermZiffern[perm][nr - 1];
}
// Number of exams that perm places (0 for KeinePermutation).
constexpr int PermutationsLaenge(TPermutation perm)
{
    return perm > Perm321 ? 0 : detail::PermLaengen[perm];
}

// Position of a bundle; as one 32-bit number byte 0 is the day, byte 1 the
// time, byte 2 the room and byte 3 the permutation.
struct TSetzungsPos {
    quint8 t = 0;  // 0: not placed
    quint8 z = 0;
    quint8 r = 0;
    TPermutation perm = KeinePermutation;

    bool IstGesetzt() const { return t != 0; }
    quint32 toInt() const
    {
        return quint32(t) | (quint32(z) << 8) | (quint32(r) << 16) | (quint32(perm) << 24);
    }
    static TSetzungsPos fromInt(quint32 v)
    {
        return {quint8(v & 0xff), quint8((v >> 8) & 0xff), quint8((v >> 16) & 0xff),
                TPermutation((v >> 24) & 0xff)};
    }
    static TSetzungsPos Von(int t, int z, int r, TPermutation perm = KeinePermutation)
    {
        return {quint8(t), quint8(z), quint8(r), perm};
    }
    friend bool operator==(const TSetzungsPos&, const TSetzungsPos&) = default;
};
static_assert(sizeof(TSetzungsPos) == 4);

constexpr TSetzungsPos NichtGesetzt{};

// a / b rounded to the nearest integer, halves away from zero (b > 0).
constexpr qint64 GerundeterQuotient(qint64 a, qint64 b)
{
    const qint64 betrag = a < 0 ? -a : a;
    const qint64 q = (2 * betrag + b) / (2 * b);
    return a < 0 ? -q : q;
}

// R(p / 100 * gewicht) of a preference; a blocked preference gives 0.
constexpr qint64 GewichteteBeguenstigung(qint32 p, qint32 gewicht)
{
    return p == Gesperrt ? 0 : GerundeterQuotient(qint64(p) * gewicht, 100);
}

} // namespace orvik
