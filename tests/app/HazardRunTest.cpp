// Whole attacks on pitches with water patches: a headless run of the game that runs straight
// into one, and a match whose shield takes the first three patches, read back from the trace.
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/device/SettingsStore.h"
#include "scene/GameSceneFixture.h"
#include "support/RunKorv.h"
#include "support/TraceRecords.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using KorvTest::Finished;
using KorvTest::RunKorv;
namespace fs = std::filesystem;

namespace {

using KorvTest::Records;
using KorvTest::TraceOf;
using KorvTest::Find;

constexpr const char* kMissionHeader =
    "iD\tmission\tmType\ttype\tpoolIndex\tspeed\tpX\tpY\tpZ\trangeAttack\trangeSlide\tspeedSlide\talphaZSlide\n";

// A water patch row of a mission in the middle lane, where the footballer starts and runs.
std::string WaterRow(int id, int mission, int missionType, float z) {
    return std::to_string(id) + "\t" + std::to_string(mission) + "\t" + std::to_string(missionType) +
           "\t1\t0\t0\t0\t0\t" + std::to_string(z) + "\t0\t0\t0\t0\n";
}

// Two Easy missions (and the tutorial's), each with water patches in the middle lane at these
// spots: a mission drawn afresh after the first would be the other one.
std::string WaterMissions(const std::vector<float>& spots) {
    std::string table = kMissionHeader;
    int row = 0;
    for (const auto& [mission, type] : std::vector<std::pair<int, int>>{{0, -1}, {1, 0}, {2, 0}}) {
        for (float z : spots) table += WaterRow(mission * 100 + ++row, mission, type, z);
    }
    return table;
}

// A headless run of the game on the shipped data with another mission table, from a profile
// whose tutorial is done.
class WaterRunTest : public ::testing::Test {
protected:
    WaterRunTest() {
        fs::copy(KORV_SOURCE_DATA_DIR, folder / "data", fs::copy_options::recursive);
        fs::create_directories(folder / "profile");
        KorvEngine::SettingsStore profile(folder / "profile" / KorvEngine::Engine::kSettingsFileName);
        profile.SetInt("isTutorialDone", 1);
        EXPECT_TRUE(profile.Save());
    }

    Records Run(const std::string& missions, const std::string& script) {
        std::ofstream(folder / "data" / "Config" / "ConfigMission.txt", std::ios::trunc) << missions;
        std::ofstream(folder / "script.txt") << script;
        const Finished run = RunKorv("--headless --seed 7 --data-dir " + (folder / "data").string() + " --profile-dir " +
                                     (folder / "profile").string() + " --script " + (folder / "script.txt").string() +
                                     " --trace " + (folder / "trace.jsonl").string());
        EXPECT_EQ(run.status, 0) << run.output;
        return TraceOf(folder / "trace.jsonl");
    }

