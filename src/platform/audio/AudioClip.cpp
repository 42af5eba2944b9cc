/*
 * Makes sound clips, either from samples handed in or from a WAV file. `Load` resolves the path,
 * decodes the file and passes the samples on to the constructor, which checks the format and takes
 * a fresh id. A failed load answers null, while a bad format given to the constructor throws.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/WavReader.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/device/Resources.h"

#include <atomic>
#include <stdexcept>
#include <utility>

namespace KorvEngine {
namespace {

// The counter is atomic, so clips made on different threads still get different ids; the first is
// 1.
uint64_t NextClipId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)),
      _id(NextClipId()) {
    // `frames()` and `length()` divide by these two values, so zero must never get through. For
    // example, 88200 stereo samples at 44100 are 44100 frames, or one second.
    if (_sampleRate <= 0 || (_channels != 1 && _channels != 2)) {
        throw std::invalid_argument("an audio clip needs a positive sample rate and one or two channels");
    }
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
    const std::filesystem::path file = Resources::Resolve(resourcePath, ".wav");
    if (file.empty()) return nullptr;  // Resources has said why
    std::string problem;
    std::optional<WavReader::Pcm> pcm = WavReader::ReadFile(file, problem);
    if (!pcm) {
        Log::Error("Sound '{}' not loaded from {}: {}", QuotedText(resourcePath),
                   QuotedText(file.string(), kQuotedPathLength), problem);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::string(resourcePath), pcm->sampleRate, pcm->channels,
                                             std::move(pcm->samples));
}

}  // namespace KorvEngine
