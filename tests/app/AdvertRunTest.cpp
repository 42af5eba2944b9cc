#include "platform/Engine.h"
#include "platform/device/SettingsStore.h"
#include "support/MissionData.h"
#include "support/RunKorv.h"
#include "support/ShortMatch.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using KorvTest::Find;
using KorvTest::Finished;
using KorvTest::Records;
using KorvTest::RunKorv;
using KorvTest::TraceOf;

namespace {

// Seconds after the first count-down of a run before an interstitial may come at a step's end.
constexpr double kFirstAdvertDelay = 30.0;

// Into a match with the menu's and the shop's Play buttons, then a high shot into the goal at
// every kick line (more shots than a match has steps; the ones left wait for ever).
std::string MatchScript() {
    std::string script = "at 0.5 click ButtonPlay\n+0.3 click ButtonPlay\n";
    for (int step = 0; step < 20; ++step) script += "when event PlayerBeginKick drag @Player @Goal+0,40 0.3\n";
    return script;
}

// A run of the game on a fresh profile (the tutorial done) with a match of 40 s of running on
// missions whose middle lane is clear, and house adverts of a given fill that load in half a
// second and stay on screen for two.
class AdvertRunTest : public ::testing::Test {
protected:
    AdvertRunTest() {
        data = KorvTest::CopyOfTheDataWithMissions(folder.path(), std::string(KorvTest::kShippedTutorial) +
                                                                      std::string(KorvTest::kClearMiddleMissions));
        KorvTest::SetTimePlay(data, 40);
        std::ofstream(folder / "script.txt") << MatchScript();
    }

    // Runs the game on a fresh profile with house adverts of this fill rate; its trace records.
    Records Run(float fillRate, const std::string& traceName = "trace.jsonl", const std::string& script = "script.txt") {
        FreshProfile();
        WriteServices(fillRate);
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        const std::string savedValue = saved ? saved : "";
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        const Finished run = RunKorv("--headless --frames 7200 --seed 7 --data-dir " + data.string() +
                                     " --profile-dir " + (folder / "profile").string() + " --script " +
                                     (folder / script).string() + " --trace " + (folder / traceName).string());
        if (saved) {
            setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        EXPECT_EQ(run.status, 0) << run.output;
        return TraceOf(folder / traceName);
    }

    // A profile whose tutorial is done, so the first match is an ordinary one.
    void FreshProfile() {
        std::filesystem::remove_all(folder / "profile");
        std::filesystem::create_directories(folder / "profile");
        KorvEngine::SettingsStore profile(folder / "profile" / KorvEngine::Engine::kSettingsFileName);
        profile.SetInt("isTutorialDone", 1);
        EXPECT_TRUE(profile.Save());
    }

    void WriteServices(float fillRate) {
        std::filesystem::create_directories(folder / "config" / "korv");
        std::ofstream(folder / "config" / "korv" / "services.json")
            << R"({"adverts": {"house": {"fillRate": )" << fillRate
            << R"(, "initializeSeconds": 0.2, "loadSeconds": 0.5, "displaySeconds": 2}}})";
    }

    KorvTest::TempDir folder{"korv-advert-run"};
    std::filesystem::path data;
};

// The "advert" records of one type, by index into the records.
std::vector<size_t> AdvertsOf(const Records& records, const std::string& type) {
    std::vector<size_t> found;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]["kind"] == "advert" && records[i]["type"] == type) found.push_back(i);
    }
    return found;
}

// The value of the last status record before this index ("" when none).
std::string StatusBefore(const Records& records, size_t index) {
    for (size_t i = index; i-- > 0;) {
        if (records[i]["kind"] == "status") return records[i]["value"];
    }
    return "";
}

// The run's first count-down and its result screen.
struct Match {
    size_t startup;
    size_t result;
};

std::optional<Match> MatchIn(const Records& records) {
    const auto startup = Find(records, 0, "status", "Startup");
    if (!startup) return std::nullopt;
    const auto result = Find(records, *startup, "status", "Result");
    if (!result) return std::nullopt;
    return Match{*startup, *result};
}

