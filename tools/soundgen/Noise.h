#pragma once

#include <cstdint>

namespace KorvSoundGen {

// A small deterministic random source (xorshift64*): the same seed gives the same sound on every
// run and every machine.
class Noise {
public:
    explicit Noise(uint64_t seed) : _state(seed != 0 ? seed : 0x9E3779B97F4A7C15ull) {}

    // The next raw 64-bit draw.
    uint64_t Next() {
        _state ^= _state >> 12;
        _state ^= _state << 25;
        _state ^= _state >> 27;
        return _state * 0x2545F4914F6CDD1Dull;
    }
    // A float in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    // A float in [low, high).
    float Range(float low, float high) { return low + (high - low) * Unit(); }
    // White noise in [-1, 1).
    float White() { return Unit() * 2.0f - 1.0f; }

private:
    uint64_t _state;
};

}  // namespace KorvSoundGen
