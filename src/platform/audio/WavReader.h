#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvEngine {

// Reads RIFF WAVE files of uncompressed PCM: 8-bit (unsigned) or 16-bit (signed, little end
// first) samples, one or two channels, any rate. 8-bit samples come back widened to 16 bits.
// Chunks other than "fmt " and "data" are skipped; a data chunk cut short by the end of the
// file is refused rather than played half.
class WavReader {
public:
    // The decoded samples of one file.
    struct Pcm {
        int sampleRate = 0;
        int channels = 0;
        std::vector<int16_t> samples;  // channels interleaved
    };

    // Decodes a whole file; nullopt with the reason in problem when it cannot.
    static std::optional<Pcm> ReadFile(const std::filesystem::path& file, std::string& problem);
    // Decodes the bytes of a WAV file; nullopt with the reason in problem when it cannot.
    static std::optional<Pcm> Decode(std::string_view bytes, std::string& problem);
};

}  // namespace KorvEngine
