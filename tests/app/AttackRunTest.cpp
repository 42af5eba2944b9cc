// Headless runs of whole attacks: from the menu to the kick line, the trail from the footballer
// to the goal, the ball's flight and the goal, read back from the trace records.
#include "support/MissionData.h"
#include "support/RunKorv.h"
#include "support/TraceRecords.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using KorvTest::Finished;
using KorvTest::RunKorv;
namespace fs = std::filesystem;

namespace {

using KorvTest::Records;
using KorvTest::TraceOf;
using KorvTest::Find;

// The first match is the tutorial: it stops for a swipe left and a swipe right, then lets the
// footballer run to the kick line, where the kick drag at the wind-up kicks although the kick
// hint is still waiting. The shot goes high in the middle of the goal, over the goalkeeper's
// head, wherever he dives.
constexpr const char* kTutorialAttack =
    "at 1 key Space\n"
    "when event ButtonPause swipe left\n"
    "when event ButtonPause swipe right\n"
    "when event PlayerBeginKick drag @Player @Goal+0,40 0.3\n";
// High in the middle of the goal, above the goalkeeper's reach (pixels from the goal's middle).
constexpr const char* kHighShot = "@Goal+0,40";

// The player's score in the last score record before `before`.
int PlayerScoreBefore(const Records& records, size_t before) {
    int score = 0;
    for (size_t i = 0; i < before && i < records.size(); ++i) {
        if (records[i]["kind"] == "score") score = records[i]["player"].get<int>();
    }
    return score;
}

class AttackRunTest : public ::testing::Test {
protected:
    // A headless run of the script with a fresh profile, on the shipped data whose missions after
    // the tutorial leave the middle lane clear to the kick line; its trace records.
    Records Run(const std::string& script) {
        std::ofstream(folder / "script.txt") << script;
        const std::filesystem::path data = KorvTest::CopyOfTheDataWithMissions(
            folder.path(), std::string(KorvTest::kShippedTutorial) + std::string(KorvTest::kClearMiddleMissions));
        const Finished run = RunKorv("--headless --seed 7 --data-dir " + data.string() + " --script " +
                                     (folder / "script.txt").string() + " --trace " +
                                     (folder / "trace.jsonl").string() + " --profile-dir " +
                                     (folder / "profile").string());
        EXPECT_EQ(run.status, 0) << run.output;
        return TraceOf(folder / "trace.jsonl");
    }

    // Checks that from `from` on the trace shows one whole attack ending in a goal: the kick's
    // wind-up, the ball leaving the foot, one goal (GoalGood 50 or GoalPerfect 100) on the score,
    // the step won and the next mission drawn. Answers where that mission record is.
    static size_t ExpectOneGoal(const Records& records, size_t from) {
        const std::optional<size_t> beginKick = Find(records, from, "event", "PlayerBeginKick");
        EXPECT_TRUE(beginKick.has_value()) << "no PlayerBeginKick";
        if (!beginKick) return records.size();
        const std::optional<size_t> kickDone = Find(records, *beginKick, "event", "PlayerKickDone");
        EXPECT_TRUE(kickDone.has_value()) << "no PlayerKickDone after the kick's wind-up";
        if (!kickDone) return records.size();
        const std::optional<size_t> score = Find(records, *kickDone, "score");
        EXPECT_TRUE(score.has_value()) << "no score record after the kick";
        if (!score) return records.size();
        const int gained = records[*score]["player"].get<int>() - PlayerScoreBefore(records, *kickDone);
        EXPECT_TRUE(gained == 50 || gained == 100) << "the goal paid " << gained;
        EXPECT_TRUE(Find(records, *score, "event", "PlayerWin").has_value());
        const std::optional<size_t> finish = Find(records, *score, "status", "FinishStep");
        EXPECT_TRUE(finish.has_value()) << "the step did not end";
        const std::optional<size_t> mission = Find(records, finish.value_or(*score), "mission");
        EXPECT_TRUE(mission.has_value()) << "no next mission after the goal";
        return mission.value_or(records.size());
    }

