/*
 * Turns float samples into a mono 16-bit WAV file. Header and samples are first assembled in one
 * string, low byte first on every machine as the format requires, then written in a single call.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace KorvSoundGen {
namespace {

void PutU16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void PutU32(std::string& out, uint32_t value) {
    PutU16(out, static_cast<uint16_t>(value & 0xFFFF));
    PutU16(out, static_cast<uint16_t>(value >> 16));
}

std::string Header(size_t sampleCount, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(sampleCount * 2);
    std::string out = "RIFF";
    // Counts the bytes after this field: 36 of remaining header plus the samples. For 22050
    // samples that is 36 + 44100 = 44136.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // one channel
    PutU32(out, static_cast<uint32_t>(sampleRate));
    PutU32(out, static_cast<uint32_t>(sampleRate * 2));
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    return out;
}

}  // namespace

bool WavWriter::WriteMono16(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
                            std::string& problem) {
    std::string bytes = Header(samples.size(), sampleRate);
    bytes.reserve(bytes.size() + samples.size() * 2);
    for (const float sample : samples) {
        // Clamping first keeps the value within ±32767, so loud samples flatten instead of
        // wrapping round to the opposite sign.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        PutU16(bytes, static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, which flushes, so a failed open, write or flush all end up here.
    if (!out) {
        problem = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace KorvSoundGen
