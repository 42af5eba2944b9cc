/*
 * Builds a crowd's sound from noise: a continuous roar first, then single shouts and claps laid
 * over it at random times, and a soft clip over the sum. One random source is passed through all
 * the stages, so adding or moving a draw changes everything drawn after it.
 */
#include "Crowd.h"

#include "Biquad.h"
#include "Noise.h"

#include <array>
#include <cmath>

namespace KorvSoundGen {
namespace {

constexpr double kPi = 3.14159265358979323846;

Sound Roar(const CrowdShape& shape, Noise& random) {
    Sound bed = Silence(shape.seconds);
    Biquad low;
    // The two filters are named after the band's edges: this one removes what lies below the lower
    // edge, the next what lies above the upper.
    low.HighPass(shape.bedLowHz, 0.7f, kRate);
    Biquad high;
    high.LowPass(shape.bedHighHz, 0.7f, kRate);
    Biquad body;  // the crowd's "ah": a soft resonance in the middle of the band
    // The geometric mean is the middle by pitch: edges of 200 and 3200 Hz give 800.
    body.BandPass(std::sqrt(shape.bedLowHz * shape.bedHighHz), 0.8f, kRate);
    std::array<double, 4> rates{};
    std::array<double, 4> phases{};
    for (size_t k = 0; k < rates.size(); ++k) {
        rates[k] = random.Range(0.3f, 2.5f);
        phases[k] = random.Range(0.0f, 6.28f);
    }
    for (size_t i = 0; i < bed.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double surge = 1.0;
        // Four slow waves of 0.12 each keep the surge between 0.52 and 1.48, so it never reaches
        // zero or flips the sign.
        for (size_t k = 0; k < rates.size(); ++k) surge += 0.12 * std::sin(2 * kPi * rates[k] * t + phases[k]);
        const float noise = random.White();
        const float shaped = high.Process(low.Process(noise));
        bed[i] = (shaped + 0.8f * body.Process(shaped)) * static_cast<float>(surge);
    }
    return bed;
}

Sound Shout(const CrowdShape& shape, Noise& random, uint64_t seed) {
    const double length = random.Range(0.35f, 1.1f);
    const float start = random.Range(shape.lowPitch, shape.highPitch);
    const float bend = shape.pitchChange;
    const double wobble = random.Range(4.0f, 7.0f);
    const auto pitch = [=](double t) {
        const double along = t / length;
        // With start 200 and bend 0.5 the pitch is 250 halfway and 300 at the end, with a vibrato
        // of 1.5 percent around that.
        return static_cast<float>(start * (1.0 + bend * along) * (1.0 + 0.015 * std::sin(2 * kPi * wobble * t)));
    };
    const auto loudness = [=](double t) { return Swell(t, 0.06, length, 0.25); };
    // The list must not be empty, as its size is the divisor. Both draws may pick the same vowel,
    // which then simply holds.
    const Vowel& a = shape.vowels[random.Next() % shape.vowels.size()];
    const Vowel& b = shape.vowels[random.Next() % shape.vowels.size()];
    const auto mix = [=](double t) { return static_cast<float>(t / length); };
    return Voice(length, pitch, loudness, a, b, mix, 0.3f, seed);
}

Sound Clap(Noise& random) {
    Sound clap = Silence(0.06);
    Biquad band;
    band.BandPass(random.Range(1100.0f, 2200.0f), 1.2f, kRate);
    for (size_t i = 0; i < clap.size(); ++i) {
        clap[i] = band.Process(random.White()) * Decay(static_cast<double>(i) / kRate, 0.009);
    }
    return clap;
}

}  // namespace

Sound Crowd(const CrowdShape& shape) {
    Noise random(shape.seed);
    Sound crowd = Roar(shape, random);
    Normalize(crowd, shape.bedGain);
    for (int v = 0; v < shape.voices; ++v) {
        // In a 5 second crowd the last start is at 4.7, yet a shout can last 1.1 seconds, so Mix
        // may be handed one that outlasts the bed.
        const double at = random.Range(0.0f, static_cast<float>(shape.seconds - 0.3));
        // Seed 7 and voice 3 give 7003, so voices within one crowd get different seeds.
        Sound shout = Shout(shape, random, shape.seed * 1000 + static_cast<uint64_t>(v));
        Normalize(shout, shape.voiceGain * random.Range(0.4f, 1.0f));
        Mix(crowd, shout, at, 1.0f);
    }
    for (int c = 0; c < shape.claps; ++c) {
        const double at = random.Range(0.0f, static_cast<float>(shape.seconds - 0.1));
        Mix(crowd, Clap(random), at, random.Range(0.2f, 0.5f));
    }
    // Thousands of voices press against each other: round the loudest moments off.
    Normalize(crowd, 1.0f);
    // Clipping follows the normalizing, so its drive meets the same peak however many voices were
    // added.
    SoftClip(crowd, 1.8f);
    return crowd;
}

}  // namespace KorvSoundGen