    KorvTest::TempDir folder{"korv-attack-run"};
};

}  // namespace

TEST_F(AttackRunTest, TheTutorialAttackRunsToTheKickLineAndATrailToTheGoalScores) {
    const Records records = Run(std::string(kTutorialAttack) + "+6 quit\n");
    const std::optional<size_t> run = Find(records, 0, "status", "Run");
    ASSERT_TRUE(run.has_value()) << "the count-down never ended";
    const std::optional<size_t> firstMission = Find(records, 0, "mission");
    ASSERT_TRUE(firstMission.has_value());
    const size_t next = ExpectOneGoal(records, *run);
    ASSERT_LT(next, records.size());
    EXPECT_NE(records[next]["mission"], records[*firstMission]["mission"]);
}

TEST_F(AttackRunTest, AfterTheTutorialADragAtTheKicksWindUpScoresAtOnce) {
    const Records records =
        Run(std::string(kTutorialAttack) + "when event PlayerBeginKick drag @Player " + kHighShot + " 0.3\n+6 quit\n");
    const std::optional<size_t> run = Find(records, 0, "status", "Run");
    ASSERT_TRUE(run.has_value());
    const size_t second = ExpectOneGoal(records, *run);
    ASSERT_LT(second, records.size());
    const std::optional<size_t> secondRun = Find(records, second, "status", "Run");
    ASSERT_TRUE(secondRun.has_value()) << "the second attack never started";
    // The drag comes on the very frame of the wind-up and the ball still goes in.
    const std::optional<size_t> beginKick = Find(records, *secondRun, "event", "PlayerBeginKick");
    ASSERT_TRUE(beginKick.has_value());
    ASSERT_LT(*beginKick + 1, records.size());
    EXPECT_EQ(records[*beginKick + 1]["kind"], "input");
    EXPECT_EQ(records[*beginKick + 1]["time"], records[*beginKick]["time"]);
    ExpectOneGoal(records, *secondRun);
}

// A swipe changes exactly one lane, each way: the lane cues of the second attack come one per
// swipe, in the swipes' directions, on the frames right after them.
TEST_F(AttackRunTest, EachSwipeChangesExactlyOneLane) {
    const Records records = Run(std::string(kTutorialAttack) +
                                "when status Run swipe left\n+0.5 swipe left\n+0.5 swipe right\n+0.5 quit\n");
    const std::optional<size_t> first = Find(records, 0, "status", "Run");
    ASSERT_TRUE(first.has_value());
    const size_t nextMission = ExpectOneGoal(records, *first);
    const std::optional<size_t> second = Find(records, nextMission, "status", "Run");
    ASSERT_TRUE(second.has_value()) << "the second attack never started";
    std::vector<std::string> cues;
    std::vector<std::string> swipes;
    for (size_t i = *second; i < records.size(); ++i) {
        const nlohmann::json& record = records[i];
        if (record["kind"] == "input" && record["action"].get<std::string>().starts_with("swipe")) {
            swipes.push_back(record["action"].get<std::string>());
        }
        if (record["kind"] == "event" && (record["value"] == "PlayerChangeLaneLeft" || record["value"] == "PlayerChangeLaneRight")) {
            cues.push_back(record["value"].get<std::string>());
            EXPECT_EQ(cues.size(), swipes.size()) << "a lane cue without its own swipe at frame " << record["frame"];
        }
    }
    EXPECT_EQ(swipes, (std::vector<std::string>{"swipe left", "swipe left", "swipe right"}));
    EXPECT_EQ(cues, (std::vector<std::string>{"PlayerChangeLaneLeft", "PlayerChangeLaneLeft", "PlayerChangeLaneRight"}));
}

