#pragma once

#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Trace.h"
#include "platform/device/Resources.h"
#include "platform/device/SettingsStore.h"
#include "scene/GameScene.h"
#include "screens/GuiManager.h"
#include "screens/MainUIController.h"
#include "services/KorvSystem.h"
#include "services/ServicesConfig.h"
#include "platform/audio/WavBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvTest {

// Small game tables for match tests: a tutorial mission 0, Easy missions 1 and 2, Normal 101
// and 102, Hard 201 and 202, each a defender in the outermost right lane that never leaves his
// spot (attack and slide ranges 0) and stays out of near-miss reach of the middle lane; the example cup table (0, 100, 300, 600, 1000); Good 10,
// Perfect 20, GoalGood 50 and no GoalPerfect entry; three teams and one all-star team.
inline std::map<std::string, std::string> SmallGameTables() {
    const std::string missionHeader =
        "iD\tmission\tmType\ttype\tpoolIndex\tspeed\tpX\tpY\tpZ\trangeAttack\trangeSlide\tspeedSlide\talphaZSlide\n";
    std::string missions = missionHeader;
    for (const auto& [mission, type] : std::vector<std::pair<int, int>>{{0, -1}, {1, 0}, {2, 0}, {101, 1}, {102, 1},
                                                                        {201, 2}, {202, 2}}) {
        missions += std::to_string(mission * 100 + 1) + "\t" + std::to_string(mission) + "\t" + std::to_string(type) +
                    "\t0\t0\t10\t6.75\t0\t50\t0\t0\t12\t3\n";
    }
    return {
        {"Config/ConfigMission", missions},
        {"Config/ConfigLevelCup",
         "iD\tscore\ticon\tnameCup\n0\t0\tTrophyNone\tNo cup\n1\t100\tTrophySteel\tSteel\n2\t300\tTrophyBronze\tBronze\n"
         "3\t600\tTrophySilver\tSilver\n4\t1000\tTrophyGold\tGold\n"},
        {"Config/ConfigScoreDefine", "id\tscore\tdes\n1\t10\tGood\n2\t20\tPerfect\n3\t50\tGoalGood\n"},
        {"Config/ConfigTeam",
         "name\tshortname\tctCode\tstate\tflagName\ttype\nBrazil\tBRA\tBR\t\tFlagBR\t0\n"
         "Argentina\tARG\tAR\t\tFlagAR\t0\nEngland\tENG\tGB\tEngland\tFlagGBEngland\t0\n"
         "World Stars\tWST\tWS\t\tFlagWorldStars\t2\n"},
        {"Config/ConfigEff", "id\ttype\tpath\tdes\tnum\n2\tsound\tSounds/Music\tmusic\t1\n"},
        {"Config/ConfigBoost",
         "idtype\tname\tdes\ticon\tstruse\tstrused\tstrbuy\tprice\tamountsell\n"
         "0\tHard\td\tBoostHardMode\tUse\tIn use\tGet\t0.99\t1\n1\tExtra\td\tBoostExtraScore\tUse\tIn use\tGet\t0.99\t3\n"
         "2\tFire\td\tBoostFireBall\tUse\tIn use\tGet\t1.99\t3\n3\tShield\td\tBoostShield\tUse\tIn use\tGet\t0.99\t3\n"},
    };
}

// Scene values for match tests: a 40-second match, 3-second count-downs, 2-second waits and the
// mission bands [1, 3].
inline constexpr std::string_view kTestSceneValues = R"({
  "GameManager": {"timePlay": 40, "timeStartup": 3, "timeFinish": 2, "timeTimeOut": 2,
                  "levelMissionType": [1, 3], "timeDoubleScore": 10, "spritesFlag": ["FlagBR", "FlagAR"]}
})";

// A real game scene on a real engine: the game's objects assembled by GameScene, the six tables
// and the scene values read from a temporary data folder, the profile in a temporary SQLite
// store. Frames are a quarter of a second, so waits end on exact frames. Every trace record is
// kept for the test to read.
class GameSceneFixture {
public:
    static constexpr float kDt = 0.25f;

    struct Options {
        std::map<std::string, std::string> tables = SmallGameTables();  // resource path → text
        std::optional<std::string> sceneValues = std::string(kTestSceneValues);
        std::vector<std::string> missingTables;  // resource paths left out of the data folder
        // Sound clips of the data folder: resource path → seconds of a 440 Hz tone (8 kHz mono).
        std::map<std::string, double> sounds = {{"Sounds/Music", 1.0}};
        // The house advert simulator: by default it never has an advert (whatever the user's
        // services file says).
        KorvEngine::HouseAdvertSettings adverts{};
        // The saved profile says the tutorial is done, so it stays out of the way.
        bool tutorialDone = true;
    };

    GameSceneFixture() : GameSceneFixture(Options{}) {}
    explicit GameSceneFixture(const Options& options)
        : _previousDataDir(KorvEngine::Resources::DataDir()), _adverts(options.adverts) {
        _tutorialDone = options.tutorialDone;
        for (const auto& [path, text] : options.tables) {
            if (std::find(options.missingTables.begin(), options.missingTables.end(), path) == options.missingTables.end()) {
                WriteData(path + ".txt", text);
            }
        }
        if (options.sceneValues) WriteData("Scene/Game.json", *options.sceneValues);
        for (const auto& [path, seconds] : options.sounds) WriteData(path + ".wav", ToneWav(seconds));
        KorvProject::ConfigManager::instance().UnLoad();
        StartEngine();
    }

