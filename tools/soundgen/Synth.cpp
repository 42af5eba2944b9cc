/*
 * Shared helpers that allocate, combine and shape sample buffers and evaluate envelopes. Times
 * arrive in seconds and become whole frames through Frames, so lengths and offsets round alike.
 * Nothing is kept between calls.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace KorvSoundGen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Clamping lets callers pass ratios beyond 0 and 1, as Swell does once a ramp is over.
double SmoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * x);
}

}  // namespace

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

Sound Silence(double seconds) { return Sound(static_cast<size_t>(std::max(0, Frames(seconds))), 0.0f); }

void Mix(Sound& into, const Sound& part, double at, float gain, bool wrap) {
    if (into.empty()) return;
    const auto size = static_cast<long>(into.size());
    const long start = Frames(at);
    for (size_t i = 0; i < part.size(); ++i) {
        long index = start + static_cast<long>(i);
        if (wrap) {
            // In an 8 s loop, a 0.35 s kick placed at 7.875 s puts its last 0.225 s at the start.
            index %= size;
        } else if (index >= size) {
            break;
        }
        if (index >= 0) into[static_cast<size_t>(index)] += part[i] * gain;
    }
}

void Normalize(Sound& sound, float peak) {
    float loudest = 0.0f;
    for (const float sample : sound) loudest = std::max(loudest, std::fabs(sample));
    // Silence has no peak to scale from, and dividing by it would fail.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& sample : sound) sample *= scale;
}

void FadeEdges(Sound& sound, double seconds) {
    // At most half the sound, so the two fades never overlap.
    const size_t frames = std::min(sound.size() / 2, static_cast<size_t>(Frames(seconds)));
    for (size_t i = 0; i < frames; ++i) {
        const auto gain = static_cast<float>(SmoothStep(static_cast<double>(i) / static_cast<double>(frames)));
        sound[i] *= gain;
        sound[sound.size() - 1 - i] *= gain;
    }
}

void SoftClip(Sound& sound, float drive) {
    // Dividing by tanh(drive) keeps ±1 at ±1 while lifting what lies between: at drive 2, 0.5
    // becomes about 0.79.
    const float norm = std::tanh(drive);
    for (float& sample : sound) sample = std::tanh(sample * drive) / norm;
}

Sound LoopWithCrossfade(const Sound& longer, double loopSeconds, double fadeSeconds) {
    const size_t loop = static_cast<size_t>(Frames(loopSeconds));
    // The fade can use only what lies beyond the loop, which keeps longer[loop + i] in range. A
    // 3.6 s sound looped at 3.0 s leaves 0.6 s; one no longer than the loop gets no fade.
    const size_t fade = std::min(static_cast<size_t>(Frames(fadeSeconds)), longer.size() - std::min(longer.size(), loop));
    Sound out(longer.begin(), longer.begin() + static_cast<long>(std::min(loop, longer.size())));
    // The end of the loop runs straight into the sound just after it, which fades over its start.
    for (size_t i = 0; i < fade && i < out.size(); ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        // The squares of the two gains add up to 1, which holds the loudness of unrelated noise
        // steady through the fade.
        const auto in = static_cast<float>(std::sin(0.5 * kPi * w));
        const auto outGain = static_cast<float>(std::cos(0.5 * kPi * w));
        out[i] = longer[i] * in + longer[loop + i] * outGain;
    }
    return out;
}

float Decay(double t, double tau) { return t < 0.0 ? 0.0f : static_cast<float>(std::exp(-t / tau)); }

float Swell(double t, double attack, double end, double release) {
    if (t < 0.0 || t >= end) return 0.0f;
    const double rise = attack > 0.0 ? SmoothStep(t / attack) : 1.0;
    const double fall = release > 0.0 ? SmoothStep((end - t) / release) : 1.0;
    // Where attack and release overlap in a short sound, the lower ramp wins, so the level never
    // jumps.
    return static_cast<float>(std::min(rise, fall));
}

}  // namespace KorvSoundGen