namespace {

// How a shot of the second attack ends.
enum class Outcome { Goal, Saved, Lost };

// One shot at the goal of the second attack: the drags let go at these points, the first of them
// at the kick's wind-up and each next one a second after the one before (all but the last
// beside the goal), the goalkeeper's dive it draws and how it ends.
struct ShotCase {
    const char* name;
    std::vector<std::string> releases;
    const char* dive;  // the goalkeeper's claw cue
    Outcome outcome;
};

void PrintTo(const ShotCase& shot, std::ostream* out) { *out << shot.name; }

// Seconds a shot left to the physics may fly before it is lost, as the scene sets it.
double GuardTime() {
    std::ifstream in(fs::path(KORV_SOURCE_DATA_DIR) / "Scene" / "Game.json");
    return nlohmann::json::parse(in)["Ball"]["timeMovePhysic"].get<double>();
}

// Whether an event of this name comes in [from, to).
bool HasEventBetween(const Records& records, size_t from, size_t to, const std::string& value) {
    const std::optional<size_t> found = Find(records, from, "event", value);
    return found.has_value() && *found < to;
}

class ShotRunTest : public AttackRunTest, public ::testing::WithParamInterface<ShotCase> {
protected:
    // The tutorial attack, then the second attack's drags, then time for the outcome and the next
    // attack's start.
    static std::string Script(const ShotCase& shot) {
        std::string script = kTutorialAttack;
        for (size_t i = 0; i < shot.releases.size(); ++i) {
            script += (i == 0 ? "when event PlayerBeginKick" : "+1") + std::string(" drag @Player ") + shot.releases[i] +
                      " 0.3\n";
        }
        return script + "+10 quit\n";
    }

    // Checks that the drags before the last one kicked nothing: no kick, no status change, the
    // footballer still winding up for the kick. Answers where the last drag is.
    static std::optional<size_t> ExpectMissedReleasesKickNothing(const Records& records, size_t beginKick,
                                                                 size_t drags) {
        std::optional<size_t> input = beginKick;
        for (size_t i = 0; i < drags && input; ++i) input = Find(records, *input + (i == 0 ? 0 : 1), "input");
        EXPECT_TRUE(input.has_value()) << "the drags did not all run";
        if (!input) return std::nullopt;
        EXPECT_FALSE(HasEventBetween(records, beginKick, *input, "PlayerKickDone")) << "a drag beside the goal kicked";
        const std::optional<size_t> status = Find(records, beginKick, "status");
        EXPECT_TRUE(!status || *status > *input) << "the attack moved on before the last drag: "
                                                 << records[*status]["value"];
        return input;
    }

