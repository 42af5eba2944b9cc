#include "platform/Engine.h"
#include "platform/device/SettingsStore.h"
#include "support/RunKorv.h"
#include "support/ShortMatch.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

using KorvTest::Find;
using KorvTest::Finished;
using KorvTest::Records;
using KorvTest::RunKorv;

namespace {

// Into the first match with the menu's and the shop's Play buttons.
constexpr const char* kIntoAMatch =
    "at 0.5 click ButtonPlay\n"
    "+0.3 click ButtonPlay\n";

// The tutorial played as a new player would: each swipe step first the wrong way, then the
// right way; the kick drawn slowly enough for its hint to come up while the finger is down.
constexpr const char* kTutorial =
    "when event ButtonPause swipe right\n"
    "+0.5 swipe left\n"
    "when event ButtonPause swipe left\n"
    "+0.5 swipe right\n"
    "when event PlayerBeginKick drag @Player @Goal+0,40 1.5\n"
    "when status FinishStep quit\n";

// The index of the first screen record at or after `from` with this name and action.
std::optional<size_t> FindScreen(const Records& records, size_t from, const std::string& name,
                                 const std::string& action) {
    for (size_t i = from; i < records.size(); ++i) {
        if (records[i]["kind"] == "screen" && records[i]["name"] == name && records[i]["action"] == action) return i;
    }
    return std::nullopt;
}

// The index of the first input record at or after `from` with this action.
std::optional<size_t> FindInput(const Records& records, size_t from, const std::string& action) {
    for (size_t i = from; i < records.size(); ++i) {
        if (records[i]["kind"] == "input" && records[i]["action"] == action) return i;
    }
    return std::nullopt;
}

// Whether a record of this kind lies strictly between the two indexes.
bool AnyBetween(const Records& records, size_t after, size_t before, const std::string& kind) {
    for (size_t i = after + 1; i < before; ++i) {
        if (records[i]["kind"] == kind) return true;
    }
    return false;
}

// The difficulty (mType) of every mission of the shipped mission table.
std::map<int, int> MissionBands() {
    std::map<int, int> bands;
    std::ifstream table(std::filesystem::path(KORV_SOURCE_DATA_DIR) / "Config" / "ConfigMission.txt");
    std::string line;
    std::getline(table, line);  // the header
    while (std::getline(table, line)) {
        if (line.empty() || line.starts_with("//")) continue;
        std::istringstream fields(line);
        int id = 0;
        int mission = 0;
        int band = 0;
        if (fields >> id >> mission >> band) bands[mission] = band;
    }
    return bands;
}

// Launches of the game on one profile folder, as a player starting it again and again.
class TutorialRunTest : public ::testing::Test {
protected:
    // Runs the game once with this script on the fixture's profile; its trace.
    Records Launch(const std::string& script) {
        ++_launches;
        const auto file = folder / ("script" + std::to_string(_launches) + ".txt");
        const auto trace = folder / ("trace" + std::to_string(_launches) + ".jsonl");
        std::ofstream(file) << script;
        const Finished run = RunKorv("--headless --frames 3000 --seed 5 --data-dir " + data.string() +
                                     " --profile-dir " + profile.string() + " --script " + file.string() +
                                     " --trace " + trace.string());
        EXPECT_EQ(run.status, 0) << run.output;
        return KorvTest::TraceOf(trace);
    }

    // The saved tutorial flag of the profile.
    int SavedTutorialDone() const {
        const KorvEngine::SettingsStore store(profile / KorvEngine::Engine::kSettingsFileName);
        return store.GetInt("isTutorialDone", -1);
    }

