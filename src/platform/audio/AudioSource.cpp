/*
 * Plays one clip by keeping a state and a playhead in game time, with an OpenAL voice following
 * along when there is a device. `Advance` moves the playhead and decides when a delay or a clip is
 * over; the voice is never asked for that, so a source behaves the same in silence. The source
 * joins its `AudioSystem` in `Awake` or at the first play, whichever comes first. A voice is made
 * only when sound first has to start, and it is given back before the source leaves the system.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace KorvEngine {
namespace {

// Frame times summed in floats drift by a few ulps (60 × 1/60 s is not exactly 1 s); a playhead
// or a delay this close to its end counts as there.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

AudioSource::~AudioSource() { LeaveSystem(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == _clip) return;
    // Stopping comes first because OpenAL refuses to change the buffer of a playing or paused
    // source. It also means that `_clip` is never swapped under a moving playhead.
    Stop();
    _clip = std::move(clip);
    if (_voice != 0) {
        _system->device()->Bind();
        alSourcei(_voice, AL_BUFFER, 0);
    }
}

void AudioSource::SetVolume(float volume) {
    // `std::clamp` would let NaN through, as every comparison with it is false, so it is turned
    // away here.
    if (std::isnan(volume)) {
        Log::Warning("Audio source on '{}' was given a volume that is not a number; it keeps {}", name(), _volume);
        return;
    }
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyToVoice();
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f) {
        Log::Warning("Audio source on '{}' was given a pitch of {}; it keeps {}", name(), pitch, _pitch);
        return;
    }
    _pitch = pitch;
    ApplyToVoice();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    ApplyToVoice();
}

void AudioSource::Play() {
    if (ReadyToPlay()) StartPlaying();
}

void AudioSource::PlayDelayed(float seconds) {
    if (std::isnan(seconds) || seconds < 0.0f) {
        Log::Warning("Audio source on '{}' was given a delay of {} seconds; it plays at once", name(), seconds);
        seconds = 0.0f;
    }
    // Checked before anything changes, so a refused call leaves a sound that is already playing
    // alone.
    if (!ReadyToPlay()) return;
    if (seconds == 0.0f) {
        StartPlaying();
        return;
    }
    Stop();  // the voice stays silent until the delay has passed in game time
    _state = State::Delayed;
    _delayLeft = seconds;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    // Remembers whether a delay or the clip itself was held, so `UnPause` goes back to the right
    // one. While a delay runs the voice is silent and needs no pausing.
    _pausedFrom = _state;
    _state = State::Paused;
    if (_voice != 0 && _pausedFrom == State::Playing) {
        _system->device()->Bind();
        alSourcePause(_voice);
    }
}

void AudioSource::UnPause() {
    if (_state != State::Paused) return;
    _state = _pausedFrom;
    if (_state == State::Playing) ResumeVoice();
}

void AudioSource::Stop() {
    _state = State::Stopped;
    _time = 0.0;
    _delayLeft = 0.0;
    if (_voice != 0) {
        _system->device()->Bind();
        alSourceStop(_voice);
    }
}

void AudioSource::Awake() {
    if (_system == nullptr) JoinSystem();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { LeaveSystem(); }

void AudioSource::Advance(double dt) {
    if (_state == State::Delayed) {
        _delayLeft -= dt;
        if (_delayLeft > kTimeTolerance) return;
        // With 0.10 s of delay left, a frame of 0.25 s and pitch 2, the wait ends 0.15 s before
        // the frame does, so the playhead moves on by 0.30 s.
        const double rest = std::max(0.0, -_delayLeft);  // what is left of this frame after the wait
        StartPlaying();
        MovePlayhead(rest * _pitch);
    } else if (_state == State::Playing) {
        MovePlayhead(dt * _pitch);
    }
}

// `seconds` is clip time, already scaled by the pitch. A clip is always set here, since playing
// needs one and changing it stops the source.
void AudioSource::MovePlayhead(double seconds) {
    const double length = _clip->length();
    _time += seconds;
    if (_time + kTimeTolerance < length) return;
    if (!_loop) {
        Stop();
        return;
    }
    // Keeps the overshoot: in a 2 s clip, 1.9 plus 0.3 becomes 0.2. The voice is left alone,
    // because OpenAL loops it by itself.
    _time = std::fmod(_time, length);
    // A playhead within the tolerance of the end passes through `fmod` unchanged, so it is set to
    // the start here.
    if (_time + kTimeTolerance >= length) _time = 0.0;
}

void AudioSource::StartPlaying() {
    _state = State::Playing;
    _time = 0.0;
    _delayLeft = 0.0;
    StartVoice();
}

bool AudioSource::ReadyToPlay() {
    if (!_clip) {
        Log::Warning("Audio source on '{}' has no clip to play", name());
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Audio source on '{}' cannot play: it is disabled or its object is inactive", name());
        return false;
    }
    if (_system == nullptr) JoinSystem();  // made while a scene load holds Awake back
    return true;
}

void AudioSource::JoinSystem() {
    _system = &scene().GetService<AudioSystem>();
    _system->Add(*this);
}

// Starts the voice at the current playhead, not always at zero, since it also serves sources that
// are already under way. Without a device or a voice it returns quietly and the playhead goes on
// unheard.
void AudioSource::StartVoice() {
    OpenAlDevice* device = _system != nullptr ? _system->device() : nullptr;
    if (device == nullptr || !_clip) return;
    if (_voice == 0) _voice = device->CreateVoice();
    if (_voice == 0) return;
    const unsigned buffer = device->BufferFor(_clip);
    device->Bind();
    // The voice may still be playing from an earlier start, and its buffer can be changed only
    // once it has stopped.
    alSourceStop(_voice);
    alSourcei(_voice, AL_BUFFER, static_cast<ALint>(buffer));
    if (buffer == 0) return;
    ApplyToVoice();
    // The offset refers to the attached buffer, so it is set after the buffer and before playing.
    alSourcef(_voice, AL_SEC_OFFSET, static_cast<float>(_time));
    alSourcePlay(_voice);
}

void AudioSource::ResumeVoice() {
    // A source can be paused without ever having had a voice, so one is started where the playhead
    // was held.
    if (_voice == 0) {
        StartVoice();
        return;
    }
    _system->device()->Bind();
    ALint state = AL_STOPPED;
    alGetSourcei(_voice, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) {
        alSourcePlay(_voice);
    } else {
        StartVoice();  // the device had already finished it: start over where the playhead is
    }
}

void AudioSource::AttachVoice() {
    // A delayed source gets its voice when the delay ends and a paused one when it resumes, so
    // only a playing source needs one now.
    if (_state == State::Playing) StartVoice();
}

void AudioSource::DetachVoice() {
    if (_voice == 0) return;
    _system->device()->DeleteVoice(_voice);
    // Zero marks the voice as gone; the other methods test for it and then leave OpenAL alone.
    _voice = 0;
}

void AudioSource::ApplyToVoice() {
    // Without a voice the settings simply stay in the fields, and `StartVoice` applies them later.
    if (_voice == 0) return;
    _system->device()->Bind();
    alSourcef(_voice, AL_GAIN, _volume);
    alSourcef(_voice, AL_PITCH, _pitch);
    alSourcei(_voice, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::LeaveSystem() {
    if (_system == nullptr) return;
    // Stopping and freeing the voice both go through `_system`, so it is cleared last. That also
    // makes a second call harmless, as when the destructor runs after `OnDestroy`.
    Stop();
    DetachVoice();
    _system->Remove(*this);
    _system = nullptr;
}

}  // namespace KorvEngine
