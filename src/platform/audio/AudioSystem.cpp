/*
 * Keeps the scene's audio sources moving in game time and gives them an output while one is open.
 * The constructor registers with the scene's Audio phase, and Step then advances the listed
 * sources whether or not a device exists. Changes of output go through UseDevice and CloseDevice,
 * which attach and detach the sources' voices around the swap. The source list holds plain
 * pointers, so a source has to leave it through Remove before it dies.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace KorvEngine {

AudioSystem::AudioSystem(Scene& scene) : _scene(scene) { _scene.AddFrameSystem(FramePhase::Audio, *this); }

// Voices are detached while the device still exists; only then do the remaining sources lose their
// pointer to this system.
AudioSystem::~AudioSystem() {
    _scene.RemoveFrameSystem(FramePhase::Audio, *this);
    CloseDevice();
    for (AudioSource* source : _sources) source->_system = nullptr;
}

bool AudioSystem::OpenDevice() {
    // An open loopback output does not count here: it is replaced by the default device, or closed
    // when that one cannot be opened.
    if (_device && !_device->isLoopback()) return true;
    std::string problem;
    std::unique_ptr<OpenAlDevice> opened = OpenAlDevice::OpenDefault(problem);
    if (!opened) {
        CloseDevice();
        Log::Warning("No sound ({}): the game plays silently", problem);
        _warnedSilent = true;
        return false;
    }
    Log::Info("Sound plays on '{}'", opened->name());
    UseDevice(std::move(opened));
    return true;
}

bool AudioSystem::OpenLoopbackDevice(int sampleRate) {
    std::string problem;
    std::unique_ptr<OpenAlDevice> opened = OpenAlDevice::OpenLoopback(sampleRate, problem);
    if (!opened) {
        CloseDevice();
        Log::Warning("No sound ({}): the game plays silently", problem);
        return false;
    }
    UseDevice(std::move(opened));
    return true;
}

void AudioSystem::StartSilent(std::string_view reason) {
    CloseDevice();
    if (_warnedSilent) return;
    _warnedSilent = true;
    Log::Warning("Sound is off ({}): sounds keep their timings but nothing is heard", reason);
}

bool AudioSystem::RenderSamples(std::span<float> out) { return _device && _device->Render(out); }

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view resourcePath) {
    for (const auto& [path, clip] : _clips) {
        if (path == resourcePath) return clip;
    }
    std::shared_ptr<const AudioClip> loaded = AudioClip::Load(resourcePath);
    if (loaded) _clips.emplace_back(std::string(resourcePath), loaded);
    return loaded;
}

void AudioSystem::Step(Scene&, float dt) {
    if (!(dt > 0.0f)) return;  // a zero, negative or NaN step moves nothing
    // Advancing calls no game code, so no source can come or go during this loop.
    for (AudioSource* source : _sources) source->Advance(dt);
}

void AudioSystem::Add(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(_sources, &source); }

// Sources let go of the old output's voices before the new one takes over, and _device is set
// before AttachVoice so that device() already returns the new output.
void AudioSystem::UseDevice(std::unique_ptr<OpenAlDevice> device) {
    CloseDevice();
    _device = std::move(device);
    for (AudioSource* source : _sources) source->AttachVoice();
}

void AudioSystem::CloseDevice() {
    if (!_device) return;
    for (AudioSource* source : _sources) source->DetachVoice();
    _device.reset();
}

}  // namespace KorvEngine
