#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "scene/SceneValues.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using KorvEngine::LogCapture;
using KorvEngine::LogLevel;
using KorvProject::GameManager;
using KorvProject::SceneValues;

// The defaults of a game manager that no scene file touched.
void ExpectDefaults(const GameManager& manager) {
    const GameManager fresh;
    EXPECT_EQ(manager.timePlay, fresh.timePlay);
    EXPECT_EQ(manager.timeStartup, fresh.timeStartup);
    EXPECT_EQ(manager.levelMissionType, fresh.levelMissionType);
    EXPECT_EQ(manager.defaultItemCount, fresh.defaultItemCount);
    EXPECT_EQ(manager.isLoadData, fresh.isLoadData);
    EXPECT_EQ(manager.SpeedRunModify, 1.0f);
}

TEST(SceneValuesTest, EveryGameManagerValueIsPutOnTheComponentAndCommentsAreSkipped) {
    LogCapture log;
    const SceneValues values = SceneValues::Parse(R"({
      "_about": "comment",
      "GameManager": {"timePlay": 60, "_timePlay": "comment", "timeStartup": 2.5, "timeFinish": 1,
                      "timeTimeOut": 4, "levelMissionType": [1, 3], "timeDoubleScore": 8,
                      "SpeedRunModify": 1.5, "SpeedSlideModify": 0.5, "RangerSlideModify": 2,
                      "RangeAttackModify": 0.75, "defaultItemCount": 5, "isLoadData": false,
                      "spritesFlag": ["FlagBR", "FlagAR"]}
    })", "test");
    GameManager manager;
    values.ApplyTo(manager);

    EXPECT_TRUE(values.loaded());
    EXPECT_EQ(manager.timePlay, 60.0f);
    EXPECT_EQ(manager.timeStartup, 2.5f);
    EXPECT_EQ(manager.timeFinish, 1.0f);
    EXPECT_EQ(manager.timeTimeOut, 4.0f);
    EXPECT_EQ(manager.levelMissionType, (std::vector<int>{1, 3}));
    EXPECT_EQ(manager.timeDoubleScore, 8.0f);
    EXPECT_EQ(manager.SpeedRunModify, 1.5f);
    EXPECT_EQ(manager.SpeedSlideModify, 0.5f);
    EXPECT_EQ(manager.RangerSlideModify, 2.0f);
    EXPECT_EQ(manager.RangeAttackModify, 0.75f);
    EXPECT_EQ(manager.defaultItemCount, 5);
    EXPECT_FALSE(manager.isLoadData);
    EXPECT_EQ(manager.spritesFlag, (std::vector<std::string>{"FlagBR", "FlagAR"}));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

// A broken file keeps every default and says so in one error line.
TEST(SceneValuesTest, AMalformedFileKeepsEveryDefaultWithOneErrorLine) {
    const std::vector<std::string> texts = {"{ \"GameManager\": { \"timePlay\": 60, ", "[1, 2]", "", "42"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        LogCapture log;
        const SceneValues values = SceneValues::Parse(text, "Scene/Game.json");
        GameManager manager;
        values.ApplyTo(manager);
        EXPECT_FALSE(values.loaded());
        ExpectDefaults(manager);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "Scene/Game.json"), 1);
    }
}

TEST(SceneValuesTest, AMissingFileKeepsEveryDefaultWithOneErrorLine) {
    KorvTest::TempDir data("korv-scene-values");
    const std::filesystem::path previous = KorvEngine::Resources::DataDir();
    KorvEngine::Resources::SetDataDir(data.path());
    LogCapture log;
    const SceneValues values = SceneValues::Load();
    KorvEngine::Resources::SetDataDir(previous);

    GameManager manager;
    values.ApplyTo(manager);
    EXPECT_FALSE(values.loaded());
    ExpectDefaults(manager);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "no such file"), 1);
}

