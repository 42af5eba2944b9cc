/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. ReadFile loads the file and
 * passes it to Decode, which walks the chunks in file order, checks the format when it meets one
 * and returns at the first data chunk. The format therefore has to come before the data. Failures
 * return nullopt with a phrase in problem that begins in lower case, ready to follow other text.
 */
#include "platform/audio/WavReader.h"

#include "platform/device/Resources.h"

#include <system_error>

namespace KorvEngine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Low byte first: 0x80 0xBB gives 0xBB80, which is 48000. The casts to uint8_t stop bytes above
// 127 from being sign-extended. There is no bounds check, so callers make sure that two bytes
// exist at this position.
uint16_t ReadU16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

uint32_t ReadU32(std::string_view bytes, size_t at) {
    return static_cast<uint32_t>(ReadU16(bytes, at)) | (static_cast<uint32_t>(ReadU16(bytes, at + 2)) << 16);
}

// What the "fmt " chunk says.
struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
};

bool ReadFormat(std::string_view chunk, Format& format, std::string& problem) {
    // 16 bytes is the shortest format chunk, and the last field read here ends exactly there.
    if (chunk.size() < 16) {
        problem = "its format chunk is too short";
        return false;
    }
    format.tag = ReadU16(chunk, 0);
    format.channels = ReadU16(chunk, 2);
    format.sampleRate = ReadU32(chunk, 4);
    format.bitsPerSample = ReadU16(chunk, 14);
    // WAVE_FORMAT_EXTENSIBLE keeps the real tag in the first two bytes of its sub-format GUID.
    if (format.tag == kFormatExtensible && chunk.size() >= 26) format.tag = ReadU16(chunk, 24);
    return true;
}

// Decode relies on these limits: with 1 or 2 channels of 8 or 16 bits, its frame size is 1, 2 or 4
// bytes and can safely be used as a divisor.
bool CheckFormat(const Format& format, std::string& problem) {
    if (format.tag != kFormatPcm) {
        problem = "it is not uncompressed PCM (format " + std::to_string(format.tag) + ")";
    } else if (format.channels != 1 && format.channels != 2) {
        problem = "it has " + std::to_string(format.channels) + " channels (1 or 2 are played)";
    } else if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        problem = "it has " + std::to_string(format.bitsPerSample) + "-bit samples (8 or 16 are played)";
    } else if (format.sampleRate == 0 || format.sampleRate > 384000) {
        problem = "its sample rate " + std::to_string(format.sampleRate) + " is not usable";
    } else {
        return true;
    }
    return false;
}

std::vector<int16_t> WidenSamples(std::string_view data, const Format& format) {
    std::vector<int16_t> samples;
    if (format.bitsPerSample == 8) {
        samples.reserve(data.size());
        // Unsigned 8-bit sound rests at 128, so that is taken off before scaling: 0 becomes
        // -32768, 128 becomes 0 and 255 becomes 32512.
        for (const char byte : data) samples.push_back(static_cast<int16_t>((static_cast<uint8_t>(byte) - 128) * 256));
    } else {
        samples.reserve(data.size() / 2);
        // The cast reads the 16 bits as signed: 0xFFFF becomes -1.
        for (size_t at = 0; at + 1 < data.size(); at += 2) samples.push_back(static_cast<int16_t>(ReadU16(data, at)));
    }
    return samples;
}

}  // namespace

std::optional<WavReader::Pcm> WavReader::ReadFile(const std::filesystem::path& file, std::string& problem) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        problem = "no such file";
        return std::nullopt;
    }
    std::string why;
    const std::optional<std::string> bytes = Resources::ReadFile(file, why);
    if (!bytes) {
        problem = "the file cannot be read: " + why;
        return std::nullopt;
    }
    return Decode(*bytes, problem);
}

std::optional<WavReader::Pcm> WavReader::Decode(std::string_view bytes, std::string& problem) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        problem = "it is not a RIFF WAVE file";
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    // The first chunk follows the 12-byte RIFF header, whose own size field is not consulted.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        // Comparing with the bytes left, rather than adding size to body, cannot overflow; the
        // loop condition ensures that body is not past the end.
        if (size > bytes.size() - body) {
            problem = "its '" + std::string(id) + "' chunk runs past the end of the file";
            return std::nullopt;
        }
        const std::string_view chunk = bytes.substr(body, size);
        if (id == "fmt ") {
            if (!ReadFormat(chunk, format, problem) || !CheckFormat(format, problem)) return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                problem = "its data comes before its format";
                return std::nullopt;
            }
            // Bytes for one sample of every channel: 16-bit stereo gives 2 × 2 = 4.
            const size_t frameBytes = static_cast<size_t>(format.channels) * (format.bitsPerSample / 8);
            if (chunk.size() < frameBytes) {
                problem = "it holds no samples";
                return std::nullopt;
            }
            Pcm pcm;
            pcm.sampleRate = static_cast<int>(format.sampleRate);
            pcm.channels = format.channels;
            // An incomplete last frame is dropped: 10 bytes of 4-byte frames keep 8, which is two
            // frames.
            pcm.samples = WidenSamples(chunk.substr(0, chunk.size() - chunk.size() % frameBytes), format);
            return pcm;
        }
        // A chunk of 5 bytes moves on by 6. If the padding byte is absent at the end of the file,
        // the position passes the end and the loop simply stops.
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    problem = haveFormat ? "it has no data chunk" : "it has no format chunk";
    return std::nullopt;
}

}  // namespace KorvEngine
