/*
 * Plays a shortened match in the real program as a child run and checks how it ends, once from the
 * trace and once from a screenshot. The fixture prepares a private data folder and a script, and
 * each test starts one run over them. The first test reads the order of trace records around the
 * result; the second replaces the script, renders offscreen and samples a few pixels.
 */
#include "support/RunKorv.h"
#include "support/ShortMatch.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"
#include "support/TutorialMatch.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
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
using KorvTest::kTutorialMatch;

namespace {

// The game's data with a match of four seconds of running, so one attack reaches the result.
class ResultRunTest : public ::testing::Test {
protected:
    ResultRunTest() {
        // The copy comes first because the next line changes the match time, which must not touch
        // the source data.
        std::filesystem::copy(KORV_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
        KorvTest::SetTimePlay(data, 4);
        std::ofstream(script) << kTutorialMatch << "when status Result click ButtonNew\n+0.5 quit\n";
    }

    Finished Headless() {
        return RunKorv("--headless --frames 3000 --data-dir " + data.string() + " --profile-dir " +
                       (folder / "profile").string() + " --script " + script.string() + " --trace " +
                       trace.string());
    }

    // Declared before the paths below: members are initialised in this order, and each path is
    // built from the folder.
    KorvTest::TempDir folder{"korv-result-run"};
    std::filesystem::path data = folder / "data";
    std::filesystem::path script = folder / "script.txt";
    std::filesystem::path trace = folder / "trace.jsonl";
};

TEST_F(ResultRunTest, AMatchEndsOnTheResultScreenWhoseNewButtonOpensTheShop) {
    const Finished run = Headless();
    ASSERT_EQ(run.status, 0) << run.output;
    const Records records = TraceOf(trace);
    const auto result = Find(records, 0, "result");
    ASSERT_TRUE(result) << run.output;
    // With no score record before the result this stays -1 and fails the check for a score above
    // 0.
    int lastScore = -1;
    for (size_t i = 0; i < *result; ++i) {
        if (records[i]["kind"] == "score") lastScore = records[i]["player"].get<int>();
    }
    EXPECT_GT(lastScore, 0);
    EXPECT_EQ(records[*result]["score"], lastScore);
    EXPECT_EQ(records[*result]["best"], lastScore);  // a first match sets the best

    const auto resultStatus = Find(records, *result, "status", "Result");
    ASSERT_TRUE(resultStatus);
    std::optional<size_t> shown;
    std::optional<size_t> closed;
    for (size_t i = *resultStatus; i < records.size(); ++i) {
        // Later records overwrite earlier ones, so the last show and the last other action on this
        // screen are kept.
        if (records[i]["kind"] != "screen" || records[i]["name"] != "Result") continue;
        (records[i]["action"] == "show" ? shown : closed) = i;
    }
    ASSERT_TRUE(shown);
    ASSERT_TRUE(closed);
    const auto shop = Find(records, *shown, "status", "BoostShop");
    ASSERT_TRUE(shop);
    // The status changes to the shop before the result screen reports its closing.
    EXPECT_LT(*shop, *closed);
    EXPECT_EQ(records[*shop]["before"], "Result");
}

// The picture of the result screen: the buttons in their colours where their rects are.
TEST_F(ResultRunTest, TheResultScreenshotShowsItsButtonsInTheirColours) {
    const auto shot = folder / "result.png";
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Copied, since the pointer from getenv may not survive the setenv below.
    const std::string savedDriver = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Overwrites the fixture's script, leaving out the click on ButtonNew that would leave the
    // result screen.
    std::ofstream(script) << kTutorialMatch;
    const Finished run = RunKorv("--screenshot " + shot.string() + " --window 810x1440 --frames 1100 --mute --data-dir " +
                                 data.string() + " --profile-dir " + (folder / "profile").string() + " --script " +
                                 script.string());
    // Restored before the first ASSERT, which would return from the test and leave the driver
    // changed for later tests.
    if (driver) {
        setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    ASSERT_EQ(run.status, 0) << run.output;
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    const auto at = [&](int x, int yFromTop) {
        // Four bytes a pixel, as stbi_load was asked for: in the 810-wide picture (380, 1060)
        // starts at byte (1060 * 810 + 380) * 4 = 3435920.
        const stbi_uc* p = pixels + (static_cast<size_t>(yFromTop) * width + x) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Beside the captions of the two big buttons, above the row of small ones.
    const auto play = at(380, 1060);
    const auto menu = at(85, 1060);
    // The panel between the score and the break-down.
    const auto panel = at(60, 300);
    // The samples are copies, so they outlive the pixels; `at` must not be called after this.
    stbi_image_free(pixels);
    EXPECT_GT(play[1], play[0] + 60) << "Play again is green";
    EXPECT_GT(play[1], play[2] + 60);
    EXPECT_GT(menu[2], menu[0] + 60) << "Menu is blue";
    EXPECT_GT(panel[2], panel[0] + 20) << "the panel is navy";
    EXPECT_LT(panel[0] + panel[1] + panel[2], 250);
}

}  // namespace
