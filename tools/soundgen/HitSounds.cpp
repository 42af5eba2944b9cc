#include "Biquad.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Recipes.h"

#include <array>
#include <cmath>

namespace KorvSoundGen {
namespace {

// A struck low body: a sine whose pitch falls fast from high to low as the blow spreads, over a
// short burst of filtered noise for the moment of contact.
Sound Thump(double seconds, float lowHz, float dropHz, double dropTau, double bodyTau, float clickHz,
            double clickTau, float clickGain, uint64_t seed) {
    Sound sound = Silence(seconds);
    Oscillator body(kRate);
    Noise noise(seed);
    Biquad click;
    click.LowPass(clickHz, 0.7f, kRate);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float hz = lowHz + dropHz * Decay(t, dropTau);
        sound[i] = body.Sine(hz) * Decay(t, bodyTau) + clickGain * click.Process(noise.White()) * Decay(t, clickTau);
    }
    SoftClip(sound, 1.6f);
    return sound;
}

}  // namespace

Sound Swoosh() {
    // Air rushing past: noise through a band that sweeps up and back down, loudest mid-way.
    const double seconds = 0.36;
    Sound sound = Silence(seconds);
    Noise noise(21);
    Biquad band;
    Biquad soften;
    soften.LowPass(5000.0f, 0.7f, kRate);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = t / seconds;
        if (i % 16 == 0) band.BandPass(static_cast<float>(500.0 + 3200.0 * std::sin(3.14159 * x * 0.85)), 1.4f, kRate);
        const double shape = std::pow(std::sin(3.14159 * std::pow(x, 0.8)), 2.0);
        sound[i] = soften.Process(band.Process(noise.White())) * static_cast<float>(shape);
    }
    return sound;
}

Sound KickThump() { return Thump(0.3, 52.0f, 120.0f, 0.028, 0.085, 3200.0f, 0.005, 0.55f, 31); }

Sound BodyThud() { return Thump(0.26, 42.0f, 65.0f, 0.04, 0.07, 450.0f, 0.03, 0.9f, 32); }

Sound PostClang() {
    // Struck metal: partials that are not whole multiples of each other, each ringing out at its
    // own rate, paired with a twin a little off pitch so they beat; a sharp tick at the strike.
    struct Partial {
        float hz;
        float gain;
        double tau;
    };
    const std::array<Partial, 6> partials = {Partial{523.0f, 1.0f, 0.55}, Partial{1187.0f, 0.7f, 0.38},
                                             Partial{1633.0f, 0.55f, 0.3},  Partial{2359.0f, 0.4f, 0.2},
                                             Partial{3081.0f, 0.3f, 0.14}, Partial{4211.0f, 0.2f, 0.09}};
    const double seconds = 1.1;
    Sound sound = Silence(seconds);
    for (const Partial& partial : partials) {
        Oscillator ring(kRate);
        Oscillator twin(kRate, 0.3);
        for (size_t i = 0; i < sound.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const float both = ring.Sine(partial.hz) + 0.6f * twin.Sine(partial.hz * 1.004f);
            sound[i] += partial.gain * both * Decay(t, partial.tau);
        }
    }
    Noise noise(33);
    Biquad tick;
    tick.HighPass(2500.0f, 0.7f, kRate);
    for (size_t i = 0; i < sound.size(); ++i) {
        sound[i] += 2.0f * tick.Process(noise.White()) * Decay(static_cast<double>(i) / kRate, 0.003);
    }
    return sound;
}

}  // namespace KorvSoundGen
