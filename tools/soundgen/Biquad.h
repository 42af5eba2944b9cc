#pragma once

namespace KorvSoundGen {

// A second-order filter (the usual audio "cookbook" shapes) that may be retuned while it runs,
// as sweeps do.
class Biquad {
public:
    // Passes what is below hz.
    void LowPass(float hz, float q, float sampleRate);
    // Passes what is above hz.
    void HighPass(float hz, float q, float sampleRate);
    // Passes a band around hz (peak gain 1), narrower for a larger q.
    void BandPass(float hz, float q, float sampleRate);
    // Filters one sample.
    float Process(float x);

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);

    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

}  // namespace KorvSoundGen
