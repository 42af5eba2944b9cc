#include "platform/core/Random.h"

#include <cmath>
#include <utility>

namespace KorvEngine {
namespace {

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// splitmix64: spreads one seed over the four state words, so that no state is all zero.
uint64_t SplitMix64(uint64_t& seed) {
    uint64_t z = (seed += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr float kTwoToMinus24 = 1.0f / 16777216.0f;

}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
    for (uint64_t& word : _state) word = SplitMix64(seed);
}

uint64_t Random::NextU64() {
    const uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

int32_t Random::RangeInclusive(int32_t min, int32_t max) {
    if (min > max) std::swap(min, max);
    const uint64_t count = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    const bool fullRange = count > UINT32_MAX;
    const uint32_t offset = fullRange ? NextU32() : BelowUnbiased(static_cast<uint32_t>(count));
    return static_cast<int32_t>(static_cast<int64_t>(min) + offset);
}

float Random::Range(float min, float max) {
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    // In double, so that max - min cannot overflow and the scaled draw stays between the bounds.
    const double spread = static_cast<double>(max) - static_cast<double>(min);
    const float result = static_cast<float>(min + spread * Value());
    // Rounding to float may land on max itself; the interval is half-open.
    return result < max ? result : std::nextafter(max, min);
}

float Random::Value() { return static_cast<float>(NextU64() >> 40) * kTwoToMinus24; }

bool Random::Chance(float probability) { return Value() < probability; }

// The high half of a draw: the better-mixed bits of xoshiro256**.
uint32_t Random::NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }

// A number in [0, bound), bound > 0, without modulo bias (Lemire's multiply-and-reject).
uint32_t Random::BelowUnbiased(uint32_t bound) {
    uint64_t product = static_cast<uint64_t>(NextU32()) * bound;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < bound) {
        const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextU32()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

}  // namespace KorvEngine
