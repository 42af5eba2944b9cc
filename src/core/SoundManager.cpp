/*
 * Plays one-shot effects from pools, and music, numbered loops and a crowd swell on sources it
 * holds itself. An effect's id leads to a clip path in the sound table, the path to a cached clip,
 * and the same path names the pool that lends an idle source or gains a new one. Pool entries
 * record the clock tick until which they are busy. The sound and music switches are read from the
 * game manager; Update watches the sound switch to stop running loops. Start subscribes to status
 * changes, which end the swell, and OnDestroy undoes this.
 */
#include "core/SoundManager.h"

#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "core/SoundIds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/motion/TweenSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace KorvProject {
namespace {

// How long the music takes to fade out when it is switched off.
constexpr float kMusicFadeSeconds = 2.0f;
// The music restarts at this loudness.
constexpr float kMusicRestartVolume = 0.5f;
// The trace's id for a loop slot's sound, which is played by path rather than by id.
constexpr int kNoSoundId = -1;

}  // namespace

// ---- Sound effects ---------------------------------------------------------------------------

float SoundManager::PlayAudio2D(int id, float delay) {
    const std::string* path = nullptr;
    std::shared_ptr<const KorvEngine::AudioClip> clip;
    KorvEngine::AudioSource* source = SourceFor(id, path, clip);
    if (source == nullptr) return 0.0f;
    // A pooled source keeps the settings of its last play, so the pitch goes back to 1 first. For
    // the chime the shared pitch field then climbs by 0.1 a play: from 1.0, the next three play at
    // 1.1, 1.2 and 1.3.
    source->SetPitch(1.0f);
    if (id == SoundIds::kComboChime) {
        pitch += 0.1f;
        source->SetPitch(pitch);
    }
    StartSource(*source, id, *path, delay);
    return static_cast<float>(clip->length());
}

float SoundManager::PlayAudio2D(int id) { return PlayAudio2D(id, 0.0f); }

float SoundManager::PlayAudio2D(int id, float delay, float volume, bool loopSound) {
    const std::string* path = nullptr;
    std::shared_ptr<const KorvEngine::AudioClip> clip;
    KorvEngine::AudioSource* source = SourceFor(id, path, clip);
    if (source == nullptr) return 0.0f;
    source->SetVolume(volume);
    if (loopSound) source->SetLoop(true);  // a play that does not loop keeps a reused source's loop
    StartSource(*source, id, *path, delay);
    return static_cast<float>(clip->length());
}

// With isControl the source leaves its pool, so no later effect takes it over while the caller
// holds it. Neither switch is read on this route, and the result is null when the id has no path
// or its clip does not load.
KorvEngine::AudioSource* SoundManager::PlayAudio2DHaveControl(int id, bool isControl) {
    const std::string* path = nullptr;
    KorvEngine::AudioSource* source = TakeSource(id, isControl, path);
    if (source != nullptr) StartSource(*source, id, *path, 0.0f);
    return source;
}

// ---- Background music ------------------------------------------------------------------------

void SoundManager::SetSoundBG() {
    if (!musicEnabled()) {
        StopSoundBack();
        return;
    }
    // The first call creates and starts the source; PlayBackSound then finds it playing at full
    // volume and only sets its loop. If the clip is missing the source stays null, and the next
    // call tries again.
    if (!_bgAuSourceSound) StartMusic();
    PlayBackSound();
}

void SoundManager::PlayBackSound() {
    KorvEngine::AudioSource* music = _bgAuSourceSound.get();
    if (music == nullptr) return;
    // A fade still running would take the music back down after it was switched on again.
    StopFade();
    // Cutting to whole percents lets a volume from 1.00 to just under 1.01 pass as full. Music
    // playing at 0.5 gives 50, so it gets its clip again and is restarted, as is music that a fade
    // has taken to silence.
    if (music->isPlaying() && static_cast<int>(music->volume() * 100.0f) == 100) {
        music->SetLoop(true);
        return;
    }
    const std::string& path = PathOf(SoundIds::kMusic);
    if (path.empty()) return;
    music->SetClip(GetFreeAudioClip(path));
    music->SetLoop(true);
    music->SetVolume(kMusicRestartVolume);
    StartSource(*music, SoundIds::kMusic, path, 0.0f);
}

