// Runs of K matches (--until-result K) read back from their traces: a run of taps that reaches
// its results and stops there, and runs that get stuck and say in which status.
#include "platform/Engine.h"
#include "platform/device/SettingsStore.h"
#include "support/MissionData.h"
#include "support/RunKorv.h"
#include "support/ScopedEnvironment.h"
#include "support/ShortMatch.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"
#include "support/TutorialMatch.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using KorvTest::Find;
using KorvTest::Finished;
using KorvTest::Records;
using KorvTest::RunKorv;
using KorvTest::TraceOf;
using KorvTest::kTutorialMatch;

namespace {

// From the result screen into the next match, which runs the clear middle lane to the kick.
constexpr const char* kNextMatch =
    "when status Result click ButtonNew\n"
    "+0.5 click ButtonPlay\n"
    "when event PlayerBeginKick drag @Player @Goal+0,40 0.3\n";

// Sets a number of the scene values of a copy of the game's data (the first key of that name).
void SetSceneNumber(const std::filesystem::path& data, const std::string& key, double value) {
    const std::filesystem::path scene = data / "Scene" / "Game.json";
    std::stringstream text;
    text << std::ifstream(scene).rdbuf();
    const std::regex entry("\"" + key + "\": [-0-9.]+");
    std::string json = text.str();
    std::smatch found;
    ASSERT_TRUE(std::regex_search(json, found, entry)) << "no " << key << " in " << scene;
    std::ostringstream number;
    number << value;
    json.replace(found.position(), found.length(), "\"" + key + "\": " + number.str());
    std::ofstream(scene, std::ios::trunc) << json;
}

// Indexes of the records of this kind.
std::vector<size_t> AllOf(const Records& records, const std::string& kind) {
    std::vector<size_t> found;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]["kind"] == kind) found.push_back(i);
    }
    return found;
}

// A copy of the game's data with short matches (four seconds of running) and missions whose
// middle lane is clear to the kick line, and a fresh profile.
class UntilResultRunTest : public ::testing::Test {
protected:
    UntilResultRunTest() {
        KorvTest::CopyOfTheDataWithMissions(folder.path(),
                                            std::string(KorvTest::kShippedTutorial) +
                                                std::string(KorvTest::kClearMiddleMissions));
        KorvTest::SetTimePlay(data, 4);
    }

    Finished Headless(const std::string& script, const std::string& more) {
        std::ofstream(folder / "script.txt") << script;
        return RunKorv("--headless --seed 3 --data-dir " + data.string() + " --profile-dir " + profile.string() +
                       " --script " + (folder / "script.txt").string() + " --trace " + trace.string() + " " + more);
    }

    // The profile of a player who has done the tutorial: every match plays the real missions.
    void TutorialDone() {
        std::filesystem::create_directories(profile);
        KorvEngine::SettingsStore store(profile / KorvEngine::Engine::kSettingsFileName);
        store.SetInt("isTutorialDone", 1);
        ASSERT_TRUE(store.Save());
    }

    KorvTest::TempDir folder{"korv-until-result"};
    std::filesystem::path data = folder / "data";
    std::filesystem::path profile = folder / "profile";
    std::filesystem::path trace = folder / "trace.jsonl";
};

// K = 1 and K = 2: the run stops on the frame of the K-th result (nothing of a later frame
// is recorded) and exits 0, with no --frames limit on the ~2000 frames the two matches take.
TEST_F(UntilResultRunTest, ARunOfTapsStopsOnTheFrameOfTheKthResult) {
    for (const int matches : {1, 2}) {
        SCOPED_TRACE(matches);
        std::filesystem::remove_all(profile);
        const Finished run =
            Headless(std::string(kTutorialMatch) + kNextMatch, "--until-result " + std::to_string(matches));
        ASSERT_EQ(run.status, 0) << run.output;
        const Records records = TraceOf(trace);
        const std::vector<size_t> results = AllOf(records, "result");
        ASSERT_EQ(results.size(), static_cast<size_t>(matches)) << run.output;
        EXPECT_EQ(records.back()["frame"], records[results.back()]["frame"]);
        EXPECT_TRUE(AllOf(records, "error").empty());
        if (matches == 2) {
            const auto second = Find(records, results[0], "status", "StartGame");
            ASSERT_TRUE(second) << "the script did not start the second match";
            EXPECT_LT(*second, results[1]);
            EXPECT_GT(records[results[1]]["frame"].get<int>(), 600);
        }
    }
}