// A file that is there but cannot be read (a folder of that name, a failing read) is one error
// line and every default, not a crash.
TEST(SceneValuesTest, AnUnreadableFileKeepsEveryDefaultWithOneErrorLine) {
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "folder" : "failing read");
        KorvTest::TempDir data("korv-scene-values");
        std::filesystem::create_directories(data / "Scene");
        if (folder) {
            std::filesystem::create_directories(data / "Scene" / "Game.json");
        } else {
            std::filesystem::create_symlink("/proc/self/mem", data / "Scene" / "Game.json");
        }
        const std::filesystem::path previous = KorvEngine::Resources::DataDir();
        KorvEngine::Resources::SetDataDir(data.path());
        LogCapture log;
        const SceneValues values = SceneValues::Load();
        KorvEngine::Resources::SetDataDir(previous);

        GameManager manager;
        values.ApplyTo(manager);
        EXPECT_FALSE(values.loaded());
        ExpectDefaults(manager);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, folder ? "it is a folder" : "Input/output error"), 1);
    }
}

TEST(SceneValuesTest, KeysAreQuotedShortAndEscaped) {
    LogCapture log;
    const std::string key = "time\\u001b[2J" + std::string(200, 'k');
    const SceneValues values =
        SceneValues::Parse("{\"GameManager\": {\"" + key + "\": 1}, \"Odd\\u0007\": 3}", "test");
    GameManager manager;
    values.ApplyTo(manager);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'time\\x1B[2J" + std::string(69, 'k') + "\xE2\x80\xA6'"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Odd\\x07"), 1);
}

// A value of the wrong kind or out of range keeps its own default, one error line naming it;
// the other values of the file still apply.
TEST(SceneValuesTest, ABadValueKeepsItsDefaultAndTheOthersApply) {
    struct Case {
        std::string json;  // the bad key and value
        std::string key;
    };
    const std::vector<Case> cases = {
        {R"("timePlay": "long")", "timePlay"},
        {R"("timePlay": 0)", "timePlay"},
        {R"("timeStartup": -1)", "timeStartup"},
        {R"("levelMissionType": [3, 1])", "levelMissionType"},
        {R"("levelMissionType": [1, 2.5])", "levelMissionType"},
        {R"("defaultItemCount": -2)", "defaultItemCount"},
        {R"("defaultItemCount": 1e12)", "defaultItemCount"},
        {R"("isLoadData": 0)", "isLoadData"},
        {R"("SpeedRunModify": 0)", "SpeedRunModify"},
        {R"("spritesFlag": ["FlagBR", ""])", "spritesFlag"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.json);
        LogCapture log;
        const SceneValues values =
            SceneValues::Parse("{\"GameManager\": {\"timeFinish\": 7, " + bad.json + "}}", "test");
        GameManager manager;
        values.ApplyTo(manager);
        ExpectDefaults(manager);
        EXPECT_EQ(manager.timeFinish, 7.0f);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "GameManager." + bad.key), 1);
    }
}

TEST(SceneValuesTest, AnUnknownKeyIsReportedAsProbablyMisspelt) {
    LogCapture log;
    const SceneValues values = SceneValues::Parse(R"({"GameManager": {"timePley": 60}})", "test");
    GameManager manager;
    values.ApplyTo(manager);
    ExpectDefaults(manager);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'timePley'"), 1);
}

// The shipped file is read without a complaint.
TEST(SceneValuesTest, TheShippedSceneFileIsClean) {
    const std::filesystem::path previous = KorvEngine::Resources::DataDir();
    KorvEngine::Resources::SetDataDir(KORV_SOURCE_DATA_DIR);
    LogCapture log;
    const SceneValues values = SceneValues::Load();
    KorvEngine::Resources::SetDataDir(previous);
    GameManager manager;
    values.ApplyTo(manager);
    EXPECT_TRUE(values.loaded());
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    EXPECT_GT(manager.timePlay, manager.timeStartup);
}

}  // namespace
