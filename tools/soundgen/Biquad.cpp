/*
 * Filters sound one sample at a time with a second-order recursive filter. The shape methods turn
 * a frequency and q into coefficients, which Set scales for Process. Retuning leaves the stored
 * past samples alone, so a sweep carries on from where the filter was.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

namespace KorvSoundGen {
namespace {

constexpr float kPi = 3.14159265358979f;

// The angle and bandwidth term of a filter at hz (kept below the Nyquist frequency).
void Angle(float hz, float q, float sampleRate, float& cosine, float& alpha) {
    // At a rate of 48000, a request for 30000 Hz becomes 23520.
    const float w = 2.0f * kPi * std::clamp(hz, 10.0f, sampleRate * 0.49f) / sampleRate;
    cosine = std::cos(w);
    // The floor on q keeps the division finite.
    alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
}

}  // namespace

void Biquad::LowPass(float hz, float q, float sampleRate) {
    float c = 0, alpha = 0;
    Angle(hz, q, sampleRate, c, alpha);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::HighPass(float hz, float q, float sampleRate) {
    float c = 0, alpha = 0;
    Angle(hz, q, sampleRate, c, alpha);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::BandPass(float hz, float q, float sampleRate) {
    float c = 0, alpha = 0;
    Angle(hz, q, sampleRate, c, alpha);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
    const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older sample moves first; otherwise both slots would hold x.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
}

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    // Dividing by a0 here spares Process a division per sample.
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = a1 / a0;
    _a2 = a2 / a0;
}

}  // namespace KorvSoundGen
