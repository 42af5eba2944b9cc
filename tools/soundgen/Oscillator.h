#pragma once

#include <cmath>

namespace KorvSoundGen {

// A running phase for tones whose pitch may change from one sample to the next (sweeps, vibrato).
// The sawtooth is smoothed at its jump (polyBLEP), so high notes do not alias into hiss.
class Oscillator {
public:
    explicit Oscillator(float sampleRate, double startPhase = 0.0) : _rate(sampleRate), _phase(startPhase) {}

    // The next sample of a sine at hz.
    float Sine(float hz) {
        const float value = static_cast<float>(std::sin(2.0 * kPi * _phase));
        Move(hz);
        return value;
    }
    // The next sample of a bright, band-limited sawtooth at hz (-1…1).
    float Saw(float hz) {
        const double step = hz / _rate;
        double value = 2.0 * _phase - 1.0;
        value -= Blep(_phase, step);
        Move(hz);
        return static_cast<float>(value);
    }

private:
    static constexpr double kPi = 3.14159265358979323846;

    void Move(float hz) {
        _phase += hz / _rate;
        _phase -= std::floor(_phase);
    }
    static double Blep(double t, double step) {
        if (step <= 0.0) return 0.0;
        if (t < step) {
            t /= step;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - step) {
            t = (t - 1.0) / step;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    float _rate;
    double _phase;
};

}  // namespace KorvSoundGen
