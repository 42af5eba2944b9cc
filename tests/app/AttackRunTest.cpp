// Headless runs of whole attacks: from the menu to the kick line, the trail from the footballer
// to the goal, the ball's flight and the goal, read back from the trace records.
#include "support/MissionData.h"
#include "support/RunKorv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using KorvTest::Finished;
using KorvTest::RunKorv;
namespace fs = std::filesystem;

namespace {

using Records = std::vector<nlohmann::json>;

// The first match is the tutorial: it stops for a swipe left and a swipe right, then lets the
// footballer run to the kick line, where the kick drag at the wind-up kicks although the kick
// hint is still waiting.
constexpr const char* kTutorialAttack =
    "at 1 key Space\n"
    "when event ButtonPause swipe left\n"
    "when event ButtonPause swipe right\n"
    "when event PlayerBeginKick drag @Player @Goal 0.3\n";

Records TraceOf(const fs::path& file) {
    Records records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    return records;
}

// The index of the first record at or after `from` of this kind (and value, when given).
std::optional<size_t> Find(const Records& records, size_t from, const std::string& kind,
                           const std::string& value = "") {
    for (size_t i = from; i < records.size(); ++i) {
        if (records[i]["kind"] != kind) continue;
        if (!value.empty() && records[i]["value"] != value) continue;
        return i;
    }
    return std::nullopt;
}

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
        Run(std::string(kTutorialAttack) + "when event PlayerBeginKick drag @Player @Goal 0.3\n+6 quit\n");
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