    // Plays on a copy of the game's data whose matches last this many seconds of running.
    void UseShortMatches(int seconds) {
        data = folder / "data";
        std::filesystem::copy(KORV_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
        KorvTest::SetTimePlay(data, seconds);
    }

    KorvTest::TempDir folder{"korv-tutorial-run"};
    std::filesystem::path profile = folder / "profile";
    std::filesystem::path data = KORV_SOURCE_DATA_DIR;

private:
    int _launches = 0;
};

// One swipe step of the tutorial: its hint, the swipe the wrong way, the swipe the right way
// and the lane change the right one makes.
struct SwipeStep {
    const char* hint;
    const char* wrongSwipe;
    const char* rightSwipe;
    const char* laneChange;
};

TEST_F(TutorialRunTest, AFirstLaunchTeachesBothSwipesAndTheKickAndSavesTheTutorialAsDone) {
    const Records records = Launch(std::string(kIntoAMatch) + kTutorial);
    const auto mission = Find(records, 0, "mission");
    ASSERT_TRUE(mission);
    EXPECT_EQ(records[*mission]["mission"], 0) << "the first match plays the tutorial mission";

    size_t from = *mission;
    for (const SwipeStep& step : {SwipeStep{"Tutorial/Hint0", "swipe right", "swipe left", "PlayerChangeLaneLeft"},
                                  SwipeStep{"Tutorial/Hint1", "swipe left", "swipe right", "PlayerChangeLaneRight"}}) {
        SCOPED_TRACE(step.hint);
        const auto stop = Find(records, from, "event", "ButtonPause");
        ASSERT_TRUE(stop) << "the match stops for the step";
        const auto hint = FindScreen(records, *stop, step.hint, "show");
        ASSERT_TRUE(hint);
        EXPECT_EQ(records[*hint]["frame"], records[*stop]["frame"]) << "the hint comes up as the match stops";
        const auto wrong = FindInput(records, *hint, step.wrongSwipe);
        const auto right = FindInput(records, *hint, step.rightSwipe);
        ASSERT_TRUE(wrong);
        ASSERT_TRUE(right);
        ASSERT_LT(*wrong, *right);
        // The wrong way changes nothing: the match stays stopped (no status, no event of a
        // player or defender, no score) and the hint stays up.
        for (const char* kind : {"status", "event", "score", "screen"}) {
            EXPECT_FALSE(AnyBetween(records, *hint, *right, kind)) << kind;
        }
        // The right way goes on with the match and changes lane.
        const auto resume = Find(records, *right, "status", "Run");
        ASSERT_TRUE(resume);
        EXPECT_EQ(records[*resume]["before"], "Run");
        const auto lane = Find(records, *right, "event", step.laneChange);
        ASSERT_TRUE(lane);
        EXPECT_EQ(records[*lane]["frame"], records[*resume]["frame"]);
        const auto closed = FindScreen(records, *right, step.hint, "close");
        ASSERT_TRUE(closed);
        EXPECT_EQ(records[*closed]["frame"], records[*resume]["frame"]);
        from = *closed;
    }

    // The kick step shows its hint without stopping the match; the kick ends the tutorial.
    const auto kickHint = FindScreen(records, from, "Tutorial/Hint2", "show");
    ASSERT_TRUE(kickHint);
    EXPECT_FALSE(Find(records, from, "event", "ButtonPause")) << "the kick step does not stop the match";
    const auto kickHintClosed = FindScreen(records, *kickHint, "Tutorial/Hint2", "close");
    const auto kick = Find(records, *kickHint, "event", "PlayerKickDone");
    const auto goal = Find(records, *kickHint, "event", "PlayerWin");
    ASSERT_TRUE(kickHintClosed);
    ASSERT_TRUE(kick);
    ASSERT_TRUE(goal);
    EXPECT_LT(*kickHintClosed, *kick) << "the release of the kick ends the step";
    EXPECT_FALSE(Find(records, 0, "error"));
    EXPECT_EQ(SavedTutorialDone(), 1);
}

TEST_F(TutorialRunTest, TheSecondLaunchGoesStraightToAMissionOfTheEasyBand) {
    Launch(std::string(kIntoAMatch) + kTutorial);
    const Records records = Launch(std::string(kIntoAMatch) + "when status Run swipe left\n+3 quit\n");
    const auto mission = Find(records, 0, "mission");
    ASSERT_TRUE(mission);
    const int number = records[*mission]["mission"].get<int>();
    const std::map<int, int> bands = MissionBands();
    ASSERT_TRUE(bands.contains(number)) << number;
    EXPECT_EQ(bands.at(number), 0) << "mission " << number << " is of the Easy band";
    const auto run = Find(records, *mission, "status", "Run");
    ASSERT_TRUE(run);
    // Three seconds of running, more than any hint's delay: no stop and no hint.
    EXPECT_FALSE(Find(records, 0, "event", "ButtonPause"));
    for (const auto& record : records) {
        if (record["kind"] != "screen") continue;
        EXPECT_FALSE(record["name"].get<std::string>().starts_with("Tutorial/")) << record;
    }
    const auto swipe = FindInput(records, *run, "swipe left");
    ASSERT_TRUE(swipe);
    EXPECT_TRUE(Find(records, *swipe, "event", "PlayerChangeLaneLeft")) << "a swipe is a plain lane change";
}

// Left before the kick, the tutorial is not done: the next launch teaches it again from its
// first step.
TEST_F(TutorialRunTest, ATutorialLeftBeforeTheKickIsTaughtAgainOnTheNextLaunch) {
    Launch(std::string(kIntoAMatch) + "when event ButtonPause swipe left\n+0.5 quit\n");
    EXPECT_NE(SavedTutorialDone(), 1);
    const Records records = Launch(std::string(kIntoAMatch) + "when event ButtonPause quit\n");
    const auto mission = Find(records, 0, "mission");
    ASSERT_TRUE(mission);
    EXPECT_EQ(records[*mission]["mission"], 0);
    EXPECT_TRUE(FindScreen(records, *mission, "Tutorial/Hint0", "show"));
}

// A new player may take a while over a hint: the match stands still while the tutorial holds
// it, so the match clock does not run out behind the hint (which would leave the footballer
// frozen for good, as a swipe completes a step only in a running match). The running time is
// spent only while the match really runs, and the match goes on to its result.
TEST_F(TutorialRunTest, AHintLeftUpLongerThanTheWholeMatchCostsNoRunningTime) {
    UseShortMatches(4);
    const Records records = Launch(std::string(kIntoAMatch) +
                                   "when event ButtonPause swipe right\n"
                                   "+6 swipe left\n"
                                   "when event ButtonPause swipe right\n"
                                   "when event PlayerBeginKick drag @Player @Goal+0,40 0.3\n"
                                   "when status Result quit\n");
    const auto hint = FindScreen(records, 0, "Tutorial/Hint0", "show");
    const auto swipe = FindInput(records, 0, "swipe left");
    ASSERT_TRUE(hint);
    ASSERT_TRUE(swipe);
    const auto resume = Find(records, *swipe, "status", "Run");
    ASSERT_TRUE(resume);
    EXPECT_FALSE(AnyBetween(records, *hint, *resume, "status")) << "the clock ran out behind the hint";
    EXPECT_TRUE(Find(records, *swipe, "event", "PlayerChangeLaneLeft"));

    // Running time: from the end of the count-down to the end of the clock, less the stops.
    const auto start = Find(records, 0, "status", "Run");
    const auto finish = Find(records, 0, "status", "Finish");
    ASSERT_TRUE(start);
    ASSERT_TRUE(finish);
    double stopped = 0.0;
    for (auto stop = Find(records, *start, "event", "ButtonPause"); stop && *stop < *finish;
         stop = Find(records, *stop + 1, "event", "ButtonPause")) {
        const auto goesOn = Find(records, *stop, "status", "Run");
        ASSERT_TRUE(goesOn);
        ASSERT_LT(*goesOn, *finish);
        stopped += records[*goesOn]["time"].get<double>() - records[*stop]["time"].get<double>();
    }
    EXPECT_GT(stopped, 6.0);
    const double running =
        records[*finish]["time"].get<double>() - records[*start]["time"].get<double>() - stopped;
    EXPECT_NEAR(running, 4.0, 0.05);
    EXPECT_TRUE(Find(records, *finish, "result")) << "the match goes on to its result";
}

}  // namespace
