/*
 * Wraps one OpenAL device and its context, and hands out voices and sample buffers as plain
 * numbers, with 0 for failure. Both open functions quiet the libraries, open the device, let an
 * OpenAlDevice own it and then create the context, so a failure after that point cleans up through
 * the destructor. OpenAL's al calls act on whichever context is current, so methods that make them
 * call Bind first. Clip buffers are cached by clip id and dropped once their clip has died.
 */
#include "platform/audio/OpenAlDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

namespace KorvEngine {
namespace {

// The context Bind last made current, shared by all devices. Bind trusts it to skip needless
// switches, so code that changes the current context elsewhere must update it too.
ALCcontext* g_boundContext = nullptr;

// ALSA's error handler type (snd_lib_error_handler_t), declared here so we need no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft loads ALSA itself; ALSA then prints a screen of "cannot find card" lines when
// there is no card. Installing a silent error handler in the same (shared) ALSA library before
// OpenAL Soft first opens it keeps those lines off stderr. The library stays loaded for the run.
void SilenceAlsaErrors() {
    // The handle is deliberately not closed: the installed handler has to stay in the same loaded
    // copy that OpenAL Soft uses later.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return;  // no ALSA: OpenAL Soft will not use it either
    if (auto* setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(&IgnoreAlsaError);
    }
}

// Runs once, before the first OpenAL call: OpenAL Soft reads its log level when it starts up.
// A level the user set (to debug their sound) is kept.
void QuietSoundLibraries() {
    // A static initialiser runs once even when several threads arrive together, so later opens
    // skip the setup.
    static const bool done = [] {
        // The last argument 0 means an existing value is not overwritten.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        SilenceAlsaErrors();
        return true;
    }();
    (void)done;
}

ALenum BufferFormat(const AudioClip& clip) { return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

}  // namespace

// Takes ownership of the device, which the destructor closes. The name may come back null, and a
// std::string must not be built from a null pointer.
OpenAlDevice::OpenAlDevice(ALCdevice* device, bool loopback) : _device(device), _loopback(loopback) {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    _name = name != nullptr ? name : "";
}

// Order matters: buffers are deleted while their context is current, the context is released
// before it is destroyed, and the device closes last. Voices must be gone by then, because OpenAL
// refuses to delete a buffer still attached to a source; AudioSystem::CloseDevice detaches them
// first.
OpenAlDevice::~OpenAlDevice() {
    if (_context != nullptr) {
        Bind();
        for (const Buffer& buffer : _buffers) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        // Clearing the record makes the next Bind of another device really switch. When outputs
        // are swapped, the new context was bound before this destructor ran and has to be made
        // current again.
        g_boundContext = nullptr;
        alcDestroyContext(_context);
    }
    if (_device != nullptr) alcCloseDevice(_device);
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenDefault(std::string& problem) {
    QuietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        problem = "no sound output could be opened";
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> opened(new OpenAlDevice(device, false));
    // On failure the unique_ptr closes the device on the way out.
    if (!opened->CreateContext(nullptr, problem)) return nullptr;
    return opened;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate, std::string& problem) {
    QuietSoundLibraries();
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        problem = "OpenAL has no loopback device";
        return nullptr;
    }
    // Extension functions are looked up by name at run time, and each pointer may be null, so both
    // are tested before use.
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    ALCdevice* device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
    if (device == nullptr) {
        problem = "the loopback device could not be opened";
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> opened(new OpenAlDevice(device, true));
    if (formatSupported == nullptr || !formatSupported(device, sampleRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
        problem = "the loopback device cannot mix mono float samples at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // Pairs of attribute and value, ended by a single 0. The format must match what Render
    // expects: one float per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    if (!opened->CreateContext(attributes, problem)) return nullptr;
    return opened;
}

void OpenAlDevice::Bind() {
    if (g_boundContext == _context) return;
    alcMakeContextCurrent(_context);
    g_boundContext = _context;
}

// With one channel, a frame is one float, so out.size() is also the frame count: at 48000 Hz, 480
// values are 10 ms of sound.
bool OpenAlDevice::Render(std::span<float> out) {
    if (!_loopback) return false;
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (render == nullptr) return false;
    Bind();
    render(_device, out.data(), static_cast<ALCsizei>(out.size()));
    return true;
}

unsigned OpenAlDevice::CreateVoice() {
    Bind();
    // Reading the error clears it, so the check below reports only what alGenSources did and not
    // an older failure.
    alGetError();
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) {
        if (!_warnedNoVoices) Log::Warning("The sound device has no more voices; further sounds play silently");
        _warnedNoVoices = true;
        return 0;
    }
    // A position of zero relative to the listener keeps the voice at the listener wherever that
    // moves.
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(voice, AL_ROLLOFF_FACTOR, 0.0f);
    return voice;
}

void OpenAlDevice::DeleteVoice(unsigned voice) {
    // 0 is what CreateVoice returns on failure, so callers may pass it back without checking.
    if (voice == 0) return;
    Bind();
    alSourceStop(voice);
    alDeleteSources(1, &voice);
}

// Looks for a buffer already made for this clip id; otherwise frees the buffers of dead clips,
// then uploads the samples and remembers the result. A refused clip is not remembered, so the next
// call tries again and warns again.
unsigned OpenAlDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return 0;
    const auto found = std::find_if(_buffers.begin(), _buffers.end(),
                                    [&](const Buffer& buffer) { return buffer.clipId == clip->id(); });
    if (found != _buffers.end()) return found->id;
    ForgetUnusedBuffers();
    Bind();
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    // OpenAL wants the size in bytes: 1000 samples of 16 bits are 2000 bytes.
    const auto bytes = static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t));
    alBufferData(id, BufferFormat(*clip), clip->samples().data(), bytes, clip->sampleRate());
    // One check covers both generating and filling the buffer. If generating failed, id is still
    // 0, which alDeleteBuffers ignores.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Log::Warning("The sound device refused the samples of '{}'; it plays silently", clip->name());
        return 0;
    }
    // The entry holds the clip weakly, so this cache does not keep it alive and
    // ForgetUnusedBuffers can tell when it has gone.
    _buffers.push_back(Buffer{clip->id(), clip, id});
    return id;
}

// Null attributes ask for the device's defaults. On failure _context stays null, and the
// destructor then only closes the device.
bool OpenAlDevice::CreateContext(const int* attributes, std::string& problem) {
    _context = alcCreateContext(_device, attributes);
    if (_context == nullptr) {
        problem = "OpenAL could not start mixing on '" + _name + "'";
        return false;
    }
    Bind();
    return true;
}

void OpenAlDevice::ForgetUnusedBuffers() {
    // A clip nobody holds any more is on no source (sources keep their clip alive).
    Bind();
    std::erase_if(_buffers, [](const Buffer& buffer) {
        if (!buffer.clip.expired()) return false;
        alDeleteBuffers(1, &buffer.id);
        return true;
    });
}

}  // namespace KorvEngine
