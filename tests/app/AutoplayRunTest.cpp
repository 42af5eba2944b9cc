// Whole matches played by the bot (--autoplay): headless runs of the built game read back from
// their traces, and one run in a window.
#include "platform/Engine.h"
#include "platform/device/SettingsStore.h"
#include "platform/input/InputScript.h"
#include "support/RunKorv.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

using KorvTest::Find;
using KorvTest::Finished;
using KorvTest::Records;
using KorvTest::RunKorv;
using KorvTest::TraceOf;
namespace fs = std::filesystem;

namespace {

// What the trace shows of the first match: up to its result.
struct Match {
    std::optional<size_t> result;
    int goals = 0;   // steps won
    int errors = 0;  // error records of the whole run
};

Match FirstMatch(const Records& records) {
    Match match;
    match.result = Find(records, 0, "result");
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]["kind"] == "error") ++match.errors;
        if (match.result && i < *match.result && records[i]["kind"] == "event" && records[i]["value"] == "PlayerWin") ++match.goals;
    }
    return match;
}

std::string FileText(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// Runs of the bot on the shipped data, each from a profile of its own whose tutorial is done
// (unless a test asks for a fresh one).
class AutoplayRunTest : public ::testing::Test {
protected:
    // A headless run; its trace. `name` keeps the files of runs apart.
    Records Play(const std::string& name, const std::string& arguments, bool tutorialDone = true) {
        const fs::path profile = folder / name;
        fs::create_directories(profile);
        if (tutorialDone) {
            KorvEngine::SettingsStore store(profile / KorvEngine::Engine::kSettingsFileName);
            store.SetInt("isTutorialDone", 1);
            EXPECT_TRUE(store.Save());
        }
        lastRun = RunKorv("--headless --autoplay " + arguments + " --profile-dir " + profile.string() + " --trace " +
                          TracePath(name).string());
        EXPECT_EQ(lastRun.status, 0) << lastRun.output;
        return TraceOf(TracePath(name));
    }

    fs::path TracePath(const std::string& name) const { return folder / (name + ".jsonl"); }

    KorvTest::TempDir folder{"korv-autoplay-run"};
    Finished lastRun;
};

TEST_F(AutoplayRunTest, AtSkill08AMatchReachesItsResultWithGoalsAndNoErrorForEverySeed) {
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string name = "seed" + std::to_string(seed);
        const Records records =
            Play(name, "--skill 0.8 --seed " + std::to_string(seed) + " --until-result 1");
        const Match match = FirstMatch(records);
        ASSERT_TRUE(match.result) << lastRun.output;
        EXPECT_GE(match.goals, 1);
        EXPECT_EQ(match.errors, 0);
        // The bot went through the menu and the shop by their buttons, and kicked by a trail
        // drawn from the footballer.
        const auto play = Find(records, 0, "input");
        ASSERT_TRUE(play);
        EXPECT_EQ(records[*play]["action"], "click ButtonPlay");
        bool kicked = false;
        for (size_t i = 0; i < *match.result; ++i) {
            if (records[i]["kind"] == "input" && records[i]["action"].get<std::string>().starts_with("drag @Player ")) kicked = true;
        }
        EXPECT_TRUE(kicked);
        // The run stops at that result, and its summary counts the match and its goals.
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back()["kind"], "summary");
        EXPECT_EQ(records.back()["matches"], 1);
        EXPECT_EQ(records.back()["goals"], match.goals);
    }
}

// Each action the bot takes is written as a script line would be, so a trace shows what it did
// and its actions could be played back as a script.
TEST_F(AutoplayRunTest, EveryActionOfTheBotIsAnInputRecordWrittenAsAScriptLine) {
    const Records records = Play("actions", "--skill 0.8 --seed 2 --until-result 1");
    int actions = 0;
    for (const auto& record : records) {
        if (record["kind"] != "input") continue;
        ++actions;
        KorvEngine::InputScript script;
        std::string error;
        EXPECT_TRUE(KorvEngine::InputScript::Parse(record["action"].get<std::string>() + "\n", "trace", script, error)) << error;
    }
    EXPECT_GT(actions, 10) << "menu, shop, swipes, kicks and the result";
}

TEST_F(AutoplayRunTest, TheFirstMatchOfAFreshProfileIsTheTutorialAndItIsPlayedThrough) {
    const Records records = Play("fresh", "--skill 0.8 --seed 3 --until-result 1", false);
    const auto mission = Find(records, 0, "mission");
    ASSERT_TRUE(mission);
    EXPECT_EQ(records[*mission]["mission"], 0) << "the tutorial's mission";
    size_t from = *mission;
    for (const char* hint : {"Tutorial/Hint0", "Tutorial/Hint1", "Tutorial/Hint2"}) {
        SCOPED_TRACE(hint);
        std::optional<size_t> shown;
        std::optional<size_t> closed;
        for (size_t i = from; i < records.size() && !closed; ++i) {
            if (records[i]["kind"] != "screen" || records[i]["name"] != hint) continue;
            (records[i]["action"] == "show" ? shown : closed) = i;
        }
        ASSERT_TRUE(shown);
        ASSERT_TRUE(closed) << "the hint was done";
        from = *closed;
    }
    const Match match = FirstMatch(records);
    ASSERT_TRUE(match.result);
    EXPECT_GE(match.goals, 1);
    EXPECT_EQ(match.errors, 0);
    const KorvEngine::SettingsStore store(folder / "fresh" / KorvEngine::Engine::kSettingsFileName);
    EXPECT_EQ(store.GetInt("isTutorialDone", -1), 1);
}

