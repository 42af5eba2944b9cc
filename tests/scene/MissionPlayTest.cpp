// Every shipped mission played for real on the assembled game scene: a search for a plan of lane
// changes that takes the footballer from the start to the kick line without a hazard, replaying
// the mission from its start for each plan, and the near misses those passes score.
#include "core/GameManager.h"
#include "opponents/EnemyController.h"
#include "opponents/ObstructionController.h"
#include "opponents/ObstructionObjectController.h"
#include "opponents/RefereeController.h"
#include "opponents/TeamBController.h"
#include "player/MainCharacterController.h"
#include "scene/GameSceneFixture.h"
#include "support/MissionData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace KorvProject;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A lane change is tried at these many frames before the hazard (0.05 s, then every 0.1 s up to
// a second and a half before it).
constexpr int kFirstTry = 3;
constexpr int kTryStep = 6;
constexpr int kLatestTry = 90;
// Replays one mission may take in its search.
constexpr int kAttempts = 400;
// Frames a run may last before it counts as stuck (the kick line is 5 s away).
constexpr int kMaxRunFrames = 60 * 10;

std::string ShippedText(const std::string& relative) {
    std::ifstream in(fs::path(KORV_SOURCE_DATA_DIR) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shipped mission table's rows by mission number (in table order), with each mission's mType.
struct ShippedMissions {
    std::map<int, std::string> rows;
    std::map<int, int> type;
    std::map<int, std::set<std::string>> kinds;  // "defender", "referee", "water patch"
};

ShippedMissions ReadShippedMissions() {
    ShippedMissions missions;
    std::istringstream in(ShippedText("Config/ConfigMission.txt"));
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
        if (cells.size() < 13) continue;
        const int mission = std::stoi(cells[1]);
        missions.rows[mission] += line + "\n";
        missions.type[mission] = std::stoi(cells[2]);
        const bool patch = cells[3] == "1";
        missions.kinds[mission].insert(patch ? "water patch" : cells[4] == "1" ? "referee" : "defender");
    }
    return missions;
}

enum class Swipe { Left, Right };
struct Move {
    int frame;  // frames after the run began
    Swipe swipe;
};
using Plan = std::vector<Move>;

struct NearMiss {
    std::string kind;
    EnemyDetectScore grade;
};

struct Outcome {
    bool reachedKickLine = false;
    int hazardFrame = -1;      // the frame of the first hazard, when there was one
    std::string hazard;        // its event
    std::vector<NearMiss> nearMisses;
    std::vector<float> moveZ;  // how far the footballer had run at each move
};

// The shipped scene values, with a match clock that never runs out.
std::string SceneValues() {
    nlohmann::json values = nlohmann::json::parse(ShippedText("Scene/Game.json"));
    values["GameManager"]["timePlay"] = 1.0e6;
    return values.dump();
}

// Band thresholds under which a new match (no goals yet) draws a mission of this difficulty.
std::vector<int> BandsDrawing(int missionType) {
    if (missionType == 2) return {-1, -1};
    if (missionType == 1) return {-1, 0};
    return {0, 0};
}

// The game scene on the shipped data whose mission table holds only these rows; each Play
// starts a new match on it and plays its first step with a plan of swipes.
class MissionPlayer {
public:
    MissionPlayer(const std::string& rows, int missionType) : _game(OptionsFor(rows)) {
        _game.Tick();
        _game.gm().levelMissionType = BandsDrawing(missionType);
    }

    // Plays the mission from its start with the plan, up to the kick line or the first hazard.
    Outcome Play(const Plan& plan, int wantedMission) {
        ++plays;
        Outcome outcome;
        StartStep(wantedMission);
        MainCharacterController& main = *_game.gm().mainCharacterController;
        _grades.clear();
        std::size_t next = 0;
        std::size_t seen = _game.trace().size();
        for (int frame = 0; frame < kMaxRunFrames; ++frame) {
            while (next < plan.size() && plan[next].frame == frame) {
                outcome.moveZ.push_back(main.transform().position().z);
                plan[next].swipe == Swipe::Left ? main.MainPlayerMoveLeft() : main.MainPlayerMoveRight();
                ++next;
            }
            _game.engine().Tick(kFrame);
            ++frames;
            CollectNearMisses(outcome);
            const auto& trace = _game.trace();
            for (; seen < trace.size(); ++seen) {
                if (trace[seen].kind != "event") continue;
                const KorvEngine::TraceValue* value = trace[seen].Find("value");
                const std::string event = value && value->text() ? *value->text() : "";
                if (event == "PlayerBeginKick") {
                    outcome.reachedKickLine = true;
                    return outcome;
                }
                if (event == "PlayerBumpSoccer" || event == "PlayerBumpWarter" || event == "PlayerBumpReferee" ||
                    event == "PlayerLose") {
                    outcome.hazardFrame = frame;
                    outcome.hazard = event;
                    return outcome;
                }
            }
        }
        outcome.hazard = "no kick line within " + std::to_string(kMaxRunFrames) + " frames";
        outcome.hazardFrame = kMaxRunFrames - 1;
        return outcome;
    }

    int plays = 0;
    long frames = 0;

private:
    static KorvTest::GameSceneFixture::Options OptionsFor(const std::string& rows) {
        KorvTest::GameSceneFixture::Options options;
        options.tables["Config/ConfigMission"] = std::string(KorvTest::kMissionHeader) + rows;
        options.tables["Animation/Clips"] = ShippedText("Animation/Clips.txt");
        options.sceneValues = SceneValues();
        return options;
    }

    // A new match up to its first running frame; the count-down is cut short (nobody runs
    // during it: the defenders only turn to the player).
    void StartStep(int wantedMission) {
        _game.ClearTrace();
        _game.gm().PlayerReplay();
        for (int i = 0; i < 10 && _game.status() != GameStatus::Startup; ++i) _game.engine().Tick(kFrame);
        ASSERT_EQ(_game.status(), GameStatus::Startup);
        ASSERT_EQ(_game.Missions(), std::vector<int64_t>{wantedMission});
        _game.gm().time = _game.gm().timeStartup;
        _game.engine().Tick(kFrame);
        ASSERT_EQ(_game.status(), GameStatus::Run);
    }

    // A near miss is paid when its object's grade goes from Good or Perfect to Done.
    void CollectNearMisses(Outcome& outcome) {
        const auto note = [&](const void* object, const std::string& kind, EnemyDetectScore grade) {
            auto [it, fresh] = _grades.try_emplace(object, grade);
            if (!fresh && grade == EnemyDetectScore::Done &&
                (it->second == EnemyDetectScore::Good || it->second == EnemyDetectScore::Perfect)) {
                outcome.nearMisses.push_back({kind, it->second});
            }
            it->second = grade;
        };
        for (const auto& character : _game.gm().teamBController->teamBSpawned) {
            if (const auto* defender = dynamic_cast<const EnemyController*>(character.get())) {
                note(defender, "defender", defender->currentEnemyDetectScore);
            } else if (const auto* referee = dynamic_cast<const RefereeController*>(character.get())) {
                note(referee, "referee", referee->currentEnemyDetectScore);
            }
        }
        for (const auto& patch : _game.gm().obstructionController->obstructionObjectSpawned) {
            if (patch) note(patch.get(), "water patch", patch->currentEnemyDetectScore);
        }
    }

    KorvTest::GameSceneFixture _game;
    std::map<const void*, EnemyDetectScore> _grades;
};

// Depth first: on a hazard, a swipe left or right is put in before it, latest first, and the
// mission is replayed from its start with the longer plan.
class PlanSearch {
public:
    PlanSearch(MissionPlayer& player, int mission) : _player(player), _mission(mission) {}

    bool Find(const Plan& plan, int lane) {
        const Outcome outcome = _player.Play(plan, _mission);
        if (::testing::Test::HasFatalFailure()) return false;
        if (outcome.reachedKickLine) {
            found = plan;
            result = outcome;
            return true;
        }
        if (lastHazard.empty()) lastHazard = outcome.hazard;
        const int after = plan.empty() ? 0 : plan.back().frame + 1;
        for (int back = kFirstTry; back <= kLatestTry && outcome.hazardFrame - back >= after; back += kTryStep) {
            for (const Swipe swipe : {lane >= 0 ? Swipe::Left : Swipe::Right, lane >= 0 ? Swipe::Right : Swipe::Left}) {
                const int newLane = lane + (swipe == Swipe::Left ? -1 : 1);
                if (newLane < -3 || newLane > 3) continue;
                if (_player.plays >= kAttempts) return false;
                Plan longer = plan;
                longer.push_back({outcome.hazardFrame - back, swipe});
                if (Find(longer, newLane)) return true;
                if (::testing::Test::HasFatalFailure()) return false;
            }
        }
        return false;
    }

    Plan found;
    Outcome result;
    std::string lastHazard;

private:
    MissionPlayer& _player;
    int _mission;
};

std::string Describe(const Plan& plan, const Outcome& outcome) {
    if (plan.empty()) return "straight on";
    std::string text;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        char z[16];
        std::snprintf(z, sizeof z, "%.1f", i < outcome.moveZ.size() ? outcome.moveZ[i] : 0.0f);
        text += std::string(i ? " " : "") + (plan[i].swipe == Swipe::Left ? "L@z" : "R@z") + z;
    }
    return text;
}

