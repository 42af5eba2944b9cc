#include "RunSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using KorvApp::RunSummary;
using KorvEngine::TraceField;
using KorvEngine::TraceRecord;
using KorvProject::LevelCup;
using KorvProject::MissionType;

namespace {

// Hand-made records as the game writes them.
TraceRecord Status(const std::string& value) { return {0, 0.0, "status", {{"value", value}}}; }
TraceRecord Event(const std::string& value) { return {0, 0.0, "event", {{"value", value}}}; }
TraceRecord Score(int player, int enemy) { return {0, 0.0, "score", {{"player", player}, {"enemy", enemy}}}; }
TraceRecord Mission(int mission) { return {0, 0.0, "mission", {{"mission", mission}}}; }
TraceRecord Result(int score, const std::string& cup) {
    return {0, 0.0, "result", {{"score", score}, {"best", score}, {"cup", cup}}};
}
TraceRecord Error(const std::string& text) { return {0, 0.0, "error", {{"text", text}}}; }

// Missions 1 Easy, 2 Normal, 3 Hard, 0 the tutorial; no other mission exists. Cups every 100
// points: 0 FirstStart, 100 SteelCup, 200 BronzeCup, 300 SilverCup, 400 and more GoldCup.
RunSummary SmallTables() {
    const std::map<int, MissionType> bands = {
        {0, MissionType::Tutorial}, {1, MissionType::Easy}, {2, MissionType::Normal}, {3, MissionType::Hard}};
    return RunSummary(
        [bands](int32_t mission) -> std::optional<MissionType> {
            const auto found = bands.find(mission);
            if (found == bands.end()) return std::nullopt;
            return found->second;
        },
        [](int32_t score) { return static_cast<LevelCup>(std::clamp(score / 100, 0, 4)); });
}

// A summary field as a number (whole numbers and means alike).
double Number(const std::vector<TraceField>& fields, const std::string& key) {
    for (const TraceField& field : fields) {
        if (field.key != key) continue;
        if (const int64_t* whole = std::get_if<int64_t>(&field.value.value())) return static_cast<double>(*whole);
        if (const double* number = std::get_if<double>(&field.value.value())) return *number;
        ADD_FAILURE() << key << " is not a number";
        return 0.0;
    }
    ADD_FAILURE() << "no field " << key;
    return 0.0;
}

std::vector<double> Numbers(const std::vector<TraceField>& fields, const std::vector<std::string>& keys) {
    std::vector<double> numbers;
    for (const std::string& key : keys) numbers.push_back(Number(fields, key));
    return numbers;
}

// The step frame: a mission loads, the count-down ends, the run starts.
std::vector<TraceRecord> StepStart(int mission) {
    return {Status("LoadMission"), Mission(mission), Status("Startup"), Status("Run"), Event("PlayerRun")};
}

std::vector<TraceRecord> Join(std::vector<std::vector<TraceRecord>> parts) {
    std::vector<TraceRecord> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The counts of steps by outcome, in this order.
const std::vector<std::string> kOutcomes = {"steps",      "goals",      "lost",      "lostDefender",
                                            "lostWater",  "lostCard",   "lostMissed", "lostSaved",
                                            "lostOther"};

struct StepCase {
    const char* name;
    std::vector<TraceRecord> step;  // after StepStart(1), ending the step
    std::vector<double> outcomes;   // kOutcomes
};

class RunSummarySteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(RunSummarySteps, CountsTheStepWithTheCauseOfItsLoss) {
    RunSummary summary = SmallTables();
    for (const TraceRecord& record : Join({{Status("StartGame"), Score(0, 0)}, StepStart(1), GetParam().step})) {
        summary.Take(record);
    }
    EXPECT_EQ(Numbers(summary.Fields(), kOutcomes), GetParam().outcomes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunSummarySteps,
    ::testing::Values(
        StepCase{"AGoal",
                 {Event("PlayerBeginKick"), Event("PlayerKickDone"), Score(50, 0), Event("PlayerWin"),
                  Status("FinishStep")},
                 {1, 1, 0, 0, 0, 0, 0, 0, 0}},
        StepCase{"RunIntoByADefender",
                 {Event("PlayerBumpSoccer"), Event("PlayerLose"), Score(0, 1), Status("FinishStep")},
                 {1, 0, 1, 1, 0, 0, 0, 0, 0}},
        StepCase{"SkidOnWater",
                 {Event("PlayerBumpWarter"), Event("PlayerLose"), Score(0, 1), Status("FinishStep")},
                 {1, 0, 1, 0, 1, 0, 0, 0, 0}},
        StepCase{"ACard",
                 {Event("RefereeFall"), Event("PlayerBumpReferee"), Event("PlayerRevet"), Event("PlayerLose"),
                  Score(0, 1), Status("FinishStep")},
                 {1, 0, 1, 0, 0, 1, 0, 0, 0}},
        // A shield takes the referee: he falls, but the footballer runs on and scores.
        StepCase{"AShieldTakesTheReferee",
                 {Event("RefereeFall"), Event("PlayerKickDone"), Score(50, 0), Status("FinishStep")},
                 {1, 1, 0, 0, 0, 0, 0, 0, 0}},
        StepCase{"AMissedShot",
                 {Event("PlayerKickDone"), Event("BallFrameSide"), Score(0, 1), Status("FinishStep")},
                 {1, 0, 1, 0, 0, 0, 1, 0, 0}},
        StepCase{"ASave",
                 {Event("PlayerSuperKickDone"), Event("BallBumpGoalKeeper"), Score(0, 1), Status("FinishStep")},
                 {1, 0, 1, 0, 0, 0, 0, 1, 0}},
        // The goalkeeper touches the ball only after it was lost: no save.
        StepCase{"AKeeperTouchAfterTheLoss",
                 {Event("PlayerKickDone"), Score(0, 1), Event("BallBumpGoalKeeper"), Status("FinishStep")},
                 {1, 0, 1, 0, 0, 0, 1, 0, 0}},
        // A rebound off the goalkeeper into the net is a goal.
        StepCase{"AGoalOffTheKeeper",
                 {Event("PlayerKickDone"), Event("BallBumpGoalKeeper"), Score(50, 0), Status("FinishStep")},
                 {1, 1, 0, 0, 0, 0, 0, 0, 0}},
        // A pause after the save raises the kick again when it resumes: still a save.
        StepCase{"APauseAfterTheSave",
                 {Event("PlayerKickDone"), Event("BallBumpGoalKeeper"), Status("Pause"), Status("Resume"),
                  Event("PlayerKickDone"), Score(0, 1), Status("FinishStep")},
                 {1, 0, 1, 0, 0, 0, 0, 1, 0}},
        // A pause during the fall raises the fall again: one loss.
        StepCase{"APauseDuringTheFall",
                 {Event("PlayerBumpSoccer"), Status("Pause"), Status("Resume"), Event("PlayerBumpSoccer"),
                  Score(0, 1), Status("FinishStep")},
                 {1, 0, 1, 1, 0, 0, 0, 0, 0}},
        // The clock ran out during the step: it ends in TimeOut instead of FinishStep.
        StepCase{"TheLastStepOfAMatch",
                 {Status("Finish"), Event("PlayerBumpWarter"), Score(0, 1), Status("TimeOut"), Event("TimeOut")},
                 {1, 0, 1, 0, 1, 0, 0, 0, 0}},
        // Left from the pause screen: the step never ended and counts for nothing.
        StepCase{"AnAbandonedStep",
                 {Status("Pause"), Status("Menu"), Status("BoostShop"), Status("StartGame"), Score(0, 0)},
                 {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        StepCase{"ALossWithNoCauseSeen", {Score(0, 1), Status("FinishStep")}, {1, 0, 1, 0, 0, 0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The step of a mission: lost to a defender, or won.
std::vector<TraceRecord> Step(int mission, bool won, int& enemy) {
    std::vector<TraceRecord> step = StepStart(mission);
    if (won) {
        step.push_back(Event("PlayerKickDone"));
    } else {
        step.push_back(Event("PlayerBumpSoccer"));
        step.push_back(Score(0, ++enemy));
    }
    step.push_back(Status("FinishStep"));
    return step;
}

// A match of these steps (mission, won), ending with this score and these near misses.
std::vector<TraceRecord> Match(const std::vector<std::pair<int, bool>>& steps, int goods, int perfects, int score,
                               const std::string& bestCup) {
    int enemy = 0;
    std::vector<TraceRecord> match = {Status("StartGame"), Score(0, 0)};
    for (int i = 0; i < goods; ++i) match.push_back(Event("PlayerHaveGood"));
    for (int i = 0; i < perfects; ++i) match.push_back(Event("PlayerHavePerfect"));
    for (const auto& [mission, won] : steps) {
        const std::vector<TraceRecord> step = Step(mission, won, enemy);
        match.insert(match.end(), step.begin(), step.end());
    }
    match.push_back(Status("TimeOut"));
    match.push_back(Result(score, bestCup));
    match.push_back(Status("Result"));
    return match;
}

TEST(RunSummaryTest, SumsUpTheMatchesWithMeansSpreadsCupsAndBands) {
    RunSummary summary = SmallTables();
    // 2 goals, 150 points, 3 near misses; then 5 goals, 350 points, 1 near miss, the last one
    // in a mission of no band (a step of none of the bands).
    const std::vector<TraceRecord> records =
        Join({Match({{1, true}, {2, false}, {2, true}}, 2, 1, 150, "SteelCup"),
              Match({{1, true}, {2, true}, {3, false}, {3, true}, {3, true}, {9, true}}, 0, 1, 350, "SilverCup"),
              {Error("a script line failed")}});
    for (const TraceRecord& record : records) summary.Take(record);
    const std::vector<TraceField> fields = summary.Fields();
    EXPECT_EQ(Numbers(fields, {"matches", "goals", "good", "perfect", "steps", "lost", "best", "errors"}),
              (std::vector<double>{2, 7, 2, 2, 9, 2, 350, 1}));
    EXPECT_EQ(Numbers(fields, {"goalsMean", "goalsSpread", "scoreMean", "scoreSpread", "nearMissesMean",
                               "nearMissesSpread"}),
              (std::vector<double>{3.5, 1.5, 250, 100, 2, 1}));
    EXPECT_EQ(Numbers(fields, {"cupFirstStart", "cupSteelCup", "cupBronzeCup", "cupSilverCup", "cupGoldCup"}),
              (std::vector<double>{0, 1, 0, 1, 0}));
    EXPECT_EQ(Numbers(fields, {"tutorialSteps", "tutorialLost", "easySteps", "easyLost", "normalSteps",
                               "normalLost", "hardSteps", "hardLost"}),
              (std::vector<double>{0, 0, 2, 0, 3, 1, 3, 1}));
    const auto bestCup = std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.key == "bestCup"; });
    ASSERT_NE(bestCup, fields.end());
    ASSERT_TRUE(bestCup->value.text());
    EXPECT_EQ(*bestCup->value.text(), "SilverCup");
}

TEST(RunSummaryTest, ARunWithoutMatchesHasZeroMeans) {
    RunSummary summary = SmallTables();
    for (const TraceRecord& record : {Status("Menu"), Status("BoostShop")}) summary.Take(record);
    EXPECT_EQ(Numbers(summary.Fields(), {"matches", "steps", "scoreMean", "scoreSpread", "goalsMean", "best"}),
              (std::vector<double>{0, 0, 0, 0, 0, 0}));
}

}  // namespace
