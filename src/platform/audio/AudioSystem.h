#pragma once

#include "platform/scene/FrameSystem.h"
#include "platform/scene/SceneService.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KorvEngine {

class AudioClip;
class AudioSource;
class OpenAlDevice;
class Scene;

// The scene's sound: the OpenAL Soft output, the clips by resource path, and the clock of every
// audio source. Sources keep their states and timings in game time whatever the output: at
// FramePhase::Audio (the first phase of a frame) each playing source moves on by dt × pitch, a
// delayed play counts its delay down by dt, and a clip that is not looping ends after its length
// ÷ pitch. With a device the same playing sources are heard; without one (silent mode) they are
// not, and nothing else changes, so headless runs behave as the game with sound does.
//
// A new system is silent and says nothing (headless runs and tests never touch a sound card);
// the window asks for the device with OpenDevice, or StartSilent when sound is switched off.
class AudioSystem : public SceneService, public FrameSystem {
public:
    explicit AudioSystem(Scene& scene);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the default sound output; false (and one warning line) when there is none, and then
    // the game goes on silently. True at once when a sound output is already open.
    bool OpenDevice();
    // Opens an OpenAL loopback output mixing one float channel at sampleRate, rendered by
    // RenderSamples instead of a sound card (exact, needs no card); false and a warning if not.
    bool OpenLoopbackDevice(int sampleRate);
    // Closes the output if one is open and plays silently from now on; one warning naming the
    // reason ("--mute") the first time.
    void StartSilent(std::string_view reason);
    // Whether nothing is heard (no output open).
    bool silent() const { return _device == nullptr; }
    // Mixes the next out.size() frames of a loopback output into out; false for any other.
    bool RenderSamples(std::span<float> out);

    // The clip at a resource path ("Sounds/Whistle"), loaded on first use and kept; null and one
    // error line, and nothing kept (the next call tries again), when it cannot be loaded.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view resourcePath);
    // How many audio sources are alive in the scene.
    int sourceCount() const { return static_cast<int>(_sources.size()); }

    // Moves every source on by one frame of dt seconds (the scene calls this).
    void Step(Scene& scene, float dt) override;

private:
    friend class AudioSource;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    OpenAlDevice* device() const { return _device.get(); }
    void UseDevice(std::unique_ptr<OpenAlDevice> device);
    void CloseDevice();

    Scene& _scene;
    std::unique_ptr<OpenAlDevice> _device;
    std::vector<AudioSource*> _sources;  // awake order
    std::vector<std::pair<std::string, std::shared_ptr<const AudioClip>>> _clips;
    bool _warnedSilent = false;
};

}  // namespace KorvEngine
