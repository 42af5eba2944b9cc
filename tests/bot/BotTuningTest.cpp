/*
 * Checks that BotTuning::Load reads a JSON file over the defaults, falls back to the defaults as a
 * whole when the file is unusable, and reports the reason through a string. The fixture writes a
 * text to a temporary file and loads it back, so a test needs just the JSON and its expectations.
 * The last test holds the shipped file against the keys the loader knows.
 */
#include "bot/BotTuning.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using KorvProject::BotTuning;

namespace {

class BotTuningTest : public ::testing::Test {
protected:
    BotTuning LoadText(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens the file. Opening it also drops the text of an earlier call, which lets a
        // test load several texts in turn.
        std::ofstream(file) << text;
        return BotTuning::Load(file, problem);
    }

    KorvTest::TempDir folder{"korv-bot-tuning"};
    // Built from folder, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    std::filesystem::path file = folder / "Bot.json";
    std::string problem;
};

TEST_F(BotTuningTest, AFileSetsTheValuesItNamesAndLeavesTheOthersAtTheirDefaults) {
    const BotTuning tuning = LoadText(R"({"lookAhead": 0.9, "_lookAhead": "a comment", "resultWait": 3})");
    EXPECT_TRUE(problem.empty()) << problem;
    EXPECT_FLOAT_EQ(tuning.lookAhead, 0.9f);
    EXPECT_FLOAT_EQ(tuning.resultWait, 3.0f);
    EXPECT_FLOAT_EQ(tuning.menuWait, BotTuning{}.menuWait);
}

// A file that cannot be used gives all the defaults and says why; a bad value spoils the whole
// file, so no half-read tuning is played with.
TEST_F(BotTuningTest, ABrokenFileGivesTheDefaultsAndSaysWhy) {
    struct Case {
        const char* text;
        const char* why;
    };
    // In the last case menuWait 9 is a good value, yet it must not survive the bad lookAhead
    // beside it.
    for (const Case& bad : {Case{"{\"lookAhead\": ", "not valid JSON"}, Case{"[1, 2]", "not one JSON object"},
                            Case{R"({"menuWait": 9, "lookAhead": "far"})", "lookAhead is not a number"}}) {
        SCOPED_TRACE(bad.text);
        const BotTuning tuning = LoadText(bad.text);
        EXPECT_NE(problem.find(bad.why), std::string::npos) << problem;
        EXPECT_FLOAT_EQ(tuning.lookAhead, BotTuning{}.lookAhead);
        EXPECT_FLOAT_EQ(tuning.menuWait, BotTuning{}.menuWait);
    }
}

TEST_F(BotTuningTest, AMissingFileGivesTheDefaultsAndSaysWhy) {
    const BotTuning tuning = BotTuning::Load(folder / "none.json", problem);
    EXPECT_FALSE(problem.empty());
    EXPECT_FLOAT_EQ(tuning.reactChanceAtOne, BotTuning{}.reactChanceAtOne);
}

// The shipped file reads cleanly, sets only values the bot knows, and tells what each one tunes.
TEST_F(BotTuningTest, TheShippedFileReadsCleanlyAndCommentsEveryValue) {
    const std::filesystem::path shipped = std::filesystem::path(KORV_SOURCE_DATA_DIR) / "Bot" / "Bot.json";
    BotTuning::Load(shipped, problem);
    EXPECT_TRUE(problem.empty()) << problem;
    std::stringstream text;
    text << std::ifstream(shipped).rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str());
    const std::vector<std::string_view> keys = BotTuning::Keys();
    for (const auto& [key, value] : root.items()) {
        // A key such as _lookAhead is the comment of lookAhead, not a value.
        if (key.starts_with('_')) continue;
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key << " is not a value of the bot";
        EXPECT_TRUE(root.contains("_" + key)) << key << " has no comment";
    }
}

}  // namespace