void SoundManager::StopSoundBack() {
    KorvEngine::AudioSource* music = _bgAuSourceSound.get();
    if (music == nullptr) return;
    StopFade();
    KorvEngine::Ref<KorvEngine::AudioSource> target(music);
    // The fade only lowers the volume; the source is not stopped at its end. The callback holds a
    // Ref, not a plain pointer, so that it does nothing once the source is gone.
    _musicFade = scene().GetService<KorvEngine::TweenSystem>().Value(
        &music->gameObject(), music->volume(), 0.0f, kMusicFadeSeconds, [target](float volume) {
            if (KorvEngine::AudioSource* source = target.get()) source->SetVolume(volume);
        });
}

void SoundManager::PauseSoundBack() {
    if (KorvEngine::AudioSource* music = _bgAuSourceSound.get()) music->Pause();
}

void SoundManager::SetVolumeMusic(float vol) {
    KorvEngine::AudioSource* music = _bgAuSourceSound.get();
    if (music != nullptr && music->isPlaying()) music->SetVolume(vol);
}

// ---- Loops -----------------------------------------------------------------------------------

void SoundManager::PlayLoopSound(int slot, std::string_view filename) {
    if (slot < 0 || slot >= kLoopSlots) {
        KorvEngine::Log::Warning("There is no loop slot {} (slots 0 to {}); {} is not played", slot, kLoopSlots - 1,
                                 filename);
        return;
    }
    if (!soundEnabled()) return;
    if (!aSLoopSound[slot]) aSLoopSound[slot] = &MakeHeldSource("Sound/spin_" + std::to_string(slot));
    KorvEngine::AudioSource& source = *aSLoopSound[slot];
    // A slot that is already playing keeps its sound, even when another filename is given;
    // StopLoopSound must come first to change it.
    if (source.isPlaying()) return;
    source.SetClip(GetFreeAudioClip(filename));
    source.SetLoop(true);
    source.SetVolume(1.0f);
    if (source.clip()) StartSource(source, kNoSoundId, std::string(filename), 0.0f);
}

void SoundManager::StopLoopSound(int slot) {
    if (slot < 0 || slot >= kLoopSlots) return;
    if (KorvEngine::AudioSource* source = aSLoopSound[slot].get()) source->Stop();
}

void SoundManager::PlayCrowdSwell(float volume) {
    if (!soundEnabled()) return;
    if (!_crowd) _crowd = &MakeHeldSource("Sound/crowd");
    KorvEngine::AudioSource& crowd = *_crowd;
    // The volume is set before the check for a running swell, so repeated calls change its
    // loudness without starting the roar over.
    crowd.SetVolume(volume);
    if (crowd.isPlaying()) return;
    const std::string& path = PathOf(SoundIds::kNearMissRoar);
    if (path.empty()) return;
    crowd.SetClip(GetFreeAudioClip(path));
    if (!crowd.clip()) return;
    crowd.SetLoop(true);
    StartSource(crowd, SoundIds::kNearMissRoar, path, 0.0f);
}

void SoundManager::StopCrowdSwell() {
    if (KorvEngine::AudioSource* crowd = _crowd.get()) crowd->Stop();
}

// ---- Clips and pools -------------------------------------------------------------------------

std::shared_ptr<const KorvEngine::AudioClip> SoundManager::GetFreeAudioClip(std::string_view name) {
    if (const auto cached = dicAudioClip.find(name); cached != dicAudioClip.end()) return cached->second;
    std::shared_ptr<const KorvEngine::AudioClip> clip = scene().GetService<KorvEngine::AudioSystem>().LoadClip(name);
    // Failed loads are not cached, so the next request for that name asks LoadClip again.
    if (clip) dicAudioClip.emplace(std::string(name), clip);
    return clip;
}

// Reserves the source for the given seconds from now: taken at 10 s for a 2 s clip, it is free
// only after 12 s, as a busyUntil equal to now still counts as busy. Overlapping plays of one clip
// thus get separate sources, and the pool grows as needed.
KorvEngine::AudioSource& SoundManager::GetFreeAudioResource(float time, std::string_view nameAu) {
    const int64_t now = Now();
    const int64_t busyUntil = now + KorvEngine::Time::SecondsToTicks(time);
    Pool& pool = PoolOf(nameAu);
    for (PooledSource& entry : pool) {
        KorvEngine::AudioSource* source = entry.source.get();
        if (source == nullptr || entry.busyUntil >= now) continue;
        entry.busyUntil = busyUntil;
        return *source;
    }
    return AddSourceTo(pool, nameAu, busyUntil);
}

void SoundManager::InitAllResource() {
    if (!SoundTableReady()) return;
    InitsEff(ConfigManager::instance().configEff()->GetAllConfig());
}

void SoundManager::InitsEff(const std::vector<EffConfig>& rows) {
    for (const EffConfig& row : rows) {
        if (row.type == "sound") GetFreeAudioClip(row.path);
    }
}

