#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KorvEngine {

// A sound held in memory as 16-bit samples (one or two channels, interleaved), named by the
// resource path it was loaded from ("Sounds/Whistle"). Clips are shared between the sources
// that play them and never change once made.
class AudioClip {
public:
    // A clip of the given samples; frames = samples / channels (channels 1 or 2, rate > 0).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    // Loads <data dir>/<resourcePath>.wav ("Sounds/Whistle" → <data dir>/Sounds/Whistle.wav);
    // null and one error line when the file is missing, refused or not a PCM WAV we can play.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);

    // The resource path (or the name it was made with).
    const std::string& name() const { return _name; }
    // Seconds the clip lasts at pitch 1.
    double length() const { return static_cast<double>(frames()) / _sampleRate; }
    // Sample frames (one sample per channel each).
    int64_t frames() const { return static_cast<int64_t>(_samples.size()) / _channels; }
    // Frames per second.
    int sampleRate() const { return _sampleRate; }
    // 1 (mono) or 2 (stereo).
    int channels() const { return _channels; }
    // The samples, channels interleaved.
    const std::vector<int16_t>& samples() const { return _samples; }
    // A number no other clip of this run has (the sound device keys its buffers by it).
    uint64_t id() const { return _id; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<int16_t> _samples;
    uint64_t _id;
};

}  // namespace KorvEngine
