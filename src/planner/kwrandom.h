#pragma once

#include <cstdint>

namespace orvik {

// The optimisers' pseudo-random generator: PCG32 (XSH RR), fixed so that the
// same seed gives the same run on every machine and library.
class TKWRandom {
public:
    explicit TKWRandom(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(std::uint64_t seed)
    {
        m_state = 0;
        next();
        m_state += seed;
        next();
    }

    std::uint32_t next()
    {
        const std::uint64_t old = m_state;
        m_state = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform integer 0 .. n-1 (0 for n <= 1), without modulo bias.
    int Random(int n)
    {
        if (n <= 1)
            return 0;
        const auto range = static_cast<std::uint32_t>(n);
        const std::uint32_t threshold = (0u - range) % range;
        for (;;) {
            const std::uint32_t r = next();
            if (r >= threshold)
                return static_cast<int>(r % range);
        }
    }

private:
    std::uint64_t m_state = 0;
};

} // namespace orvik