void SoundManager::InitEff(std::string_view path) { GetFreeAudioClip(path); }

KorvEngine::AudioSource* SoundManager::LoopSource(int slot) const {
    if (slot < 0 || slot >= kLoopSlots) return nullptr;
    return aSLoopSound[slot].get();
}

int SoundManager::PoolSize(std::string_view nameAu) const {
    const auto found = dicNameAuPoolAu.find(nameAu);
    return found == dicNameAuPoolAu.end() ? 0 : static_cast<int>(found->second.size());
}

int SoundManager::PooledSourceCount() const {
    int count = 0;
    for (const auto& [name, pool] : dicNameAuPoolAu) count += static_cast<int>(pool.size());
    return count;
}

// ---- Lifecycle -------------------------------------------------------------------------------

void SoundManager::Awake() { _soundWasOn = soundEnabled(); }

void SoundManager::Start() {
    InitAllResource();
    ListenToStatus();
    // Read again after Awake, so that a switch changed in between is not taken for a change in the
    // first Update.
    _soundWasOn = soundEnabled();
}

void SoundManager::Update(float) { WatchSoundSwitch(); }

void SoundManager::OnDestroy() {
    StopListeningToStatus();
    StopFade();
}

// ---- Looking up a clip path ------------------------------------------------------------------

const std::string& SoundManager::PathOf(int id) {
    // An empty string that outlives the call, so that a failure can return a reference too;
    // callers test for empty. A found path refers to the config row itself and is valid only as
    // long as the table keeps that row.
    static const std::string kNoPath;
    if (!SoundTableReady()) return kNoPath;
    try {
        // The row's own text, as ConfigEff.GetPathById gives it, without a copy per play.
        const EffConfig* row = ConfigManager::instance().configEff()->FindRecordByIndex<int32_t>("id", id);
        const std::string& path = row == nullptr ? kNoPath : row->path;
        if (path.empty()) KorvEngine::Log::Warning("Sound {}: empty", id);
        return path;
    } catch (const std::exception& error) {
        ReportFailedLookUp(id, error.what());
        return kNoPath;
    }
}

bool SoundManager::SoundTableReady() {
    ConfigManager& config = ConfigManager::instance();
    // The table is set up on demand, so a sound asked for early can still find its path; if Init
    // leaves no table, the next call tries again.
    if (config.configEff() == nullptr) config.Init();
    return config.configEff() != nullptr;
}

void SoundManager::ReportFailedLookUp(int id, const std::string& problem) {
    // insert reports false for an id already in the set, which holds a sound that fails on every
    // play to one error line.
    if (!_failedLookUps.insert(id).second) return;
    KorvEngine::Log::Error("Sound {} cannot be looked up in the sound table ({}); it stays silent", id, problem);
}

// ---- Playing ---------------------------------------------------------------------------------

KorvEngine::AudioSource* SoundManager::TakeSource(int id, bool isControl, const std::string*& path) {
    path = &PathOf(id);
    if (path->empty()) return nullptr;
    std::shared_ptr<const KorvEngine::AudioClip> clip = GetFreeAudioClip(*path);
    if (!clip) return nullptr;
    KorvEngine::AudioSource& source = GetFreeAudioResource(static_cast<float>(clip->length()), *path);
    if (isControl) Release(source);
    source.SetClip(clip);
    return &source;
}

// The music's own source starts at full volume, looping from its first note.
void SoundManager::StartMusic() {
    const std::string* path = nullptr;
    // Passing true takes the source out of its pool, because fades and volume changes on it must
    // not reach an effect that plays the same clip.
    _bgAuSourceSound = TakeSource(SoundIds::kMusic, true, path);
    if (KorvEngine::AudioSource* music = _bgAuSourceSound.get()) {
        music->SetLoop(true);
        StartSource(*music, SoundIds::kMusic, *path, 0.0f);
    }
}

// Finds the manager on first use and again once the held Ref is empty; with no manager in the
// scene, each call searches anew.
GameManager* SoundManager::Game() const {
    if (!_game) _game = scene().FindObjectOfType<GameManager>(true);
    return _game.get();
}

bool SoundManager::soundEnabled() const {
    const GameManager* game = Game();
    return game == nullptr || game->userData.isEnableSound;
}

bool SoundManager::musicEnabled() const {
    const GameManager* game = Game();
    return game == nullptr || game->isEnableMusic();
}

