// The social buttons in whole headless runs: the menu's achievements and leaderboard buttons
// with and without a network, and the result screen's rating question with its thanks. Every
// check reads the trace.
#include "support/RunKorv.h"
#include "support/ScopedEnvironment.h"
#include "support/ShortMatch.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using KorvTest::Find;
using KorvTest::Records;

namespace {

constexpr const char* kRate = "Please rate and review to help us make a better game for you.";

// The first match is the tutorial: swipe left, swipe right, then a high shot into the goal.
constexpr const char* kTutorialMatch =
    "at 1 key Space\n"
    "when event ButtonPause swipe left\n"
    "when event ButtonPause swipe right\n"
    "when event PlayerBeginKick drag @Player @Goal+0,40 0.3\n";

// The game's data with a match of four seconds of running, so one attack reaches the result.
class SocialRunTest : public ::testing::Test {
protected:
    SocialRunTest() {
        std::filesystem::copy(KORV_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
        KorvTest::SetTimePlay(data, 4);
    }

    // Runs the script with a services file saying how the network answers.
    Records Run(const std::string& network, const std::string& script) {
        KorvTest::ScopedServicesFile services(folder / "config", "{\"network\": \"" + network + "\"}");
        std::filesystem::remove_all(folder / "profile");
        std::ofstream(folder / "script.txt", std::ios::trunc) << script;
        const KorvTest::Finished run = KorvTest::RunKorv(
            "--headless --frames 6000 --seed 7 --data-dir " + data.string() + " --profile-dir " +
            (folder / "profile").string() + " --script " + (folder / "script.txt").string() + " --trace " +
            (folder / "trace.jsonl").string());
        EXPECT_EQ(run.status, 0) << run.output;
        const Records records = KorvTest::TraceOf(folder / "trace.jsonl");
        for (const auto& record : records) EXPECT_NE(record["kind"], "error") << record;
        return records;
    }

    // The notices shown from this record on, as "type|title|caption".
    static std::vector<std::string> Notices(const Records& records, size_t from = 0) {
        std::vector<std::string> notices;
        for (size_t i = from; i < records.size(); ++i) {
            if (records[i]["kind"] != "notice") continue;
            notices.push_back(records[i]["type"].get<std::string>() + "|" + records[i]["title"].get<std::string>() +
                              "|" + records[i]["caption"].get<std::string>());
        }
        return notices;
    }

    // The index of the input record of the script's line that did this action.
    static std::optional<size_t> Input(const Records& records, const std::string& action, size_t from = 0) {
        for (size_t i = from; i < records.size(); ++i) {
            if (records[i]["kind"] == "input" && records[i]["action"].get<std::string>().find(action) != std::string::npos) {
                return i;
            }
        }
        return std::nullopt;
    }

    KorvTest::TempDir folder{"korv-social-run"};
    std::filesystem::path data = folder / "data";
};

// Without a network the achievements button raises both its cues and says it cannot connect;
// the OK closes the notice, so the next tap reaches the menu's settings button.
TEST_F(SocialRunTest, OfflineTheMenusAchievementsButtonSaysItCannotConnect) {
    const Records records = Run("unreachable",
                                "at 0.5 click ButtonAchi\n+0.5 click ButtonOk\n+0.3 click ButtonSetting\n+0.3 quit\n");
    const std::optional<size_t> tap = Input(records, "ButtonAchi");
    ASSERT_TRUE(tap);
    const std::optional<size_t> table = Find(records, *tap, "event", "ButtonSettingScoreTable");
    const std::optional<size_t> score = Find(records, *tap, "event", "ButtonScore");
    ASSERT_TRUE(table && score);
    EXPECT_LT(*table, *score);
    EXPECT_EQ(Notices(records), std::vector<std::string>{"OKBtnOnly|Notice|Failed to connect to Google."});
    const std::optional<size_t> settings = Find(records, *tap, "status", "Setting");
    ASSERT_TRUE(settings) << "the notice closed on its OK";
    EXPECT_GT(*settings, *Input(records, "ButtonOk"));
}

// With a network the leaderboard button asks the player to sign in; Yes signs nobody in, so the
// next press asks again.
TEST_F(SocialRunTest, OnlineTheLeaderboardButtonAsksToSignInAgainAfterYes) {
    const Records records = Run("reachable",
                                "at 0.5 click ButtonScore\n+0.5 click ButtonApply\n+0.3 click ButtonScore\n"
                                "+0.3 click ButtonCancel\n+0.3 click ButtonSetting\n+0.3 quit\n");
    const std::string signIn = "Question|Notice|You have to login google first. Do you want to login google?";
    EXPECT_EQ(Notices(records), (std::vector<std::string>{signIn, signIn}));
    const std::optional<size_t> tap = Input(records, "ButtonScore");
    ASSERT_TRUE(tap);
    EXPECT_TRUE(Find(records, *tap, "event", "ButtonScore"));
    EXPECT_FALSE(Find(records, *tap, "event", "ButtonSettingScoreTable"));
    EXPECT_TRUE(Find(records, *tap, "status", "Setting")) << "No closed the second question";
}

// The rating question at the result: Yes shows the thanks, which stay over the result screen
// (a tap on its menu button does not get through) until their OK; the store page goes to no
// browser in a headless run.
TEST_F(SocialRunTest, TheResultsRatingQuestionThanksThePlayerUntilTheirOk) {
    const std::filesystem::path bin = folder / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path opened = folder / "browser-started";
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\ntouch '" << opened.string() << "'\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    KorvTest::ScopedEnvironment browser("PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin"));

    const Records records = Run("unreachable", std::string(kTutorialMatch) +
                                                   "when status Result key Up\n+4 click ButtonRate\n"
                                                   "+0.5 click ButtonApply\n+1 click ButtonMenu\n"
                                                   "+0.5 click ButtonOk\n+0.5 click ButtonMenu\n+0.3 quit\n");
    const std::optional<size_t> result = Find(records, 0, "status", "Result");
    ASSERT_TRUE(result);
    EXPECT_EQ(Notices(records, *result),
              (std::vector<std::string>{std::string("Question||") + kRate, "OKBtnOnly||Thank you."}));
    const std::optional<size_t> ok = Input(records, "ButtonOk", *result);
    ASSERT_TRUE(ok);
    const std::optional<size_t> menu = Find(records, *result, "status", "Menu");
    ASSERT_TRUE(menu);
    EXPECT_GT(*menu, *ok) << "the thanks stayed until their OK";
    const std::optional<size_t> rateTap = Input(records, "ButtonRate", *result);
    ASSERT_TRUE(rateTap);
    const std::optional<size_t> apply = Input(records, "ButtonApply", *rateTap);
    ASSERT_TRUE(apply);
    for (size_t i = *rateTap; i < *apply; ++i) EXPECT_NE(records[i]["kind"], "event") << "the rate button raises no cue";
    EXPECT_FALSE(std::filesystem::exists(opened)) << "a headless run starts no browser";
}

}  // namespace