// In a window (SDL's offscreen driver, real frame time) the run stops at its result too. The bot
// plays a profile whose tutorial is done at skill 0: it never dodges, so each step ends when it is
// run into, and the short match comes to its result whatever the frame times of a loaded machine
// (the tutorial's hints would wait on gestures timed to those frames).
TEST_F(UntilResultRunTest, AWindowRunStopsAtItsResult) {
    const KorvTest::ScopedEnvironment driver("SDL_VIDEODRIVER", "offscreen");
    std::filesystem::create_directories(profile);
    KorvEngine::SettingsStore store(profile / KorvEngine::Engine::kSettingsFileName);
    store.SetInt("isTutorialDone", 1);
    ASSERT_TRUE(store.Save());
    const Finished run = RunKorv("--until-result 1 --autoplay --skill 0 --mute --window 405x720 --data-dir " +
                                 data.string() + " --profile-dir " + profile.string() + " --trace " + trace.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const Records records = TraceOf(trace);
    EXPECT_EQ(AllOf(records, "result").size(), 1u);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back()["kind"], "summary");
    EXPECT_EQ(records.back()["matches"], 1);
}

// The summary ends the trace and agrees with the records before it: two matches, the
// tutorial's one step and a next match on the clear middle lane.
TEST_F(UntilResultRunTest, TheSummaryEndsTheTraceAndSumsUpTheRecordsBeforeIt) {
    const Finished run = Headless(std::string(kTutorialMatch) + kNextMatch, "--until-result 2");
    ASSERT_EQ(run.status, 0) << run.output;
    const Records records = TraceOf(trace);
    ASSERT_FALSE(records.empty());
    const nlohmann::json& summary = records.back();
    ASSERT_EQ(summary["kind"], "summary") << summary.dump();
    EXPECT_EQ(AllOf(records, "summary").size(), 1u);

    const auto count = [&records](const std::string& kind, const std::string& value) {
        int found = 0;
        for (const auto& record : records) found += record["kind"] == kind && record["value"] == value;
        return found;
    };
    EXPECT_EQ(summary["matches"], 2);
    EXPECT_EQ(summary["good"], count("event", "PlayerHaveGood"));
    EXPECT_EQ(summary["perfect"], count("event", "PlayerHavePerfect"));
    EXPECT_EQ(summary["steps"], AllOf(records, "mission").size());
    EXPECT_EQ(summary["goals"].get<int>() + summary["lost"].get<int>(), summary["steps"].get<int>());
    EXPECT_EQ(summary["tutorialSteps"], 1);
    EXPECT_GE(summary["goals"].get<int>(), 1) << "the tutorial's high shot scores";
    int lostOnTheHud = 0;
    int best = 0;
    double scores = 0;
    for (const size_t result : AllOf(records, "result")) {
        best = std::max(best, records[result]["score"].get<int>());
        scores += records[result]["score"].get<int>();
    }
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]["kind"] == "status" && records[i]["value"] == "TimeOut") {
            for (size_t back = i; back-- > 0;) {
                if (records[back]["kind"] != "score") continue;
                lostOnTheHud += records[back]["enemy"].get<int>();
                break;
            }
        }
    }
    EXPECT_EQ(summary["lost"], lostOnTheHud);
    EXPECT_EQ(summary["best"], best);
    EXPECT_DOUBLE_EQ(summary["scoreMean"].get<double>(), scores / 2);
    EXPECT_EQ(summary["cupFirstStart"].get<int>() + summary["cupSteelCup"].get<int>() +
                  summary["cupBronzeCup"].get<int>() + summary["cupSilverCup"].get<int>() +
                  summary["cupGoldCup"].get<int>(),
              2);
    EXPECT_EQ(summary["bestCup"], records[AllOf(records, "result").back()]["cup"]);
    EXPECT_EQ(summary["errors"], 0);
}

