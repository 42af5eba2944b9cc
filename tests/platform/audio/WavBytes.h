#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KorvTest {

// Builds the bytes of a RIFF WAVE file by hand, so tests can make good and broken sound files.
class WavBytes {
public:
    // A PCM header for this many channels, bits per sample and rate, with no chunks yet.
    WavBytes(int channels, int bits, int sampleRate, uint16_t formatTag = 1)
        : _channels(channels), _bits(bits), _rate(sampleRate), _tag(formatTag) {}

    // Adds a chunk of any kind before the data ("LIST" and the like, which readers skip).
    WavBytes& Chunk(const std::string& id, const std::string& body) {
        _chunks += id + U32(static_cast<uint32_t>(body.size())) + body;
        if (body.size() % 2 == 1) _chunks += '\0';
        return *this;
    }
    // Adds the format chunk.
    WavBytes& Format() {
        const int blockAlign = _channels * _bits / 8;
        return Chunk("fmt ", U16(_tag) + U16(static_cast<uint16_t>(_channels)) + U32(static_cast<uint32_t>(_rate)) +
                                 U32(static_cast<uint32_t>(_rate * blockAlign)) + U16(static_cast<uint16_t>(blockAlign)) +
                                 U16(static_cast<uint16_t>(_bits)));
    }
    // Adds a data chunk of 16-bit samples.
    WavBytes& Data16(const std::vector<int16_t>& samples) {
        std::string body;
        for (const int16_t sample : samples) body += U16(static_cast<uint16_t>(sample));
        return Chunk("data", body);
    }
    // Adds a data chunk of raw bytes.
    WavBytes& DataRaw(const std::string& body) { return Chunk("data", body); }
    // The whole file.
    std::string Bytes() const { return "RIFF" + U32(static_cast<uint32_t>(4 + _chunks.size())) + "WAVE" + _chunks; }

    static std::string U16(uint16_t value) {
        return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    }
    static std::string U32(uint32_t value) {
        return U16(static_cast<uint16_t>(value & 0xFFFF)) + U16(static_cast<uint16_t>(value >> 16));
    }

private:
    int _channels;
    int _bits;
    int _rate;
    uint16_t _tag;
    std::string _chunks;
};

}  // namespace KorvTest