    ~GameSceneFixture() {
        _engine.reset();
        KorvProject::ConfigManager::instance().UnLoad();
        KorvEngine::Resources::SetDataDir(_previousDataDir);
    }
    GameSceneFixture(const GameSceneFixture&) = delete;
    GameSceneFixture& operator=(const GameSceneFixture&) = delete;

    // Quits the game cleanly (the scene is torn down, the engine saves its store) and starts it
    // again on the same profile and data.
    void Restart() {
        _engine.reset();
        KorvProject::ConfigManager::instance().UnLoad();
        StartEngine();
    }
    // Quits the game cleanly and does not start it again.
    void Quit() { _engine.reset(); }

    KorvEngine::Engine& engine() { return *_engine; }
    KorvEngine::Scene& scene() { return _engine->scene(); }
    KorvProject::GameManager& gm() { return *_manager; }
    KorvProject::MainUIController& hud() { return *KorvProject::GuiManager::instance()->mainUIController; }
    KorvProject::GameStatus status() const { return _manager->currentStatus(); }
    const std::filesystem::path& profileFile() const { return _profileFile; }

    // Runs frames.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) _engine->Tick(kDt);
    }
    // Runs the frames of this many seconds.
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / kDt + 0.5f)); }
    // Runs frames until the status is reached (at most the frames of maxSeconds); whether it was.
    bool TickUntil(KorvProject::GameStatus wanted, float maxSeconds = 120.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt) && status() != wanted; ++i) Tick();
        return status() == wanted;
    }
    // From the menu through the boost shop into a new match, up to the running step.
    void StartMatch() {
        _manager->SetStatus(KorvProject::GameStatus::BoostShop);
        _manager->PlayerReplay();
        ASSERT_TRUE(TickUntil(KorvProject::GameStatus::Run));
    }

    // Every trace record since the engine started.
    const std::vector<KorvEngine::TraceRecord>& trace() const { return _trace; }
    // Forgets the trace records so far.
    void ClearTrace() { _trace.clear(); }
    // The "value" texts of the trace records of one kind, in order.
    std::vector<std::string> Values(std::string_view kind) const {
        std::vector<std::string> values;
        for (const KorvEngine::TraceRecord& record : _trace) {
            if (record.kind != kind) continue;
            const KorvEngine::TraceValue* value = record.Find("value");
            values.push_back(value && value->text() ? *value->text() : "");
        }
        return values;
    }
    // How many event records of this event there are.
    int EventCount(std::string_view event) const {
        int count = 0;
        for (const KorvEngine::TraceRecord& record : _trace) count += record.Matches("event", event) ? 1 : 0;
        return count;
    }
    // The mission numbers of the mission records, in order.
    std::vector<int64_t> Missions() const {
        std::vector<int64_t> missions;
        for (const KorvEngine::TraceRecord& record : _trace) {
            if (record.kind != "mission") continue;
            missions.push_back(std::get<int64_t>(record.Find("mission")->value()));
        }
        return missions;
    }

    // A text value the profile file holds now, read through a second connection ("" when
    // missing): what a new run would find.
    std::string StoredText(std::string_view key) const {
        KorvEngine::SettingsStore reader(_profileFile);
        return reader.GetString(key);
    }
    // An integer the profile file holds now (fallback when missing).
    int StoredInt(std::string_view key, int fallback = -99) const {
        KorvEngine::SettingsStore reader(_profileFile);
        return reader.GetInt(key, fallback);
    }

    // A WAV file of a 440 Hz tone at a third of full scale, 8 kHz mono, lasting this long.
    static std::string ToneWav(double seconds) {
        constexpr int kRate = 8000;
        std::vector<int16_t> samples(static_cast<size_t>(std::lround(seconds * kRate)));
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<int16_t>(std::lround(10000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / kRate)));
        }
        return WavBytes(1, 16, kRate).Format().Data16(samples).Bytes();
    }

private:
    void WriteData(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = _dataDir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    void StartEngine() {
        _trace.clear();
        _engine = std::make_unique<KorvEngine::Engine>(KorvEngine::EngineConfig{_dataDir.path(), _profileDir.path(), 7});
        _engine->scene().GetService<KorvEngine::Trace>().onRecord.Subscribe(
            [this](const KorvEngine::TraceRecord& record) { _trace.push_back(record); });
        if (_tutorialDone && !_engine->settings().HasKey("isTutorialDone")) _engine->settings().SetInt("isTutorialDone", 1);
        _manager = &KorvProject::GameScene::Build(_engine->scene());
        KorvProject::ServicesConfig services;
        services.adverts.house = _adverts;
        KorvProject::KorvSystem::instance()->UseConfig(services);
    }

    TempDir _dataDir{"korv-game-data"};
    TempDir _profileDir{"korv-game-profile"};
    std::filesystem::path _profileFile = _profileDir / KorvEngine::Engine::kSettingsFileName;
    std::filesystem::path _previousDataDir;
    KorvEngine::HouseAdvertSettings _adverts;
    bool _tutorialDone = true;
    std::unique_ptr<KorvEngine::Engine> _engine;
    KorvProject::GameManager* _manager = nullptr;
    std::vector<KorvEngine::TraceRecord> _trace;
};

}  // namespace KorvTest