    KorvTest::TempDir folder{"korv-water-run"};
};

TEST_F(WaterRunTest, AStraightRunIntoAWaterPatchSkidsLosesTheStepAndLoadsTheSameMissionAgain) {
    const Records records = Run(WaterMissions({40.0f}), "at 1 key Space\n+12 quit\n");
    const std::optional<size_t> mission = Find(records, 0, "mission");
    ASSERT_TRUE(mission.has_value());
    const std::optional<size_t> run = Find(records, *mission, "status", "Run");
    ASSERT_TRUE(run.has_value()) << "the count-down never ended";
    const std::optional<size_t> bump = Find(records, *run, "event", "PlayerBumpWarter");
    ASSERT_TRUE(bump.has_value()) << "the footballer never met the patch";
    // He meets the patch's near edge (2 before its spot), running 24 units a second.
    const double ranFor = records[*bump]["time"].get<double>() - records[*run]["time"].get<double>();
    EXPECT_NEAR(24.0 * ranFor, 38.0, 1.5);
    const std::optional<size_t> lost = Find(records, *bump, "event", "PlayerLose");
    ASSERT_TRUE(lost.has_value()) << "the skid did not lose the step";
    const std::optional<size_t> score = Find(records, *lost, "score");
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(records[*score]["player"], 0);
    EXPECT_EQ(records[*score]["enemy"], 1);
    const std::optional<size_t> finish = Find(records, *lost, "status", "FinishStep");
    ASSERT_TRUE(finish.has_value());
    EXPECT_FALSE(Find(records, *run, "event", "PlayerWin").has_value());
    const std::optional<size_t> next = Find(records, *finish, "mission");
    ASSERT_TRUE(next.has_value()) << "no mission after the lost step";
    EXPECT_EQ(records[*next]["mission"], records[*mission]["mission"]);
}

TEST_F(WaterRunTest, ASwipeIntoTheNextLaneBeforeAWaterPatchScoresAPerfectNearMissAndRunsOn) {
    const Records records =
        Run(WaterMissions({40.0f}), "at 1 key Space\nwhen status Run swipe right\n+3 quit\n");
    const std::optional<size_t> run = Find(records, 0, "status", "Run");
    ASSERT_TRUE(run.has_value());
    const std::optional<size_t> perfect = Find(records, *run, "event", "PlayerHavePerfect");
    ASSERT_TRUE(perfect.has_value()) << "no near miss for the pass beside the patch";
    // Paid as he draws level with the patch's spot.
    const double ranFor = records[*perfect]["time"].get<double>() - records[*run]["time"].get<double>();
    EXPECT_NEAR(24.0 * ranFor, 40.0, 1.0);
    const std::optional<size_t> score = Find(records, *perfect, "score");
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(records[*score]["player"], 25);  // Perfect in the shipped score table
    EXPECT_FALSE(Find(records, *run, "event", "PlayerHaveGood").has_value()) << "paid twice";
    EXPECT_FALSE(Find(records, *run, "event", "PlayerBumpWarter").has_value());
    EXPECT_FALSE(Find(records, *run, "status", "FinishStep").has_value());
}

// A whole match on the game scene, played at 60 frames a second: the boost shop arms a shield
// from the profile's boosts (three charges) before the match, and the footballer runs straight
// down the middle lane over four water patches.
TEST(ShieldRunTest, AShieldTakesTheFirstThreeWaterPatchesAndTheFourthEndsTheStep) {
    KorvTest::GameSceneFixture::Options options;
    const std::vector<float> spots{25.0f, 45.0f, 65.0f, 85.0f};
    options.tables["Config/ConfigMission"] = WaterMissions(spots);
    // The game's clips: the end of the skid clip is what loses the step.
    std::ifstream clips(fs::path(KORV_SOURCE_DATA_DIR) / "Animation" / "Clips.txt");
    options.tables["Animation/Clips"] = std::string(std::istreambuf_iterator<char>(clips), {});
    KorvTest::GameSceneFixture game(options);
    game.Tick();
    KorvProject::GameManager& manager = game.gm();
    ASSERT_GE(manager.GetAmountInvenBoot(KorvProject::ItemType::Shield), 1) << "the profile holds no shield";
    manager.SetStatus(KorvProject::GameStatus::BoostShop);
    manager.UseBoot(KorvProject::ItemType::Shield);
    ASSERT_EQ(manager.GetAmountActiveBoot(KorvProject::ItemType::Shield), 3);
    game.ClearTrace();
    manager.PlayerReplay();
    for (int frame = 0; frame < 60 * 30 && game.Missions().size() < 2; ++frame) game.engine().Tick(1.0f / 60.0f);
    ASSERT_EQ(game.Missions().size(), 2u) << "the step never ended";

    const auto& trace = game.trace();
    const auto at = [&](std::string_view kind, std::string_view value) -> std::optional<size_t> {
        for (size_t i = 0; i < trace.size(); ++i) {
            if (trace[i].Matches(kind, value)) return i;
        }
        return std::nullopt;
    };
    const std::optional<size_t> armed = at("event", "PlayerUsedShield");
    const std::optional<size_t> run = at("status", "Run");
    const std::optional<size_t> shieldGone = at("event", "PlayerUnUseShield");
    const std::optional<size_t> bump = at("event", "PlayerBumpWarter");
    const std::optional<size_t> lost = at("event", "PlayerLose");
    ASSERT_TRUE(armed && run && shieldGone && bump && lost);
    EXPECT_LT(*armed, *run) << "the shield shows at the mission load";
    EXPECT_LT(*run, *shieldGone);
    EXPECT_LT(*shieldGone, *bump);
    EXPECT_LT(*bump, *lost);
    EXPECT_EQ(game.EventCount("PlayerBumpWarter"), 1);
    EXPECT_EQ(game.EventCount("PlayerUnUseShield"), 1);
    // The shield is used up at the third patch and the skid comes at the fourth: each met at its
    // near edge (2 before its spot), at 24 units a second.
    const auto ranTo = [&](size_t record) { return 24.0 * (trace[record].time - trace[*run].time); };
    EXPECT_NEAR(ranTo(*shieldGone), spots[2] - 2.0f, 1.5);
    EXPECT_NEAR(ranTo(*bump), spots[3] - 2.0f, 1.5);
    EXPECT_EQ(game.Missions()[1], game.Missions()[0]) << "a lost step plays its mission again";
    EXPECT_EQ(manager.GetAmountActiveBoot(KorvProject::ItemType::Shield), 0);
}

}  // namespace
