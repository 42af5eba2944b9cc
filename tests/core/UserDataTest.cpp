/*
 * Checks how a UserData profile is written to JSON and read back, including missing, mistyped and
 * non-object input. Reading also sets ResultViewController::bestScoreOld, a static that outlives
 * each test, so the tests that check it first give it a known value. Captured log lines show how
 * many errors a bad node causes.
 */
#include "core/UserData.h"

#include "core/IData.h"
#include "platform/core/Log.h"
#include "screens/ResultViewController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace KorvProject;
using KorvEngine::LogCapture;
using KorvEngine::LogLevel;

namespace {

// Also fills achievementData, which is not among the saved values, so the tests can show that it
// stays out of the JSON.
UserData PlayedProfile() {
    UserData data;
    data.countryCode = "GB";
    data.countryState = "Wales";
    data.isEnableMusic = false;
    data.isEnableSound = true;
    data.isTutorialDone = true;
    data.bestScore = 1000;
    data.indexNotEnough = 2;
    data.achievementData[LevelCup::GoldCup] = 1;
    return data;
}

TEST(UserDataTest, JsonHoldsExactlyTheSevenSavedValuesWithTheirKinds) {
    const nlohmann::json node = PlayedProfile().ToJsonClass();

    ASSERT_TRUE(node.is_object());
    std::set<std::string> keys;
    for (const auto& [key, value] : node.items()) keys.insert(key);
    // Comparing whole sets catches an extra key as well as a missing one.
    EXPECT_EQ(keys, (std::set<std::string>{"countryCode", "countryState", "isEnableMusic", "isEnableSound",
                                           "isTutorialDone", "bestScore", "indexNotEnough"}));
    EXPECT_TRUE(node["countryCode"].is_string());
    EXPECT_TRUE(node["countryState"].is_string());
    EXPECT_TRUE(node["isEnableMusic"].is_boolean());
    EXPECT_TRUE(node["isEnableSound"].is_boolean());
    EXPECT_TRUE(node["isTutorialDone"].is_boolean());
    EXPECT_TRUE(node["bestScore"].is_number_integer());
    EXPECT_TRUE(node["indexNotEnough"].is_number_integer());
    EXPECT_EQ(node["countryState"], "Wales");
    EXPECT_EQ(node["bestScore"], 1000);
}

TEST(UserDataTest, ReadingItsOwnJsonGivesTheSameProfileAndTheResultsPreviousBest) {
    const UserData saved = PlayedProfile();
    const nlohmann::json node = saved.ToJsonClass();
    // A value that no profile here holds, so the 1000 below can only have come from ToThis.
    ResultViewController::bestScoreOld = -5;
    LogCapture log;

    UserData read;
    read.ToThis(node);

    EXPECT_EQ(ResultViewController::bestScoreOld, 1000);
    EXPECT_EQ(read.countryCode, "GB");
    EXPECT_EQ(read.countryState, "Wales");
    EXPECT_FALSE(read.isEnableMusic);
    EXPECT_TRUE(read.isEnableSound);
    EXPECT_TRUE(read.isTutorialDone);
    EXPECT_EQ(read.bestScore, 1000);
    EXPECT_EQ(read.indexNotEnough, 2);
    EXPECT_TRUE(read.achievementData.empty());
    // Requires exactly one line before indexing it; a clean read logs the node and no errors.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "userNode " + node.dump());
}

TEST(UserDataTest, AMissingOrWronglyTypedValueKeepsTheFieldWithOneErrorEach) {
    nlohmann::json node = PlayedProfile().ToJsonClass();
    node.erase("countryCode");
    node["isEnableSound"] = 1;            // a number, not true/false
    node["bestScore"] = "12";             // a text, not a number
    // This is 2 to the power 32, a valid JSON integer, so a check of its kind alone would accept
    // it. Cut to 32 bits it would become 0, whereas the field must keep its -1.
    node["indexNotEnough"] = 4294967296;  // too large for the profile
    LogCapture log;

    UserData read;
    // Differs from the saved 1000 and is set before reading, so a kept value can be told from a
    // read one.
    read.bestScore = 40;
    ResultViewController::bestScoreOld = -5;
    read.ToThis(node);

    EXPECT_EQ(read.countryCode, "");
    EXPECT_TRUE(read.isEnableSound);
    EXPECT_EQ(read.bestScore, 40);
    EXPECT_EQ(ResultViewController::bestScoreOld, 40) << "the best score the profile keeps";
    EXPECT_EQ(read.indexNotEnough, -1);
    EXPECT_EQ(read.countryState, "Wales");  // the good values are still read
    EXPECT_TRUE(read.isTutorialDone);
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

// The whole node is refused with a single error, not one for each value, and bestScoreOld is left
// alone too, unlike when only bestScore is bad.
TEST(UserDataTest, ANodeThatIsNoObjectChangesNothing) {
    LogCapture log;
    UserData read;
    ResultViewController::bestScoreOld = 77;
    read.ToThis(nlohmann::json::array({1, 2}));
    EXPECT_EQ(read.ToJsonClass(), UserData{}.ToJsonClass());
    EXPECT_EQ(ResultViewController::bestScoreOld, 77);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The profile is handled through the saved-data interface as any saved record would be.
TEST(UserDataTest, ItIsSavedDataThroughTheDataInterface) {
    const UserData saved = PlayedProfile();
    UserData read;
    IData& data = read;
    // Both the write and the read go through IData references, so the calls must reach UserData's
    // own versions for the profiles to match.
    data.ToThis(static_cast<const IData&>(saved).ToJsonClass());
    EXPECT_EQ(read.ToJsonClass(), saved.ToJsonClass());
}

}  // namespace
