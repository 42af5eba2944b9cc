#include "support/MissionData.h"
#include "support/RunKorv.h"
#include "support/ShortMatch.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using KorvTest::Find;
using KorvTest::Finished;
using KorvTest::Records;
using KorvTest::RunKorv;

namespace {

// Into a match with the menu's and the shop's Play buttons.
constexpr const char* kIntoAMatch =
    "at 0.5 click ButtonPlay\n"
    "+0.3 click ButtonPlay\n";

// The first launch's match is the tutorial: both swipes, then a high shot into the goal.
constexpr const char* kTutorialMatch =
    "when event ButtonPause swipe left\n"
    "when event ButtonPause swipe right\n"
    "when event PlayerBeginKick drag @Player @Goal+0,40 1.5\n";

// A later match: the middle lane is clear, so one high shot into the goal.
constexpr const char* kShotMatch = "when event PlayerBeginKick drag @Player @Goal+0,40 0.3\n";

// From the result back to the menu, then the game is closed.
constexpr const char* kResultToMenu =
    "when status Result click ButtonMenu\n"
    "+0.5 quit\n";

// The index of the first record at or after `from` of kind "labels" for this screen.
std::optional<size_t> FindLabels(const Records& records, size_t from, const std::string& screen) {
    for (size_t i = from; i < records.size(); ++i) {
        if (records[i]["kind"] == "labels" && records[i]["screen"] == screen) return i;
    }
    return std::nullopt;
}

// The text of a label of a labels record, as a number.
int Number(const nlohmann::json& labels, const std::string& name) { return std::stoi(labels[name].get<std::string>()); }

// The count in a break-down line such as "Pass X 3".
int CountOf(const nlohmann::json& labels, const std::string& name) {
    const std::string text = labels[name].get<std::string>();
    return std::stoi(text.substr(text.rfind(' ') + 1));
}

// How many records between the two indexes are events of this value.
int Events(const Records& records, size_t from, size_t to, const std::string& value) {
    return static_cast<int>(std::count_if(records.begin() + static_cast<std::ptrdiff_t>(from),
                                          records.begin() + static_cast<std::ptrdiff_t>(to), [&](const auto& record) {
                                              return record["kind"] == "event" && record["value"] == value;
                                          }));
}

// Launches of the game on one profile, with matches of four seconds of running and missions
// whose middle lane is clear to the kick line.
class BestScoreRunTest : public ::testing::Test {
protected:
    BestScoreRunTest() {
        const std::string missions = std::string(KorvTest::kShippedTutorial) + std::string(KorvTest::kClearMiddleMissions);
        data = KorvTest::CopyOfTheDataWithMissions(folder.path(), missions);
        KorvTest::SetTimePlay(data, 4);
    }

    // Runs the game once with this script on the fixture's profile; its trace.
    Records Launch(const std::string& script) {
        ++_launches;
        const auto file = folder / ("script" + std::to_string(_launches) + ".txt");
        const auto trace = folder / ("trace" + std::to_string(_launches) + ".jsonl");
        std::ofstream(file) << script;
        const Finished run = RunKorv("--headless --frames 4000 --seed 11 --data-dir " + data.string() +
                                     " --profile-dir " + (folder / "profile").string() + " --script " + file.string() +
                                     " --trace " + trace.string());
        EXPECT_EQ(run.status, 0) << run.output;
        return KorvTest::TraceOf(trace);
    }

    KorvTest::TempDir folder{"korv-best-score-run"};
    std::filesystem::path data;

private:
    int _launches = 0;
};

// The result screen shows what the match's trace recorded: the final score is the last running
// score, the goals are the goals scored, the passes and near misses are the Good and Perfect
// events and their points add up to the final score (no boost, no double score).
TEST_F(BestScoreRunTest, TheResultScreenShowsTheScoresTheMatchRecorded) {
    const Records records = Launch(std::string(kIntoAMatch) + kTutorialMatch + kResultToMenu);
    const auto start = Find(records, 0, "status", "StartGame");
    const auto result = Find(records, 0, "result");
    ASSERT_TRUE(start);
    ASSERT_TRUE(result);
    const auto shown = FindLabels(records, *result, "Result");
    ASSERT_TRUE(shown);
    const nlohmann::json& labels = records[*shown];

    int lastScore = -1;
    for (size_t i = *start; i < *result; ++i) {
        if (records[i]["kind"] == "score") lastScore = records[i]["player"].get<int>();
    }
    ASSERT_GT(lastScore, 0);
    EXPECT_EQ(Number(labels, "FinalScore"), lastScore);
    EXPECT_EQ(records[*result]["score"], lastScore);
    const int goals = Events(records, *start, *result, "PlayerWin");
    EXPECT_GE(goals, 1);
    EXPECT_EQ(labels["Score"], std::to_string(goals) + " - 0");
    EXPECT_EQ(labels["Goal"], "goal");
    EXPECT_EQ(CountOf(labels, "Good"), Events(records, *start, *result, "PlayerHaveGood"));
    EXPECT_EQ(CountOf(labels, "Perfect"), Events(records, *start, *result, "PlayerHavePerfect"));
    EXPECT_GE(CountOf(labels, "Good") + CountOf(labels, "Perfect"), 1) << "the tutorial passes its two defenders";
    EXPECT_EQ(Number(labels, "GoalPoint") + Number(labels, "GoodPoint") + Number(labels, "PerfectPoint"), lastScore);
    // A first match: no best before it, and it is the best now.
    EXPECT_EQ(Number(labels, "BestScore"), 0);
    EXPECT_EQ(Number(labels, "BestScoreNew"), lastScore);
    EXPECT_EQ(records[*result]["best"], lastScore);
    EXPECT_FALSE(Find(records, 0, "error"));
}

// The best score outlives the game: a second launch's menu shows it, and the next match's
// result gives it as the previous best.
TEST_F(BestScoreRunTest, TheBestScoreIsSavedAndShownOnTheMenuAfterARestart) {
    const Records first = Launch(std::string(kIntoAMatch) + kTutorialMatch + kResultToMenu);
    const auto firstResult = Find(first, 0, "result");
    ASSERT_TRUE(firstResult);
    const int best = first[*firstResult]["best"].get<int>();
    ASSERT_GT(best, 0);
    const auto menuBefore = FindLabels(first, 0, "Menu");
    ASSERT_TRUE(menuBefore);
    EXPECT_EQ(Number(first[*menuBefore], "Best"), 0) << "a first launch has no best score";
    const auto menuAfter = FindLabels(first, *firstResult, "Menu");
    ASSERT_TRUE(menuAfter);
    EXPECT_EQ(Number(first[*menuAfter], "Best"), best);

    const Records second = Launch(std::string(kIntoAMatch) + kShotMatch + kResultToMenu);
    const auto menu = FindLabels(second, 0, "Menu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(Number(second[*menu], "Best"), best) << "the restarted game's menu shows the saved best";
    const auto result = Find(second, 0, "result");
    ASSERT_TRUE(result);
    const auto shown = FindLabels(second, *result, "Result");
    ASSERT_TRUE(shown);
    const int score = second[*result]["score"].get<int>();
    EXPECT_GT(score, 0);
    EXPECT_EQ(Number(second[*shown], "BestScore"), best) << "the previous best is the one of the first launch";
    EXPECT_EQ(Number(second[*shown], "BestScoreNew"), std::max(best, score));
    EXPECT_EQ(second[*result]["best"], std::max(best, score));
    EXPECT_FALSE(Find(second, 0, "error"));
}

}  // namespace
