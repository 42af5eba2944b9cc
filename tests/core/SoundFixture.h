#pragma once

#include "config/ConfigManager.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Trace.h"
#include "platform/device/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scene/GameSceneFixture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace KorvTest {

// A "sound" trace record as a test compares it.
struct SoundRecord {
    int64_t id = 0;
    std::string clip;
    float volume = 0.0f;
    bool loop = false;
    float delay = 0.0f;
    bool operator==(const SoundRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SoundRecord& r) {
    return out << "{id " << r.id << ", " << r.clip << ", volume " << r.volume << ", loop " << r.loop << ", delay "
               << r.delay << "}";
}

// The "sound" records among trace records, in order.
inline std::vector<SoundRecord> SoundRecords(const std::vector<KorvEngine::TraceRecord>& trace) {
    std::vector<SoundRecord> sounds;
    for (const KorvEngine::TraceRecord& record : trace) {
        if (record.kind != "sound") continue;
        sounds.push_back({std::get<int64_t>(record.Find("id")->value()), *record.Find("clip")->text(),
                          std::get<float>(record.Find("volume")->value()), std::get<bool>(record.Find("loop")->value()),
                          std::get<float>(record.Find("delay")->value())});
    }
    return sounds;
}

// The sound table rows for these ids, each playing its own clip "Sounds/S<id>".
inline std::string SoundTable(const std::vector<int>& ids) {
    std::string table = "id\ttype\tpath\tdes\tnum\n";
    for (int id : ids) table += std::to_string(id) + "\tsound\tSounds/S" + std::to_string(id) + "\tsound\t1\n";
    return table;
}

// Every sound id the game plays, as the shipped table has them.
inline const std::vector<int>& GameSoundIds() {
    static const std::vector<int> ids{2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20};
    return ids;
}

// A bare scene with only the sound service (no game manager: both switches count as on), its
// sound table and clips in a temporary data folder, and every trace record kept.
class SoundScene {
public:
    static constexpr float kDt = 0.25f;

    // Sound ids → clip seconds; each id plays "Sounds/S<id>".
    explicit SoundScene(const std::map<int, double>& clips) : _previous(KorvEngine::Resources::DataDir()) {
        KorvEngine::Resources::SetDataDir(_data.path());
        std::vector<int> ids;
        for (const auto& [id, seconds] : clips) {
            ids.push_back(id);
            Write("Sounds/S" + std::to_string(id) + ".wav", GameSceneFixture::ToneWav(seconds));
        }
        Write("Config/ConfigEff.txt", SoundTable(ids));
        KorvProject::ConfigManager::instance().UnLoad();
        scene.GetService<KorvEngine::Trace>().onRecord.Subscribe(
            [this](const KorvEngine::TraceRecord& record) { trace.push_back(record); });
        sound = &scene.CreateObject("SoundManager").AddComponent<KorvProject::SoundManager>();
        KorvProject::SoundManager::pitch = 1.0f;
    }
    ~SoundScene() {
        KorvProject::ConfigManager::instance().UnLoad();
        KorvEngine::Resources::SetDataDir(_previous);
        KorvProject::SoundManager::pitch = 1.0f;
    }
    SoundScene(const SoundScene&) = delete;
    SoundScene& operator=(const SoundScene&) = delete;

    // Runs frames of a quarter second.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(kDt);
    }
    // The sources of a clip's pool, in the order they were made.
    std::vector<KorvEngine::AudioSource*> PoolSources(const std::string& clip) const {
        KorvEngine::GameObject* holder = scene.Find(clip);
        return holder == nullptr ? std::vector<KorvEngine::AudioSource*>{}
                                 : holder->GetComponents<KorvEngine::AudioSource>();
    }

    KorvEngine::Scene scene;
    KorvProject::SoundManager* sound = nullptr;
    std::vector<KorvEngine::TraceRecord> trace;

private:
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = _data / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    TempDir _data{"korv-sound-data"};
    std::filesystem::path _previous;
};

}  // namespace KorvTest