// The path is looked up before the switch is read, so an unusable id is logged even with sound
// off. A null result means no source was reserved in a pool.
KorvEngine::AudioSource* SoundManager::SourceFor(int id, const std::string*& path,
                                                 std::shared_ptr<const KorvEngine::AudioClip>& clip) {
    path = &PathOf(id);
    if (path->empty() || !soundEnabled()) return nullptr;
    clip = GetFreeAudioClip(*path);
    if (!clip) return nullptr;
    KorvEngine::AudioSource& source = GetFreeAudioResource(static_cast<float>(clip->length()), *path);
    source.SetClip(clip);
    return &source;
}

int64_t SoundManager::Now() const { return scene().time().ClockTicks(); }

// A pool and its holder object are made together under one name. AddSourceTo looks the holder up
// without checking that the entry exists, so both maps must keep the same names.
SoundManager::Pool& SoundManager::PoolOf(std::string_view nameAu) {
    auto found = dicNameAuPoolAu.find(nameAu);
    if (found != dicNameAuPoolAu.end()) return found->second;
    KorvEngine::GameObject& holder = scene().CreateObject(std::string(nameAu), &gameObject());
    dicGOContain.emplace(std::string(nameAu), &holder);
    return dicNameAuPoolAu.emplace(std::string(nameAu), Pool{}).first->second;
}

KorvEngine::AudioSource& SoundManager::AddSourceTo(Pool& pool, std::string_view nameAu, int64_t busyUntil) {
    KorvEngine::GameObject* holder = dicGOContain.find(nameAu)->second.get();
    if (holder == nullptr) {  // the holder was destroyed from outside: a new one takes its place
        holder = &scene().CreateObject(std::string(nameAu), &gameObject());
        dicGOContain[std::string(nameAu)] = holder;
    }
    KorvEngine::AudioSource& source = holder->AddComponent<KorvEngine::AudioSource>();
    pool.push_back({&source, busyUntil});
    return source;
}

void SoundManager::Release(const KorvEngine::AudioSource& source) {
    for (auto& [name, pool] : dicNameAuPoolAu) {
        std::erase_if(pool, [&source](const PooledSource& entry) { return entry.source.get() == &source; });
    }
}

KorvEngine::AudioSource& SoundManager::MakeHeldSource(std::string name) {
    return scene().CreateObject(std::move(name), &gameObject()).AddComponent<KorvEngine::AudioSource>();
}

void SoundManager::StartSource(KorvEngine::AudioSource& source, int id, const std::string& clip, float delay) {
    // The trace reads volume and loop off the source, so callers set both before this call.
    source.PlayDelayed(delay);
    TraceSound(id, clip, source, delay);
}

void SoundManager::TraceSound(int id, const std::string& clip, const KorvEngine::AudioSource& source, float delay) {
    KorvEngine::Trace& trace = scene().GetService<KorvEngine::Trace>();
    if (!trace.IsRecording()) return;
    trace.Add("sound", {{"id", id}, {"clip", clip}, {"volume", source.volume()}, {"loop", source.loop()}, {"delay", delay}});
}

// ---- Following the game ----------------------------------------------------------------------

void SoundManager::WatchSoundSwitch() {
    const bool on = soundEnabled();
    // Acts on the change from on to off alone: switching sound back on restarts nothing, and
    // one-shot effects already running are left to play out. Music has its own switch and is not
    // touched.
    if (_soundWasOn && !on) StopLoops();
    _soundWasOn = on;
}

void SoundManager::StopLoops() {
    for (int slot = 0; slot < kLoopSlots; ++slot) StopLoopSound(slot);
    StopCrowdSwell();
}

void SoundManager::ListenToStatus() {
    GameManager* game = Game();
    // An existing handle means the subscription is already made; a second one would run
    // OnStatusChange twice for each change.
    if (game == nullptr || _statusHandle) return;
    KorvEngine::Ref<SoundManager> self(this);
    _statusHandle = game->StatusChange.Subscribe([self] {
        if (SoundManager* sound = self.get()) sound->OnStatusChange();
    });
}

void SoundManager::StopListeningToStatus() {
    if (!_statusHandle) return;
    if (GameManager* game = Game()) game->StatusChange.Unsubscribe(_statusHandle);
    _statusHandle = {};
}

void SoundManager::OnStatusChange() {
    const GameManager* game = Game();
    if (game == nullptr) return;
    const GameStatus status = game->currentStatus();
    if (status == GameStatus::Result || status == GameStatus::Menu) StopCrowdSwell();
}

void SoundManager::StopFade() {
    // The volume stays where the fade had brought it, and clearing the handle makes a repeated
    // call do nothing.
    if (_musicFade) scene().GetService<KorvEngine::TweenSystem>().Stop(_musicFade);
    _musicFade = {};
}

}  // namespace KorvProject