    // Checks that a lost shot costs the step and the match goes on: the goalkeeper's point, the
    // same mission drawn again and its run starting.
    static void ExpectStepLostAndPlayedAgain(const Records& records, size_t kickDone, size_t lose, size_t mission) {
        EXPECT_TRUE(HasEventBetween(records, lose, records.size(), "GoalKeeperWin"));
        const std::optional<size_t> score = Find(records, lose, "score");
        ASSERT_TRUE(score.has_value()) << "no score record after the loss";
        EXPECT_EQ(records[*score]["player"].get<int>(), PlayerScoreBefore(records, kickDone)) << "a lost shot paid";
        EXPECT_EQ(records[*score]["enemy"].get<int>(), 1);
        const std::optional<size_t> finish = Find(records, lose, "status", "FinishStep");
        ASSERT_TRUE(finish.has_value()) << "the step did not end";
        const std::optional<size_t> again = Find(records, *finish, "mission");
        ASSERT_TRUE(again.has_value()) << "no mission after the lost step";
        EXPECT_EQ(records[*again]["mission"], records[mission]["mission"]) << "a lost step plays its mission again";
        EXPECT_TRUE(Find(records, *again, "status", "Run").has_value()) << "the next attack never started";
    }
};

TEST_P(ShotRunTest, TheShotEndsAsItsAimSays) {
    const ShotCase& shot = GetParam();
    const Records records = Run(Script(shot));
    const std::optional<size_t> firstRun = Find(records, 0, "status", "Run");
    ASSERT_TRUE(firstRun.has_value());
    const size_t mission = ExpectOneGoal(records, *firstRun);
    ASSERT_LT(mission, records.size());
    const std::optional<size_t> run = Find(records, mission, "status", "Run");
    ASSERT_TRUE(run.has_value()) << "the second attack never started";
    const std::optional<size_t> beginKick = Find(records, *run, "event", "PlayerBeginKick");
    ASSERT_TRUE(beginKick.has_value());
    const std::optional<size_t> lastDrag = ExpectMissedReleasesKickNothing(records, *beginKick, shot.releases.size());
    ASSERT_TRUE(lastDrag.has_value());
    const std::optional<size_t> kickDone = Find(records, *lastDrag, "event", "PlayerKickDone");
    ASSERT_TRUE(kickDone.has_value()) << "the drag let go over the goal did not kick";

    // The goalkeeper dives for the zone where the shot's route ends.
    std::optional<size_t> dive;
    for (size_t i = *kickDone; i < records.size() && !dive; ++i) {
        if (records[i]["kind"] == "event" && records[i]["value"].get<std::string>().starts_with("GoalKeeperClaw")) dive = i;
    }
    ASSERT_TRUE(dive.has_value()) << "the goalkeeper never dived";
    EXPECT_EQ(records[*dive]["value"].get<std::string>(), shot.dive);

    const std::optional<size_t> win = Find(records, *kickDone, "event", "PlayerWin");
    const std::optional<size_t> lose = Find(records, *kickDone, "event", "PlayerLose");
    switch (shot.outcome) {
        case Outcome::Goal: {
            ASSERT_TRUE(win.has_value()) << "no goal";
            EXPECT_FALSE(lose && *lose < *win) << "the shot was lost first";
            EXPECT_FALSE(HasEventBetween(records, *kickDone, *win, "BallBumpGoalKeeper")) << "the goalkeeper reached it";
            const size_t next = ExpectOneGoal(records, *run);
            ASSERT_LT(next, records.size());
            EXPECT_NE(records[next]["mission"], records[mission]["mission"]);
            break;
        }
        case Outcome::Saved:
            ASSERT_TRUE(lose.has_value()) << "the goalkeeper did not keep the shot out";
            EXPECT_FALSE(win && *win < *lose) << "the shot went in";
            EXPECT_TRUE(HasEventBetween(records, *kickDone, *lose, "BallBumpGoalKeeper")) << "the shot missed him";
            ExpectStepLostAndPlayedAgain(records, *kickDone, *lose, mission);
            break;
        case Outcome::Lost:
            ASSERT_TRUE(lose.has_value()) << "the shot over the bar was never lost";
            EXPECT_FALSE(win && *win < *lose) << "the shot went in";
            EXPECT_TRUE(HasEventBetween(records, *kickDone, *lose, "BallFrameBar"));
            EXPECT_FALSE(HasEventBetween(records, *kickDone, *lose, "BallBumpGoalKeeper"));
            EXPECT_LT(records[*lose]["time"].get<double>() - records[*kickDone]["time"].get<double>(), GuardTime())
                << "the lost shot outlived the guard time";
            ExpectStepLostAndPlayedAgain(records, *kickDone, *lose, mission);
            break;
    }
}

// Aims in pixels from the middle of the goal's face (the goal spans about ±200 by ±65 from the
// kick line); the goalkeeper stands 1.9 high and paces the middle of the goal.
INSTANTIATE_TEST_SUITE_P(
    SecondAttack, ShotRunTest,
    ::testing::Values(
        ShotCase{"BesideTheGoalThenOverIt", {"@Goal+300,0", kHighShot}, "GoalKeeperClawTopLeft", Outcome::Goal},
        ShotCase{"TopRightCornerOverTheKeeper", {"@Goal+180,50"}, "GoalKeeperClawTopRight", Outcome::Goal},
        ShotCase{"TopLeftCornerOverTheKeeper", {"@Goal-180,50"}, "GoalKeeperClawTopLeft", Outcome::Goal},
        ShotCase{"LowIntoTheKeepersZone", {"@Goal+20,-35"}, "GoalKeeperClawBotCenter", Outcome::Saved},
        ShotCase{"OffTheBarAndOver", {"@Goal-120,67"}, "GoalKeeperClawTopLeft", Outcome::Lost}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

}  // namespace