std::string Describe(const std::vector<NearMiss>& nearMisses) {
    if (nearMisses.empty()) return "none";
    std::map<std::string, int> counted;
    for (const NearMiss& miss : nearMisses) counted[miss.kind + " " + std::string(ToString(miss.grade))] += 1;
    std::string text;
    for (const auto& [what, count] : counted) text += (text.empty() ? "" : ", ") + std::to_string(count) + "x " + what;
    return text;
}

using Reached = std::map<std::string, std::set<EnemyDetectScore>>;

// Every mission of the shipped table reaches the kick line with some plan of swipes.
TEST(MissionPlayTest, EveryShippedMissionHasAPlanOfLaneChangesToTheKickLine) {
    const ShippedMissions shipped = ReadShippedMissions();
    ASSERT_FALSE(shipped.rows.empty());
    int plays = 0;
    long frames = 0;
    for (const auto& [mission, rows] : shipped.rows) {
        MissionPlayer player(rows, shipped.type.at(mission));
        PlanSearch search(player, mission);
        const bool passable = search.Find({}, 0);
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "mission " << mission;
        plays += player.plays;
        frames += player.frames;
        EXPECT_TRUE(passable) << "mission " << mission << ": no plan within " << player.plays
                              << " replays; straight on ends in " << search.lastHazard;
        if (!passable) continue;
        std::printf("mission %3d: %zu swipes (%s), %d replays; near misses: %s\n", mission, search.found.size(),
                    Describe(search.found, search.result).c_str(), player.plays, Describe(search.result.nearMisses).c_str());
    }
    std::printf("%d replays, %ld frames\n", plays, frames);
}

