#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace KorvSoundGen {

// Writes sounds as the game reads them: RIFF WAVE, 16-bit PCM, one channel.
class WavWriter {
public:
    // Writes samples in -1…1 (clipped beyond), rounded to 16 bits; false with the reason if not.
    static bool WriteMono16(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
                            std::string& problem);
};

}  // namespace KorvSoundGen