// With adverts always there: the banner shows at the bottom from the start and stays; no
// interstitial comes in the first 30 s, then they come at steps' ends (the match in ShowAds, or
// in Finish when the clock ran out during the goal's celebration), each goal's advert at least
// 30 s after the one before (every step of this match is a goal), and one at the result; each
// is shown and closed after its two seconds.
TEST_F(AdvertRunTest, WithFillTheBannerStaysAndInterstitialsComeAtTheirPoints) {
    const Records records = Run(1.0f);
    const std::optional<Match> match = MatchIn(records);
    ASSERT_TRUE(match) << "the match never reached its result";
    const double firstStartup = records[match->startup]["time"];

    const std::vector<size_t> banner = AdvertsOf(records, "banner");
    ASSERT_EQ(banner.size(), 1u) << "the banner shows once and never goes";
    EXPECT_EQ(records[banner[0]]["action"], "show");
    EXPECT_EQ(records[banner[0]]["position"], "bottom");
    EXPECT_LT(banner[0], match->startup) << "the banner is there before the match";

    const std::vector<size_t> interstitials = AdvertsOf(records, "interstitial");
    std::vector<size_t> stepShows;
    std::vector<size_t> resultShows;
    std::optional<double> lastStepClose;
    for (size_t i = 0; i < interstitials.size(); ++i) {
        const nlohmann::json& show = records[interstitials[i]];
        SCOPED_TRACE(show.dump());
        if (show["action"] != "show") continue;
        ASSERT_LT(i + 1, interstitials.size()) << "a shown interstitial never closed";
        const nlohmann::json& close = records[interstitials[i + 1]];
        EXPECT_EQ(close["action"], "close");
        EXPECT_EQ(close["shown"], true);
        EXPECT_NEAR(close["time"].get<double>() - show["time"].get<double>(), 2.0, 0.1);
        EXPECT_GE(show["time"].get<double>(), firstStartup + kFirstAdvertDelay);
        if (interstitials[i] > match->result) {
            resultShows.push_back(interstitials[i]);
            continue;
        }
        stepShows.push_back(interstitials[i]);
        if (lastStepClose) {
            EXPECT_GE(show["time"].get<double>(), *lastStepClose + kFirstAdvertDelay);
        }
        lastStepClose = close["time"].get<double>();
    }
    ASSERT_FALSE(stepShows.empty()) << "no interstitial at a step's end";
    for (const size_t show : stepShows) {
        const std::string before = StatusBefore(records, show);
        EXPECT_TRUE(before == "ShowAds" || before == "Finish") << before;
        const auto after = Find(records, show, "status");
        ASSERT_TRUE(after);
        EXPECT_EQ(records[*after]["value"], before == "ShowAds" ? "FinishStep" : "TimeOut")
            << "the step ends once its advert has closed";
    }
    EXPECT_EQ(StatusBefore(records, stepShows[0]), "ShowAds");
    EXPECT_EQ(resultShows.size(), 1u) << "one interstitial at the result";
    EXPECT_FALSE(Find(records, 0, "error")) << "the run had errors";
}

// Without fill the banner never shows; every interstitial asked for, at a step's end and at the
// result, is refused at once, and the match still reaches its result.
TEST_F(AdvertRunTest, WithoutFillNothingShowsAndTheMatchStillEnds) {
    const Records records = Run(0.0f);
    const std::optional<Match> match = MatchIn(records);
    ASSERT_TRUE(match) << "the match never reached its result";
    EXPECT_TRUE(AdvertsOf(records, "banner").empty());

    int refusedAtSteps = 0;
    int refusedAtResult = 0;
    for (const size_t i : AdvertsOf(records, "interstitial")) {
        SCOPED_TRACE(records[i].dump());
        EXPECT_EQ(records[i]["action"], "refuse");
        EXPECT_EQ(records[i]["shown"], false);
        if (i > match->result) {
            ++refusedAtResult;
        } else {
            const std::string before = StatusBefore(records, i);
            EXPECT_TRUE(before == "ShowAds" || before == "Finish") << before;
            ++refusedAtSteps;
        }
    }
    EXPECT_GE(refusedAtSteps, 1) << "no step end came after the first 30 s";
    EXPECT_EQ(refusedAtResult, 1);
    EXPECT_TRUE(Find(records, match->startup, "result")) << "the result was not computed";
}

// The same seed and script give the same trace, adverts included, byte for byte.
TEST_F(AdvertRunTest, TheSameRunGivesTheSameTrace) {
    Run(1.0f, "first.jsonl");
    Run(1.0f, "second.jsonl");
    const auto text = [this](const char* name) {
        std::stringstream content;
        content << std::ifstream(folder / name).rdbuf();
        return content.str();
    };
    const std::string first = text("first.jsonl");
    ASSERT_NE(first.find("\"kind\":\"advert\""), std::string::npos);
    EXPECT_EQ(first, text("second.jsonl"));
}

// The shop's rewarded advert for a boost: one watched to its end rewards, one closed with its
// close button does not; without fill both requests are refused. Either way the shop stays
// usable: its Play button starts the match.
TEST_F(AdvertRunTest, TheShopsRewardedAdvertRewardsAWatchButNotAClose) {
    struct Case {
        float fillRate;
        const char* whileOnScreen;  // the script line half a second into the second request
        std::vector<std::string> rewarded;  // action and answer of each rewarded record
    };
    const Case cases[] = {
        {1.0f, "+0.5 click HouseAdvertClose\n", {"show", "close true", "show", "close false"}},
        {0.0f, "+0.5 tap 5 5\n", {"refuse false", "refuse false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fillRate);
        std::ofstream(folder / "shop.txt") << "at 0.5 click ButtonPlay\n"
                                              "+1 click Shield/ButtonBuy\n"
                                              "+3 click Shield/ButtonBuy\n"
                                           << c.whileOnScreen << "+2 click ButtonPlay\n+1 quit\n";
        const Records records = Run(c.fillRate, "shop.jsonl", "shop.txt");
        std::vector<std::string> rewarded;
        for (const size_t i : AdvertsOf(records, "rewarded")) {
            std::string line = records[i]["action"];
            if (records[i].contains("rewarded")) line += records[i]["rewarded"].get<bool>() ? " true" : " false";
            rewarded.push_back(line);
        }
        EXPECT_EQ(rewarded, c.rewarded);
        EXPECT_TRUE(Find(records, 0, "status", "StartGame")) << "the shop's Play button did nothing";
        EXPECT_FALSE(Find(records, 0, "error")) << "the run had errors";
    }
}

}  // namespace