// The search is no formality: water across all seven lanes leaves no way through, and it says so.
TEST(MissionPlayTest, AMissionWithEveryLaneFloodedHasNoPlan) {
    std::string rows;
    for (int lane = -3; lane <= 3; ++lane) {
        rows += std::to_string(104 + lane) + "\t1\t0\t1\t0\t0\t" + std::to_string(2.25f * lane) + "\t0\t50\t0\t0\t0\t0\n";
    }
    MissionPlayer player(rows, 0);
    PlanSearch search(player, 1);
    EXPECT_FALSE(search.Find({}, 0));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(search.lastHazard, "PlayerBumpWarter");
    EXPECT_EQ(player.plays, kAttempts) << "gave up before its bound";
}

}  // namespace

namespace {

// One hazard of a kind in the middle lane at z 50, where the footballer starts: a defender with
// a Normal mission's values, a referee, a water patch.
struct Target {
    std::string kind;
    std::string row;
};
const std::vector<Target> kTargets{
    {"defender", "101\t1\t0\t0\t0\t5\t0\t0\t50\t14\t5\t8.5\t1\n"},
    {"referee", "101\t1\t0\t0\t1\t0\t0\t0\t50\t0\t0\t0\t0\n"},
    {"water patch", "101\t1\t0\t1\t0\t0\t0\t0\t50\t0\t0\t0\t0\n"},
};

// The grade paid for a pass of the target's kind, or None.
EnemyDetectScore Paid(const Outcome& outcome, const std::string& kind) {
    for (const NearMiss& miss : outcome.nearMisses) {
        if (miss.kind == kind) return miss.grade;
    }
    return EnemyDetectScore::None;
}

constexpr std::size_t kLeeway = 3;

// A pass one lane over: a swipe right this many frames before the straight run meets the hazard;
// and the same pass that moves on a second lane 0.1 s later (it leaves the near-miss range early).
TEST(MissionPlayTest, PassesOneLaneOverReachGoodAndPerfectForEveryKindTheTableUses) {
    const ShippedMissions shipped = ReadShippedMissions();
    std::set<std::string> used;
    for (const auto& [mission, kinds] : shipped.kinds) used.insert(kinds.begin(), kinds.end());
    for (const Target& target : kTargets) {
        if (!used.contains(target.kind)) continue;
        MissionPlayer player(target.row, 0);
        const Outcome straight = player.Play({}, 1);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_FALSE(straight.reachedKickLine) << "a straight run does not meet the " << target.kind;
        std::map<EnemyDetectScore, std::vector<int>> oneLane, movingOn;
        for (int back = 1; back <= 60; ++back) {
            const int frame = straight.hazardFrame - back;
            const Outcome pass = player.Play({{frame, Swipe::Right}}, 1);
            if (pass.reachedKickLine) oneLane[Paid(pass, target.kind)].push_back(back);
            const Outcome away = player.Play({{frame, Swipe::Right}, {frame + 6, Swipe::Right}}, 1);
            if (away.reachedKickLine) movingOn[Paid(away, target.kind)].push_back(back);
        }
        const auto frames = [](const std::map<EnemyDetectScore, std::vector<int>>& passes, EnemyDetectScore grade) {
            auto it = passes.find(grade);
            if (it == passes.end()) return std::string("-");
            return std::to_string(it->second.size()) + " (" + std::to_string(it->second.front()) + ".." +
                   std::to_string(it->second.back()) + " frames before)";
        };
        std::printf("%s: one lane over: Perfect %s, Good %s, none %s; moving on: Perfect %s, Good %s, none %s\n",
                    target.kind.c_str(), frames(oneLane, EnemyDetectScore::Perfect).c_str(),
                    frames(oneLane, EnemyDetectScore::Good).c_str(), frames(oneLane, EnemyDetectScore::None).c_str(),
                    frames(movingOn, EnemyDetectScore::Perfect).c_str(), frames(movingOn, EnemyDetectScore::Good).c_str(),
                    frames(movingOn, EnemyDetectScore::None).c_str());
        // Reachable by a player, not by the luck of one frame: at least kLeeway swipe frames
        // (0.05 s) of the two kinds of pass earn each grade.
        for (const EnemyDetectScore grade : {EnemyDetectScore::Good, EnemyDetectScore::Perfect}) {
            const std::size_t swipes = (oneLane.contains(grade) ? oneLane.at(grade).size() : 0) +
                                       (movingOn.contains(grade) ? movingOn.at(grade).size() : 0);
            EXPECT_GE(swipes, kLeeway) << "a pass of a " << target.kind << " scores " << ToString(grade)
                                       << " from only " << swipes << " swipe frames";
        }
        // The plain pass one lane over, the usual way round a standing hazard, pays Perfect.
        if (target.kind != "defender") {
            EXPECT_GE(oneLane[EnemyDetectScore::Perfect].size(), kLeeway) << target.kind;
        }
    }
}

}  // namespace
