// Whole matches without a window, back to back in one process, on the game's own frame loop at
// the headless run's fixed step, on the shipped data with the shipped match length.
//
// BM_BotWholeMatch is what `korv --headless --autoplay` runs: the engine, the game scene and the
// bot (skill 0.8) as the player's input, the bot going from each result through the shop into the
// next match itself. BM_WholeMatch plays through the engine's input as taps would (swipes round
// each mission's rows, a drag from the footballer to the goal at every kick line) and starts each
// next match as the shop's play button does. Both report the game seconds played per wall
// second, the matches per wall second (one core), the frames of a match and its goals.
// BM_MemoryOverManyMatches plays KORV_BENCH_MATCHES tap-played matches (1000 unless set) and
// reports the resident memory after the first ten and after all of them, the peak, and the growth
// per match in between: a match that leaves something behind shows up there. None asserts
// anything.
#include "Dodger.h"
#include "RunningMatch.h"

#include "bot/AutoPlayer.h"
#include "bot/BotTuning.h"
#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/device/SettingsStore.h"
#include "scene/GameScene.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/device/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptRunner.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <string>

using KorvBench::Dodger;
using KorvBench::RunningMatch;
using KorvProject::GameManager;
using KorvProject::GameStatus;
using KorvProject::PlayerStatus;

namespace {

// Frames a match may take before the bench gives up on it (ten minutes of game time; a whole
// match takes about four).
constexpr int kMaxFramesOfAMatch = 60 * 600;
// Matches the memory bench plays when KORV_BENCH_MATCHES is not set.
constexpr int kDefaultMatches = 1000;
// Matches after which the memory bench takes its first reading.
constexpr int kWarmMatches = 10;

// The match length the shipped scene gives (RunningMatch makes its matches endless).
float ShippedTimePlay() {
    nlohmann::json scene;
    std::ifstream(KorvEngine::Resources::DataDir() / "Scene" / "Game.json") >> scene;
    return scene.at("GameManager").at("timePlay").get<float>();
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in megabytes; 0 when it cannot be read.
double ProcessMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with(key + ":")) continue;
        const char* at = line.c_str() + key.size() + 1;
        while (*at == ' ' || *at == '\t') ++at;
        long kilobytes = 0;
        std::from_chars(at, line.c_str() + line.size(), kilobytes);
        return static_cast<double>(kilobytes) / 1024.0;
    }
    return 0.0;
}

int MatchesWanted() {
    const char* text = std::getenv("KORV_BENCH_MATCHES");
    int wanted = kDefaultMatches;
    if (text != nullptr) std::from_chars(text, text + std::strlen(text), wanted);
    return wanted > kWarmMatches ? wanted : kWarmMatches + 1;
}

// Plays whole matches of a running match as taps would: swipes round the rows of each step's
// mission, a drag from the footballer to the goal at each kick line once his wind-up holds, and
// at the result the next match.
class TapPlayer {
public:
    explicit TapPlayer(RunningMatch& match) : _match(match) {
        if (KorvProject::MainCharacterController* main = match.manager().mainCharacterController.get()) {
            _footballer = main->playerController.get();
        }
    }

    // Plays up to the next result and starts the match after it; the frames played, or 0 when
    // the match did not come to its result.
    int PlayMatch() {
        GameManager& manager = _match.manager();
        int frames = 0;
        while (manager.currentStatus() != GameStatus::Result && frames < kMaxFramesOfAMatch) {
            BeforeFrame();
            _match.Tick();
            ++frames;
        }
        if (manager.currentStatus() != GameStatus::Result) return 0;
        goals += manager.goalNumber;
        EndTheKick();
        _dodger.reset();
        manager.SetStatus(GameStatus::BoostShop);
        manager.PlayerReplay();
        return frames;
    }

    // Goals scored in the matches played so far.
    long long goals = 0;

private:
    void BeforeFrame() {
        const GameStatus status = _match.manager().currentStatus();
        if (status == GameStatus::LoadMission || status == GameStatus::Startup) _dodger.reset();
        if (Running()) {
            if (!_dodger) _dodger.emplace(_match, _match.manager().mission());
            _dodger->BeforeFrame();
        }
        if (_kick && _kick->IsFinished()) EndTheKick();
        if (!_kick && WindUpHolds()) StartTheKick();
    }

    bool Running() const {
        const GameStatus status = _match.manager().currentStatus();
        if (status != GameStatus::Run && status != GameStatus::Finish) return false;
        const PlayerStatus player = _footballer ? _footballer->currentStatus : PlayerStatus::None;
        return player == PlayerStatus::Running || player == PlayerStatus::MovingLeft || player == PlayerStatus::MovingRight;
    }

    bool WindUpHolds() const {
        return _footballer != nullptr && _footballer->currentStatus == PlayerStatus::Kick &&
               _footballer->currentAnimationSpeed == 0.0f;
    }

    // High in the middle of the goal, as a script's "drag @Player @Goal+0,40 0.3".
    void StartTheKick() {
        KorvEngine::InputScript script;
        std::string error;
        if (!KorvEngine::InputScript::Parse("drag @Player @Goal+0,40 0.3", "the kick", script, error)) return;
        KorvEngine::Input& input = _match.engine().scene().GetService<KorvEngine::Input>();
        _before = input.source();
        _kick.emplace(_match.engine().scene(), std::move(script));
        input.SetSource(&*_kick);
    }

