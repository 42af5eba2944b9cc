#pragma once

#include <array>
#include <cstdint>

namespace KorvEngine {

// The run's seeded random generator: the same seed gives the same draws on every build and
// standard library (xoshiro256** seeded through splitmix64, with our own bounded draws).
class Random {
public:
    // A generator started from the given seed.
    explicit Random(uint64_t seed = 0);

    // Restarts the sequence from the given seed (same seed, same draws as a new generator).
    void Seed(uint64_t seed);
    // The next raw 64-bit draw.
    uint64_t NextU64();
    // A whole number from min to max, both included, every one equally likely. Reversed bounds
    // are swapped; the full int32 range works.
    int32_t RangeInclusive(int32_t min, int32_t max);
    // A number in [min, max) from 24 random bits; min == max gives min. Reversed bounds are
    // swapped, so the result lies in [max, min).
    float Range(float min, float max);
    // A number in [0, 1) from 24 random bits, in steps of 2^-24.
    float Value();
    // True with the given probability: never for 0 or less (or NaN), always for 1 or more.
    bool Chance(float probability);

private:
    uint32_t NextU32();
    uint32_t BelowUnbiased(uint32_t bound);

    std::array<uint64_t, 4> _state{};
};

}  // namespace KorvEngine
