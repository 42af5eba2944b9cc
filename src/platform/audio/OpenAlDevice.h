#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace KorvEngine {

class AudioClip;

// One OpenAL Soft output (the sound card, or a loopback device that renders on demand) with its
// context and the sample buffers of the clips played through it. Before the first OpenAL call it
// turns the libraries' own console chatter off (OpenAL Soft's log and ALSA's error lines about
// a missing card), so a machine without sound gives the one warning the game writes itself.
class OpenAlDevice {
public:
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    // The system's default output; null with the reason in problem when there is none.
    static std::unique_ptr<OpenAlDevice> OpenDefault(std::string& problem);
    // A loopback device mixing to one float channel at sampleRate, rendered by Render; null with
    // the reason when OpenAL Soft cannot make one.
    static std::unique_ptr<OpenAlDevice> OpenLoopback(int sampleRate, std::string& problem);

    // Makes this device's context the current one (cheap when it is already).
    void Bind();
    // Mixes the next out.size() frames of a loopback device; false for a sound card.
    bool Render(std::span<float> out);
    // A new playback source (relative to the listener, no distance fade); 0 when OpenAL has no
    // more (one warning the first time).
    unsigned CreateVoice();
    // Frees a playback source made by CreateVoice.
    void DeleteVoice(unsigned voice);
    // The sample buffer holding a clip, made on first use; 0 when OpenAL refuses it.
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

    // The device's name as OpenAL reports it.
    const std::string& name() const { return _name; }
    // Whether this is a loopback device.
    bool isLoopback() const { return _loopback; }

private:
    struct Buffer {
        uint64_t clipId = 0;
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };

    OpenAlDevice(ALCdevice* device, bool loopback);
    bool CreateContext(const int* attributes, std::string& problem);
    void ForgetUnusedBuffers();

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    std::vector<Buffer> _buffers;
    std::string _name;
    bool _loopback = false;
    bool _warnedNoVoices = false;
};

}  // namespace KorvEngine