    void EndTheKick() {
        if (!_kick) return;
        _match.engine().scene().GetService<KorvEngine::Input>().SetSource(_before);
        _kick.reset();
    }

    RunningMatch& _match;
    KorvProject::PlayerController* _footballer = nullptr;
    std::optional<Dodger> _dodger;
    std::optional<KorvEngine::ScriptRunner> _kick;
    KorvEngine::GestureSource* _before = nullptr;
};

// The game as `korv --headless --autoplay` plays it, from a profile that has played the
// tutorial: engine, game scene and bot, results counted from the trace records.
class BotGame {
public:
    static constexpr float kSkill = 0.8f;
    static constexpr uint64_t kSeed = 7;

    BotGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korv-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _profileDir = pattern;
        KorvEngine::Log::SetLevel(KorvEngine::LogLevel::Error);
        KorvProject::ConfigManager::instance().UnLoad();
        _engine = std::make_unique<KorvEngine::Engine>(
            KorvEngine::EngineConfig{KorvEngine::Resources::DataDir(), _profileDir, kSeed});
        _engine->settings().SetInt("isTutorialDone", 1);
        _manager = &KorvProject::GameScene::Build(_engine->scene());
        KorvEngine::Scene& scene = _engine->scene();
        _results = scene.GetService<KorvEngine::Trace>().onRecord.Subscribe([this](const KorvEngine::TraceRecord& record) {
            if (record.kind == "result") ++results;
        });
        _bot = std::make_unique<KorvProject::AutoPlayer>(scene, kSkill, kSeed, KorvProject::BotTuning::LoadShipped());
        scene.GetService<KorvEngine::Input>().SetSource(_bot.get());
    }
    ~BotGame() {
        _engine->scene().GetService<KorvEngine::Input>().SetSource(nullptr);
        _engine->scene().GetService<KorvEngine::Trace>().onRecord.Unsubscribe(_results);
        _bot.reset();
        _engine.reset();
        KorvProject::ConfigManager::instance().UnLoad();
        std::error_code ignored;
        if (!_profileDir.empty()) std::filesystem::remove_all(_profileDir, ignored);
    }
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    // Plays up to the next result; the frames played, or 0 when none came.
    int PlayMatch() {
        const long long before = results;
        int frames = 0;
        while (results == before && frames < kMaxFramesOfAMatch) {
            _engine->Tick(RunningMatch::kFrame);
            ++frames;
        }
        if (results == before) return 0;
        goals += _manager->goalNumber;
        return frames;
    }

    long long results = 0;  // results reached
    long long goals = 0;    // goals of the matches played

private:
    std::filesystem::path _profileDir;
    std::unique_ptr<KorvEngine::Engine> _engine;
    KorvProject::GameManager* _manager = nullptr;
    std::unique_ptr<KorvProject::AutoPlayer> _bot;
    KorvEngine::EventHandle _results;
};

// Times whole matches of a player (the bot or the taps) from result to result, after a first
// match that warms everything up, and reports them as game seconds and matches per wall second.
template <typename Player>
void TimeWholeMatches(benchmark::State& state, Player& player) {
    if (player.PlayMatch() == 0) return state.SkipWithError("the first match did not come to its result");
    long long frames = 0;
    const long long goalsBefore = player.goals;
    for (auto _ : state) {
        const int played = player.PlayMatch();
        if (played == 0) return state.SkipWithError("a match did not come to its result");
        frames += played;
    }
    const double gameSeconds = static_cast<double>(frames) * RunningMatch::kFrame;
    state.counters["gameSeconds/s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["matches/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["framesPerMatch"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["goalsPerMatch"] =
        static_cast<double>(player.goals - goalsBefore) / static_cast<double>(state.iterations());
}

void BM_BotWholeMatch(benchmark::State& state) {
    BotGame game;
    TimeWholeMatches(state, game);
}
BENCHMARK(BM_BotWholeMatch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

void BM_WholeMatch(benchmark::State& state) {
    RunningMatch match(KorvEngine::Resources::DataDir(), [](GameManager& manager) { manager.timePlay = ShippedTimePlay(); });
    if (!match.running()) return state.SkipWithError("the first match did not reach its running part");
    TapPlayer player(match);
    TimeWholeMatches(state, player);
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

void BM_MemoryOverManyMatches(benchmark::State& state) {
    const int matches = MatchesWanted();
    for (auto _ : state) {
        RunningMatch match(KorvEngine::Resources::DataDir(),
                           [](GameManager& manager) { manager.timePlay = ShippedTimePlay(); });
        if (!match.running()) return state.SkipWithError("the first match did not reach its running part");
        TapPlayer player(match);
        double warm = 0.0;
        for (int played = 0; played < matches; ++played) {
            if (player.PlayMatch() == 0) return state.SkipWithError("a match did not come to its result");
            if (played + 1 == kWarmMatches) warm = ProcessMegabytes("VmRSS");
        }
        const double after = ProcessMegabytes("VmRSS");
        state.counters["matches"] = matches;
        state.counters["rssAfter10MB"] = warm;
        state.counters["rssAfterAllMB"] = after;
        state.counters["peakRssMB"] = ProcessMegabytes("VmHWM");
        state.counters["growthPerMatchKB"] = (after - warm) * 1024.0 / static_cast<double>(matches - kWarmMatches);
    }
}
BENCHMARK(BM_MemoryOverManyMatches)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
