#include "Instruments.h"
#include "Oscillator.h"
#include "Recipes.h"

#include <array>
#include <cmath>
#include <vector>

namespace KorvSoundGen {
namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr int kBars = 4;
constexpr double kLoopSeconds = kBars * 4 * kBeat;

// One bar of the progression: the bass root and the brass chord.
struct Bar {
    int bassRoot;
    std::vector<int> chord;
};

// D major, bright: D – A – Bm – G, the brass voiced around the fourth octave.
const std::array<Bar, kBars> kProgression = {
    Bar{38, {62, 66, 69}},  // D
    Bar{45, {61, 64, 69}},  // A
    Bar{47, {62, 66, 71}},  // Bm
    Bar{43, {62, 67, 71}},  // G
};

void Drums(Sound& loop) {
    const Sound kick = KickDrum();
    for (int beat = 0; beat < kBars * 4; ++beat) {
        const double at = beat * kBeat;
        Mix(loop, kick, at, 0.9f, true);
        if (beat % 4 == 3) Mix(loop, kick, at + 0.75 * kBeat, 0.55f, true);  // a push into the next bar
        if (beat % 2 == 1) Mix(loop, Snare(static_cast<uint64_t>(100 + beat)), at, 0.5f, true);
        Mix(loop, HiHat(false, static_cast<uint64_t>(200 + beat)), at, 0.12f, true);
        Mix(loop, HiHat(true, static_cast<uint64_t>(300 + beat)), at + 0.5 * kBeat, 0.2f, true);
    }
}

void Bass(Sound& loop) {
    // Eighth notes on the root, jumping an octave on the off-beats of beats 2 and 4.
    for (int bar = 0; bar < kBars; ++bar) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int note = kProgression[bar].bassRoot + ((eighth == 3 || eighth == 7) ? 12 : 0);
            const double at = (bar * 4 + eighth * 0.5) * kBeat;
            Mix(loop, BassNote(note, 0.45 * kBeat), at, 0.5f, true);
        }
    }
}

void BrassStabs(Sound& loop) {
    // Stabs on 1, the "and" of 2 and on 4: the stadium-band rhythm.
    const std::array<std::pair<double, double>, 3> stabs = {
        std::pair{0.0, 0.9 * kBeat}, std::pair{1.5 * kBeat, 0.4 * kBeat}, std::pair{3.0 * kBeat, 0.7 * kBeat}};
    for (int bar = 0; bar < kBars; ++bar) {
        for (size_t s = 0; s < stabs.size(); ++s) {
            const double at = bar * 4 * kBeat + stabs[s].first;
            Mix(loop, Brass(kProgression[bar].chord, stabs[s].second, static_cast<uint64_t>(400 + bar * 4 + s)), at,
                0.16f, true);
        }
    }
    // The last bar's fourth beat is a rising call back to the top: two quick notes up to D.
    Mix(loop, Brass({69}, 0.2 * kBeat, 450), (kBars * 4 - 1) * kBeat + 0.5 * kBeat, 0.25f, true);
    Mix(loop, Brass({71}, 0.2 * kBeat, 451), (kBars * 4 - 1) * kBeat + 0.75 * kBeat, 0.25f, true);
}

// Two short tones one after another, as interface sounds are.
Sound Blip(float hz, double seconds, double tau) {
    Sound sound = Silence(seconds);
    Oscillator tone(kRate);
    Oscillator third(kRate);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        sound[i] = (tone.Sine(hz) + 0.2f * third.Sine(hz * 3.0f)) * Swell(t, 0.002, seconds, 0.01) * Decay(t, tau);
    }
    return sound;
}

}  // namespace

Sound MusicStadium() {
    Sound loop = Silence(kLoopSeconds);
    Drums(loop);
    Bass(loop);
    BrassStabs(loop);
    Normalize(loop, 1.0f);
    SoftClip(loop, 1.3f);
    return loop;
}

Sound GoalJingle() {
    // A rising fanfare: three quick notes up the chord, then the top note held over the full chord.
    Sound sound = Silence(1.55);
    const std::array<int, 3> climb = {67, 71, 74};  // G – B – D
    for (size_t n = 0; n < climb.size(); ++n) {
        Mix(sound, Brass({climb[n]}, 0.11, 500 + n), 0.12 * static_cast<double>(n), 0.5f);
    }
    Mix(sound, Brass({79, 74, 71, 67}, 0.85, 510), 0.36, 0.35f);
    Mix(sound, Timpani(43), 0.0, 0.7f);
    Mix(sound, Timpani(43), 0.36, 0.9f);
    for (size_t i = 0; i < sound.size(); ++i) sound[i] *= Swell(static_cast<double>(i) / kRate, 0.0, 1.55, 0.3);
    return sound;
}

Sound ButtonConfirm() {
    Sound sound = Silence(0.17);
    Mix(sound, Blip(1318.5f, 0.06, 0.03), 0.0, 0.8f);
    Mix(sound, Blip(1975.5f, 0.09, 0.035), 0.065, 1.0f);
    return sound;
}

Sound ButtonTap() {
    // A soft tap: a low, quickly damped knock.
    Sound sound = Blip(620.0f, 0.07, 0.012);
    Sound knock = Blip(310.0f, 0.07, 0.008);
    Mix(sound, knock, 0.0, 0.6f);
    return sound;
}

Sound ComboChime() {
    // A light bell: a bright fundamental with the inharmonic partials of a small bell.
    struct Partial {
        float ratio;
        float gain;
        double tau;
    };
    const std::array<Partial, 4> partials = {Partial{1.0f, 1.0f, 0.35}, Partial{2.0f, 0.35f, 0.25},
                                             Partial{2.76f, 0.3f, 0.15}, Partial{5.4f, 0.12f, 0.08}};
    const float fundamental = NoteHz(91);  // G6
    Sound sound = Silence(0.6);
    for (const Partial& partial : partials) {
        Oscillator ring(kRate);
        for (size_t i = 0; i < sound.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            sound[i] += partial.gain * ring.Sine(fundamental * partial.ratio) * Swell(t, 0.002, 0.6, 0.05) * Decay(t, partial.tau);
        }
    }
    return sound;
}

}  // namespace KorvSoundGen
