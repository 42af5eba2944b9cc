// Headless runs of attacks against the opposing side, read back from the trace records: the
// referee's card sequence and a near miss past a sliding defender.
#include "platform/Engine.h"
#include "platform/device/SettingsStore.h"
#include "support/MissionData.h"
#include "support/RunKorv.h"
#include "support/TraceRecords.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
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

// Points of the shipped score table.
constexpr int kGoodPoints = 10;
constexpr int kPerfectPoints = 25;

class OpponentRunTest : public ::testing::Test {
protected:
    // A headless run of the script on the shipped data with only these missions (after the
    // tutorial), for a player whose tutorial is done; its trace records.
    Records Run(const std::string& missions, const std::string& script) {
        const fs::path data = KorvTest::CopyOfTheDataWithMissions(folder.path(), std::string(KorvTest::kShippedTutorial) + missions);
        {
            fs::create_directories(folder / "profile");
            KorvEngine::SettingsStore profile(folder / "profile" / KorvEngine::Engine::kSettingsFileName);
            profile.SetInt("isTutorialDone", 1);
            profile.Save();
        }
        std::ofstream(folder / "script.txt") << script;
        const Finished run = RunKorv("--headless --seed 7 --data-dir " + data.string() + " --script " +
                                     (folder / "script.txt").string() + " --trace " + (folder / "trace.jsonl").string() +
                                     " --profile-dir " + (folder / "profile").string());
        EXPECT_EQ(run.status, 0) << run.output;
        return TraceOf(folder / "trace.jsonl");
    }

    KorvTest::TempDir folder{"korv-opponent-run"};
};

// Mission 1 (and one of each other band): a referee in the middle lane at z 40.
constexpr const char* kRefereeInTheWay =
    "101\t1\t0\t0\t1\t0\t0\t0\t40\t0\t0\t0\t0\n"
    "10101\t101\t1\t0\t1\t0\t0\t0\t40\t0\t0\t0\t0\n"
    "20101\t201\t2\t0\t1\t0\t0\t0\t40\t0\t0\t0\t0\n";

// A straight run into the referee: he falls, shows the card and whistles; the player stands for
// the card, the step is lost and the same mission is loaded again.
TEST_F(OpponentRunTest, RunningIntoTheRefereeEndsTheStepWithTheCardAndReplaysTheMission) {
    const Records records = Run(kRefereeInTheWay, "at 1 key Space\nat 18 quit\n");
    const std::optional<size_t> firstMission = Find(records, 0, "mission");
    ASSERT_TRUE(firstMission.has_value());
    const std::optional<size_t> run = Find(records, *firstMission, "status", "Run");
    ASSERT_TRUE(run.has_value()) << "the count-down never ended";
    size_t at = *run;
    for (const char* cue : {"RefereeFall", "RefereeAmerce", "PlayerRevet", "RefereeToot", "PlayerLose"}) {
        const std::optional<size_t> found = Find(records, at, "event", cue);
        ASSERT_TRUE(found.has_value()) << "no " << cue << " after the record " << at;
        at = *found;
    }
    const std::optional<size_t> bump = Find(records, *run, "event", "PlayerBumpReferee");
    ASSERT_TRUE(bump.has_value());
    EXPECT_EQ(records[*bump]["frame"], records[*Find(records, *run, "event", "RefereeFall")]["frame"]);
    const std::optional<size_t> lost = Find(records, at, "score");
    ASSERT_TRUE(lost.has_value());
    EXPECT_EQ(records[*lost]["enemy"], 1) << "the card counts as a lost step";
    EXPECT_FALSE(Find(records, *run, "event", "PlayerWin").has_value());
    const std::optional<size_t> finish = Find(records, at, "status", "FinishStep");
    ASSERT_TRUE(finish.has_value());
    const std::optional<size_t> again = Find(records, *finish, "mission");
    ASSERT_TRUE(again.has_value()) << "no mission loaded after the card";
    EXPECT_EQ(records[*again]["mission"], records[*firstMission]["mission"]);
}

// Mission 1 (and one of each other band): a defender in the middle lane at z 60 who runs at the
// player from 12 units and slides from 5.
constexpr const char* kSlidingDefender =
    "101\t1\t0\t0\t0\t4\t0\t0\t60\t12\t5\t8\t0\n"
    "10101\t101\t1\t0\t0\t4\t0\t0\t60\t12\t5\t8\t0\n"
    "20101\t201\t2\t0\t0\t4\t0\t0\t60\t12\t5\t8\t0\n";

// A swipe as the defender throws himself into his slide takes the player one lane over just
// before the tackle reaches him: he is not brought down and the pass scores a near miss.
TEST_F(OpponentRunTest, ALaneChangeJustBeforeASlidingDefenderReachesThePlayerScoresANearMiss) {
    const Records records = Run(kSlidingDefender, "at 1 key Space\nwhen event SoccerSlide swipe right\n+2 quit\n");
    const std::optional<size_t> run = Find(records, 0, "status", "Run");
    ASSERT_TRUE(run.has_value());
    const std::optional<size_t> slide = Find(records, *run, "event", "SoccerSlide");
    ASSERT_TRUE(slide.has_value()) << "the defender never slid";
    ASSERT_TRUE(Find(records, *slide, "event", "PlayerChangeLaneRight").has_value());
    EXPECT_FALSE(Find(records, *run, "event", "PlayerBumpSoccer").has_value()) << "the tackle brought him down";
    std::optional<size_t> grade = Find(records, *slide, "event", "PlayerHaveGood");
    if (!grade) grade = Find(records, *slide, "event", "PlayerHavePerfect");
    ASSERT_TRUE(grade.has_value()) << "no near miss";
    const std::optional<size_t> score = Find(records, *grade, "score");
    ASSERT_TRUE(score.has_value());
    const int points = records[*score]["player"].get<int>();
    EXPECT_EQ(points, records[*grade]["value"] == "PlayerHaveGood" ? kGoodPoints : kPerfectPoints);
    EXPECT_EQ(records[*score]["enemy"], 0);
}

}  // namespace
