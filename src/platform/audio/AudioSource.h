#pragma once

#include "platform/scene/Component.h"

#include <memory>

namespace KorvEngine {

class AudioClip;
class AudioSystem;

// A plain (not positional) sound player on a scene object: one clip at a volume and a pitch,
// once or looping. Its state and playhead follow game time through the scene's AudioSystem,
// heard or not: a clip that is not looping plays for its length ÷ pitch and then stops by
// itself, and PlayDelayed waits its delay out in game time (a long frame starts it late, never
// early). A source that is disabled, deactivated or destroyed stops; a destroyed one also frees
// its voice on the sound device.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    // Sets the clip to play (null for none); a different clip stops the source first.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // The clip to play, or null.
    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    // Sets the loudness, clamped to 0…1 (takes effect at once, also while playing).
    void SetVolume(float volume);
    // The loudness, 0…1.
    float volume() const { return _volume; }
    // Sets the playback speed (2 = an octave up, twice as fast); must be above 0.
    void SetPitch(float pitch);
    // The playback speed.
    float pitch() const { return _pitch; }
    // Sets whether the clip starts over at its end instead of stopping.
    void SetLoop(bool loop);
    // Whether the clip starts over at its end.
    bool loop() const { return _loop; }

    // Plays the clip from its start (also when it is already playing); a warning without a clip.
    void Play();
    // Plays the clip from its start after this many seconds of game time (0 plays at once).
    void PlayDelayed(float seconds);
    // Holds the playhead (and a delay still being waited out) where it is.
    void Pause();
    // Goes on from where Pause held it.
    void UnPause();
    // Stops playing (and cancels a delayed play); the playhead goes back to the start.
    void Stop();

    // Whether the source is playing or waiting out a delay before playing (not when paused).
    bool isPlaying() const { return _state == State::Playing || _state == State::Delayed; }
    // Whether the source is waiting out a PlayDelayed delay.
    bool isDelayed() const { return _state == State::Delayed; }
    // Whether the source is paused.
    bool isPaused() const { return _state == State::Paused; }
    // Seconds into the clip the playhead is (0 when stopped or still waiting).
    float time() const { return static_cast<float>(_time); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Delayed, Playing, Paused };

    void Advance(double dt);
    void MovePlayhead(double seconds);
    bool ReadyToPlay();
    void JoinSystem();
    void StartPlaying();
    void StartVoice();
    void ResumeVoice();
    void AttachVoice();
    void DetachVoice();
    void ApplyToVoice();
    void LeaveSystem();

    AudioSystem* _system = nullptr;
    std::shared_ptr<const AudioClip> _clip;
    unsigned _voice = 0;  // the sound device's source while there is a device
    State _state = State::Stopped;
    State _pausedFrom = State::Stopped;
    double _time = 0.0;
    double _delayLeft = 0.0;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
};

}  // namespace KorvEngine