// A bot that answers nothing in time never swipes: it runs into the first thing in its lane
// step after step (a lucky step with a clear middle lane may still end in a goal), and the match
// reaches its result all the same.
TEST_F(AutoplayRunTest, AtSkillZeroTheBotNeverDodgesAndLosesStepAfterStep) {
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Records records =
            Play("clumsy" + std::to_string(seed), "--skill 0 --seed " + std::to_string(seed) + " --until-result 1");
        const Match match = FirstMatch(records);
        ASSERT_TRUE(match.result) << lastRun.output;
        EXPECT_EQ(match.errors, 0);
        int lost = 0;
        for (size_t i = 0; i < *match.result; ++i) {
            if (records[i]["kind"] == "event" && records[i]["value"] == "PlayerLose") ++lost;
            if (records[i]["kind"] == "input") {
                EXPECT_FALSE(records[i]["action"].get<std::string>().starts_with("swipe"));
            }
        }
        EXPECT_GE(lost, 10);
        EXPECT_LE(match.goals, 1);
    }
}

TEST_F(AutoplayRunTest, TheSameSeedGivesTheSameTraceByteForByteAndAnotherSeedAnother) {
    const std::string arguments = "--skill 0.7 --until-result 1 --seed ";
    Play("first", arguments + "21");
    Play("again", arguments + "21");
    Play("other", arguments + "22");
    const std::string first = FileText(TracePath("first"));
    EXPECT_GT(first.size(), 10000u);
    EXPECT_EQ(first, FileText(TracePath("again")));
    EXPECT_NE(first, FileText(TracePath("other")));
}

TEST_F(AutoplayRunTest, WithLongerAndShorterFrameStepsTheMatchStillPlaysThrough) {
    for (const std::string dt : {"0.0333333", "0.00833333"}) {
        SCOPED_TRACE(dt);
        const Records records = Play("dt" + dt, "--skill 0.8 --seed 4 --dt " + dt + " --until-result 1");
        const Match match = FirstMatch(records);
        ASSERT_TRUE(match.result) << lastRun.output;
        EXPECT_GE(match.goals, 1);
        EXPECT_EQ(match.errors, 0);
    }
}

// A broken tuning file costs one error line; the bot plays on with its defaults.
TEST_F(AutoplayRunTest, ABrokenTuningFileGivesOneErrorLineAndTheBotPlaysOn) {
    const fs::path data = folder / "data";
    fs::copy(KORV_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
    std::ofstream(data / "Bot" / "Bot.json", std::ios::trunc) << "{\"lookAhead\": ";
    const Records records = Play("broken", "--skill 0.8 --seed 5 --until-result 1 --data-dir " + data.string());
    size_t lines = 0;
    for (size_t at = lastRun.output.find("Bot tuning"); at != std::string::npos; at = lastRun.output.find("Bot tuning", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << lastRun.output;
    const Match match = FirstMatch(records);
    ASSERT_TRUE(match.result);
    EXPECT_GE(match.goals, 1);
}

// With house adverts that always fill, every interstitial (after steps and at the result) is
// closed by the bot a second after it comes up, long before it would close itself.
TEST_F(AutoplayRunTest, TheBotClosesEachInterstitialOnceItHasBeenUpASecond) {
    fs::create_directories(folder / "config" / "korv");
    std::ofstream(folder / "config" / "korv" / "services.json")
        << R"({"adverts": {"house": {"fillRate": 1, "initializeSeconds": 0.2, "loadSeconds": 0.5, "displaySeconds": 8}}})";
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string savedValue = saved != nullptr ? saved : "";
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    const Records records = Play("adverts", "--skill 0.8 --seed 3 --until-result 1");
    if (saved != nullptr) {
        setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    const Match match = FirstMatch(records);
    ASSERT_TRUE(match.result);
    EXPECT_EQ(match.errors, 0);
    int closed = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]["kind"] != "advert" || records[i]["type"] != "interstitial" || records[i]["action"] != "show") continue;
        const auto close = Find(records, i + 1, "advert");
        if (!close || records[*close]["action"] != "close") continue;  // the run ended with it on screen
        const auto tap = Find(records, i, "input");
        ASSERT_TRUE(tap);
        EXPECT_EQ(records[*tap]["action"], "click HouseAdvertClose");
        const double upFor = records[*close]["time"].get<double>() - records[i]["time"].get<double>();
        EXPECT_GT(upFor, 0.9);
        EXPECT_LT(upFor, 2.0);
        ++closed;
    }
    EXPECT_GE(closed, 2);
}

// In a window the bot plays instead of the mouse and keys: the menu, the shop, the run and a goal.
TEST_F(AutoplayRunTest, InAWindowTheBotPlaysToo) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const fs::path profile = folder / "window";
    fs::create_directories(profile);
    {
        KorvEngine::SettingsStore store(profile / KorvEngine::Engine::kSettingsFileName);
        store.SetInt("isTutorialDone", 1);
        EXPECT_TRUE(store.Save());
    }
    const Finished run = RunKorv("--autoplay --skill 0.8 --seed 2 --screenshot " + (folder / "window.png").string() +
                                 " --window 270x480 --frames 950 --profile-dir " + profile.string() + " --trace " +
                                 TracePath("window").string());
    if (chosen == nullptr) unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(run.status, 0) << run.output;
    const Records records = TraceOf(TracePath("window"));
    const auto play = Find(records, 0, "input");
    ASSERT_TRUE(play);
    EXPECT_EQ(records[*play]["action"], "click ButtonPlay");
    const auto running = Find(records, 0, "status", "Run");
    ASSERT_TRUE(running);
    EXPECT_TRUE(Find(records, *running, "event", "PlayerWin")) << "the first attack was scored";
}

}  // namespace