// Only an autoplay or --until-result run sums up its matches; any other trace has no summary.
TEST_F(UntilResultRunTest, OnlyAnAutoplayOrUntilResultRunEndsWithASummary) {
    std::ofstream(folder / "quit.txt") << "at 1 quit\n";
    const std::string quitScript = "--script " + (folder / "quit.txt").string();
    for (const auto& [options, summed] : std::vector<std::pair<std::string, bool>>{
             {"--frames 120", false}, {"--autoplay --frames 120", true}, {"--until-result 5 " + quitScript, true}}) {
        SCOPED_TRACE(options);
        const Finished run = RunKorv("--headless --data-dir " + data.string() + " --profile-dir " + profile.string() +
                                     " --trace " + trace.string() + " " + options);
        ASSERT_EQ(run.status, 0) << run.output;
        const Records records = TraceOf(trace);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back()["kind"] == "summary", summed) << records.back().dump();
        EXPECT_EQ(AllOf(records, "summary").size(), summed ? 1u : 0u);
    }
}

// A step that cannot end: the kick line and the goal lie far beyond where the footballer can
// run, so after the clock runs out the match stays in Finish for ever.
TEST_F(UntilResultRunTest, AMissionThatCannotEndStopsTheRunAsStuckInFinish) {
    TutorialDone();
    SetSceneNumber(data, "kickLineZ", 100000);
    SetSceneNumber(data, "goalZ", 100020);
    const Finished run = Headless("at 1 key Space\n", "--until-result 1");
    EXPECT_EQ(run.status, 1) << run.output;
    const Records records = TraceOf(trace);
    const std::vector<size_t> errors = AllOf(records, "error");
    ASSERT_EQ(errors.size(), 1u) << run.output;
    const std::string text = records[errors[0]]["text"];
    EXPECT_EQ(text, "stuck: the game stayed in status Finish for 60 s of game time");
    EXPECT_NE(run.output.find(text), std::string::npos) << "stderr names the status";
    EXPECT_TRUE(AllOf(records, "result").empty());
    const auto finish = Find(records, 0, "status", "Finish");
    ASSERT_TRUE(finish);
    const double stayed = records[errors[0]]["time"].get<double>() - records[*finish]["time"].get<double>();
    EXPECT_GE(stayed, 60.0);
    EXPECT_LT(stayed, 60.1);
    EXPECT_FALSE(Find(records, *finish + 1, "status")) << "no status change after Finish";
    // A stuck run still sums up what it played.
    ASSERT_EQ(records.back()["kind"], "summary");
    EXPECT_EQ(records.back()["matches"], 0);
    EXPECT_EQ(records.back()["steps"], 0);
    EXPECT_EQ(records.back()["errors"], 1);
}

// Nobody presses Play: the menu never changes status.
TEST_F(UntilResultRunTest, ARunWhoseScriptNeverPressesPlayStopsAsStuckInTheMenu) {
    const Finished run = Headless("at 1 tap 20 20\n+1 swipe left\n", "--until-result 3");
    EXPECT_EQ(run.status, 1) << run.output;
    const Records records = TraceOf(trace);
    const std::vector<size_t> errors = AllOf(records, "error");
    ASSERT_EQ(errors.size(), 1u) << run.output;
    EXPECT_EQ(records[errors[0]]["text"], "stuck: the game stayed in status Menu for 60 s of game time");
    EXPECT_FALSE(Find(records, 0, "status", "StartGame"));
}

}  // namespace
