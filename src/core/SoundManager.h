#pragma once

#include "config/EffConfig.h"
#include "platform/core/Event.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneSingleton.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KorvEngine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace KorvEngine

namespace KorvProject {

class GameManager;

// The game's audio service: sound effects by id (the ids of Config/ConfigEff), the looping
// background music, three loop slots and the crowd swell of the near misses. Every clip has a
// pool of sources, each busy until its clip has played through, so a clip can overlap itself.
// The profile's switches gate it: the sound switch every effect and loop, the music switch
// the music. Every sound that starts is written to the trace as a "sound" record.
class SoundManager : public KorvEngine::SceneSingleton<SoundManager> {
public:
    // How many loop slots there are.
    static constexpr int kLoopSlots = 3;
    // A crowd swell reaches full volume this many seconds into a step.
    static constexpr float kCrowdFullAfterSeconds = 13.0f;

    // Pitch of the rising sound (id 20), shared by every play of it; back to 1 at each mission.
    static inline float pitch = 1.0f;

    // Plays a sound effect after a delay; the clip's length in seconds, or 0 when nothing plays.
    float PlayAudio2D(int id, float delay);
    // Plays a sound effect at once; the clip's length, or 0.
    float PlayAudio2D(int id);
    // Plays a sound effect after a delay at a volume, looping when asked; the clip's length, or 0.
    float PlayAudio2D(int id, float delay, float volume, bool loopSound);
    // Plays a sound at once whatever the sound switch says; with isControl the source is the
    // caller's for good (the music). The source playing, or null.
    KorvEngine::AudioSource* PlayAudio2DHaveControl(int id, bool isControl);

    // Starts the background music or fades it out, as the profile's music switch says.
    void SetSoundBG();
    // Plays the background music on (looping; from the start at half volume unless it is
    // already playing at full volume).
    void PlayBackSound();
    // Fades the background music out over two seconds (it keeps playing silently).
    void StopSoundBack();
    // Holds the background music where it is.
    void PauseSoundBack();
    // Sets the loudness of the background music while it plays.
    void SetVolumeMusic(float vol);

    // Plays a clip (a resource path) looping at full volume in a slot (0 to 2), unless the slot
    // already plays.
    void PlayLoopSound(int slot, std::string_view filename);
    // Stops the loop of a slot.
    void StopLoopSound(int slot);

    // Swells the crowd of the near misses: its one looping roar starts at this volume, or takes
    // it when it already plays.
    void PlayCrowdSwell(float volume);
    // Stops the crowd roar (the step is over); the sound switch does not matter.
    void StopCrowdSwell();

    // A clip by resource path, loaded on first use and kept; null when it cannot be loaded.
    std::shared_ptr<const KorvEngine::AudioClip> GetFreeAudioClip(std::string_view name);
    // A source of the clip's pool that has played out (or a new one), busy for the next
    // `time` seconds.
    KorvEngine::AudioSource& GetFreeAudioResource(float time, std::string_view nameAu);

    // Loads every clip of the sound table ahead of play.
    void InitAllResource();
    // Loads the clips of these sound rows.
    void InitsEff(const std::vector<EffConfig>& rows);
    // Loads one clip.
    void InitEff(std::string_view path);

    // The music source, or null before the music first started.
    KorvEngine::AudioSource* bgAuSourceSound() const { return _bgAuSourceSound.get(); }
    // The source of a loop slot, or null while the slot is empty.
    KorvEngine::AudioSource* LoopSource(int slot) const;
    // The source of the crowd roar, or null before it first played.
    KorvEngine::AudioSource* CrowdSource() const { return _crowd.get(); }
    // How many sources the pool of a clip holds.
    int PoolSize(std::string_view nameAu) const;
    // How many sources the pools hold together.
    int PooledSourceCount() const;

protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    // One pooled source and the clock tick until which it plays.
    struct PooledSource {
        KorvEngine::Ref<KorvEngine::AudioSource> source;
        int64_t busyUntil = 0;
    };
    using Pool = std::vector<PooledSource>;  // in the order the sources were made

    // Looking up a clip path
    const std::string& PathOf(int id);
    bool SoundTableReady();
    void ReportFailedLookUp(int id, const std::string& problem);

    // Playing
    GameManager* Game() const;
    KorvEngine::AudioSource* TakeSource(int id, bool isControl, const std::string*& path);
    void StartMusic();
    bool soundEnabled() const;
    bool musicEnabled() const;
    KorvEngine::AudioSource* SourceFor(int id, const std::string*& path,
                                       std::shared_ptr<const KorvEngine::AudioClip>& clip);
    int64_t Now() const;
    Pool& PoolOf(std::string_view nameAu);
    KorvEngine::AudioSource& AddSourceTo(Pool& pool, std::string_view nameAu, int64_t busyUntil);
    void Release(const KorvEngine::AudioSource& source);
    KorvEngine::AudioSource& MakeHeldSource(std::string name);
    void StartSource(KorvEngine::AudioSource& source, int id, const std::string& clip, float delay);
    void TraceSound(int id, const std::string& clip, const KorvEngine::AudioSource& source, float delay);

    // Following the game
    void WatchSoundSwitch();
    void StopLoops();
    void ListenToStatus();
    void StopListeningToStatus();
    void OnStatusChange();
    void StopFade();

    std::map<std::string, Pool, std::less<>> dicNameAuPoolAu;
    std::map<std::string, KorvEngine::Ref<KorvEngine::GameObject>, std::less<>> dicGOContain;
    std::map<std::string, std::shared_ptr<const KorvEngine::AudioClip>, std::less<>> dicAudioClip;
    std::array<KorvEngine::Ref<KorvEngine::AudioSource>, kLoopSlots> aSLoopSound{};
    KorvEngine::Ref<KorvEngine::AudioSource> _bgAuSourceSound;
    KorvEngine::Ref<KorvEngine::AudioSource> _crowd;
    KorvEngine::TweenHandle _musicFade;
    std::set<int> _failedLookUps;  // ids whose look-up already logged its error
    mutable KorvEngine::Ref<GameManager> _game;  // whose profile switches gate the sounds
    KorvEngine::EventHandle _statusHandle;
    bool _soundWasOn = true;
};

}  // namespace KorvProject
