#pragma once

#include <cstdint>

namespace orvik {

// A small fixed generator (splitmix64) so that a seed gives the same plan
// on every machine and library.
class TZufall
{
public:
    explicit TZufall(std::uint64_t seed) : zustand(seed) {}

    std::uint64_t Naechste()
    {
        std::uint64_t z = (zustand += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in lo..hi (inclusive); the slight modulo bias does not matter here.
    int Zahl(int lo, int hi)
    {
        return lo + int(Naechste() % std::uint64_t(hi - lo + 1));
    }
    // True with the given chance in per cent.
    bool Prozent(int prozent) { return Zahl(0, 99) < prozent; }

private:
    std::uint64_t zustand;
};

} // namespace orvik
