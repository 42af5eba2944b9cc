/*
 * Runs ConfigCheck on the shipped data, on a small set that keeps the rules, and on changed copies
 * of that set, and compares the reported problems and file summaries. A test writes files into a
 * temporary folder, runs the check on it and reads the report. Writing replaces files but does not
 * clear the folder, so loops must put back what an earlier pass changed. The check loads into the
 * ConfigManager singleton and moves the Resources data folder, and the fixture undoes both after a
 * test.
 */
#include "check/ConfigCheck.h"

#include "config/ConfigManager.h"
#include "core/SoundIds.h"
#include "platform/audio/WavBytes.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "support/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace KorvProject;

namespace {

std::string SoundsText() {
    std::string text = "id\ttype\tpath\tdes\tnum\n";
    for (const SoundIds::Use& sound : SoundIds::kPlayed) {
        // The path has no ending; the clip itself is written as the same name with .wav.
        text += std::to_string(sound.id) + "\tsound\tSounds/Clip" + std::to_string(sound.id) + "\tclip\t1\n";
    }
    return text;
}

// A short mono clip the game can play.
std::string ClipBytes() { return KorvTest::WavBytes(1, 16, 22050).Format().Data16({0, 1000, -1000, 0}).Bytes(); }

// The text of a file of the shipped data.
std::string ShippedText(const std::string& file) {
    // Binary mode keeps the line ends as they are stored, so texts with line breaks can be
    // searched for and lines counted. A file that does not open gives an empty string.
    std::ifstream in(std::filesystem::path(KORV_SOURCE_DATA_DIR) / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A small data set that keeps every rule; each broken variant changes one thing in it.
std::map<std::string, std::string> SmallData() {
    return {
        {"Animation/Clips.txt", ShippedText("Animation/Clips.txt")},
        {"Animation/Rig.txt", ShippedText("Animation/Rig.txt")},
        {"Animation/Motion.txt", ShippedText("Animation/Motion.txt")},
        {"Config/ConfigMission.txt",
         "iD\tmission\tmType\ttype\tpoolIndex\tspeed\tpX\tpY\tpZ\trangeAttack\trangeSlide\tspeedSlide\talphaZSlide\n"
         "// tutorial, then one mission of each band\n"
         "1\t0\t-1\t0\t0\t2\t0\t0\t35\t8\t3\t5\t0\n"           // line 3
         "2\t1\t0\t0\t0\t3\t2.25\t0\t40\t10\t4\t6\t0\n"        // line 4
         "3\t2\t1\t0\t1\t0\t-2.25\t0\t50\t0\t0\t0\t0\n"        // line 5: a referee
         "4\t3\t2\t1\t0\t0\t4.5\t0\t60\t0\t0\t0\t0\n"},        // line 6: a water patch
        {"Config/ConfigLevelCup.txt",
         "iD\tscore\ticon\tnameCup\n"
         "// levels\n"
         "0\t0\tTrophyNone\tNo cup\n"
         "1\t100\tTrophySteel\tSteel\n"
         "2\t300\tTrophyBronze\tBronze\n"
         "3\t600\tTrophySilver\tSilver\n"   // line 6
         "4\t1000\tTrophyGold\tGold\n"},
        {"Config/ConfigEff.txt", SoundsText()},
        {"Config/ConfigScoreDefine.txt",
         "id\tscore\tdes\n1\t10\tGood\n2\t25\tPerfect\n3\t50\tGoalGood\n4\t100\tGoalPerfect\n"},
        {"Config/ConfigTeam.txt",
         "name\tshortname\tctCode\tstate\tflagName\ttype\n"
         "Brazil\tBRA\tBR\t\tFlagBR\t0\n"
         "France\tFRA\tFR\t\tFlagFR\t0\n"
         "England\tENG\tGB\tEngland\tFlagENG\t1\n"
         "Scotland\tSCO\tGB\tScotland\tFlagSCO\t1\n"
         "Wales\tWAL\tGB\tWales\tFlagWAL\t1\n"
         "Northern Ireland\tNIR\tGB\tNorthern Ireland\tFlagNIR\t1\n"
         "Great Britain\tGBR\tGB\t\tFlagGB\t2\n"},
        {"Scene/Game.json",
         R"({"GameManager": {"spritesFlag": ["FlagBR", "FlagFR", "FlagENG", "FlagSCO", "FlagWAL", "FlagNIR", "FlagGB"]}})"},
        {"Config/ConfigBoost.txt",
         "idtype\tname\tdes\ticon\tstruse\tstrused\tstrbuy\tprice\tamountsell\n"
         "0\tHard Mode\tNo help\t\t\t\t\t0.99\t1\n"
         "1\tExtra Score\tDouble near misses\t\t\t\t\t0.99\t3\n"
         "2\tFire Ball\tDouble goals\t\t\t\t\t1.99\t3\n"
         "3\tShield\tThree saves\t\t\t\t\t1.99\t3\n"},
    };
}

// One change to the small data set and the one broken rule it must give.
struct BrokenVariant {
    // Also becomes the name of the test, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    const char* file;     // the file changed
    // Must be found in the small data's text, tabs and line ends included; the first place it
    // stands is the one replaced.
    const char* find;     // the text replaced; empty: the whole file
    const char* replace;  // its replacement; null: the file is removed
    const char* rule;
    // Counted in the file after the change, as the check will read it.
    int32_t line;                    // 0: the file as a whole
    const char* reported = nullptr;  // the file the problem names, when not the one changed
};

// Lets GoogleTest print the label of a failing variant in place of its raw bytes.
std::ostream& operator<<(std::ostream& out, const BrokenVariant& variant) { return out << variant.label; }

const BrokenVariant kBrokenVariants[] = {
    {"NoMissionZero", "Config/ConfigMission.txt", "1\t0\t-1\t0\t0\t2\t0\t0\t35\t8\t3\t5\t0\n", "", "tutorial mission", 0},
    {"TutorialNotMarked", "Config/ConfigMission.txt", "1\t0\t-1\t", "1\t0\t0\t", "tutorial mission", 3},
    {"HardBandEmpty", "Config/ConfigMission.txt", "4\t3\t2\t", "4\t3\t1\t", "missions in every band", 0},
    {"TwoDifficultiesInOneMission", "Config/ConfigMission.txt", "4\t3\t2\t1\t0\t0\t4.5\t0\t60\t0\t0\t0\t0\n",
     "4\t3\t2\t1\t0\t0\t4.5\t0\t60\t0\t0\t0\t0\n5\t3\t1\t1\t0\t0\t-4.5\t0\t60\t0\t0\t0\t0\n",
     "one difficulty per mission", 7},
    {"RowKeyTwice", "Config/ConfigMission.txt", "4\t3\t2\t", "3\t3\t2\t", "row key", 6},
    {"CharacterPoolIndexOutOfRange", "Config/ConfigMission.txt", "3\t2\t1\t0\t1\t", "3\t2\t1\t0\t2\t", "pool index", 5},
    {"WaterPoolIndexOutOfRange", "Config/ConfigMission.txt", "4\t3\t2\t1\t0\t", "4\t3\t2\t1\t1\t", "pool index", 6},
    {"LaneOffThePitch", "Config/ConfigMission.txt", "\t2.25\t0\t40\t", "\t9\t0\t40\t", "lane on the pitch", 4},
    {"BetweenTwoLanes", "Config/ConfigMission.txt", "\t2.25\t0\t40\t", "\t1.5\t0\t40\t", "lane on the pitch", 4},
    {"InTheAir", "Config/ConfigMission.txt", "\t2.25\t0\t40\t", "\t2.25\t1\t40\t", "lane on the pitch", 4},
    {"PastTheKickLine", "Config/ConfigMission.txt", "\t2.25\t0\t40\t", "\t2.25\t0\t130\t", "before the kick line", 4},
    {"DefenderSlidesBeforeItRuns", "Config/ConfigMission.txt", "\t40\t10\t4\t6\t", "\t40\t3\t4\t6\t",
     "defender tuning", 4},
    {"AllSevenLanesBlocked", "Config/ConfigMission.txt", "4\t3\t2\t1\t0\t0\t4.5\t0\t60\t0\t0\t0\t0\n",
     "4\t3\t2\t1\t0\t0\t4.5\t0\t60\t0\t0\t0\t0\n"
     "5\t3\t2\t0\t0\t6\t-6.75\t0\t60\t16\t6\t10\t1\n6\t3\t2\t0\t0\t6\t-4.5\t0\t60\t16\t6\t10\t1\n"
     "7\t3\t2\t0\t0\t6\t-2.25\t0\t60\t16\t6\t10\t1\n8\t3\t2\t0\t0\t6\t0\t0\t61\t16\t6\t10\t1\n"
     "9\t3\t2\t0\t0\t6\t2.25\t0\t59\t16\t6\t10\t1\n10\t3\t2\t0\t0\t6\t6.75\t0\t60\t16\t6\t10\t1\n",
     "way through", 9},
    // The only gap moves from lane 0 to lane 3 within 3 units: no room to change lanes.
    {"NoRoomToChangeLanes", "Config/ConfigMission.txt", "2\t1\t0\t0\t0\t3\t2.25\t0\t40\t10\t4\t6\t0\n",
     "2\t1\t0\t0\t0\t3\t2.25\t0\t30\t10\t4\t6\t0\n"
     "11\t1\t0\t0\t0\t3\t-6.75\t0\t30\t10\t4\t6\t0\n12\t1\t0\t0\t0\t3\t-4.5\t0\t30\t10\t4\t6\t0\n"
     "13\t1\t0\t0\t0\t3\t-2.25\t0\t30\t10\t4\t6\t0\n14\t1\t0\t1\t0\t0\t4.5\t0\t30\t0\t0\t0\t0\n"
     "15\t1\t0\t1\t0\t0\t6.75\t0\t30\t0\t0\t0\t0\n"
     "16\t1\t0\t0\t0\t3\t-6.75\t0\t33\t10\t4\t6\t0\n17\t1\t0\t0\t0\t3\t-4.5\t0\t33\t10\t4\t6\t0\n"
     "18\t1\t0\t0\t0\t3\t-2.25\t0\t33\t10\t4\t6\t0\n19\t1\t0\t0\t0\t3\t0\t0\t33\t10\t4\t6\t0\n"
     "20\t1\t0\t0\t0\t3\t2.25\t0\t33\t10\t4\t6\t0\n21\t1\t0\t0\t0\t3\t4.5\t0\t33\t10\t4\t6\t0\n",
     "way through", 4},
    {"CupsOutOfOrder", "Config/ConfigLevelCup.txt", "2\t300\t", "2\t700\t", "cups in order", 6},
    {"CupLevelsSwapped", "Config/ConfigLevelCup.txt", "2\t300\tTrophyBronze\tBronze\n3\t600\tTrophySilver\tSilver\n",
     "3\t300\tTrophySilver\tSilver\n2\t600\tTrophyBronze\tBronze\n", "cups in order", 5},
    {"CupLevelMissing", "Config/ConfigLevelCup.txt", "4\t1000\tTrophyGold\tGold\n", "", "cup levels", 0},
    {"ScoreRowMissing", "Config/ConfigScoreDefine.txt", "3\t50\tGoalGood\n", "", "score rows", 0},
    {"NoBrazil", "Config/ConfigTeam.txt", "Brazil\tBRA\tBR\t", "Brazil\tBRA\tPT\t", "default team", 0},
    {"GreatBritainWithoutStates", "Config/ConfigTeam.txt", "\tGB\tWales\t", "\tGB\tCymru\t", "GB teams with states", 0},
    {"CountryCodeUnreadable", "Config/ConfigTeam.txt", "\tFR\t", "\tfra\t", "country code", 3},
    {"BoostMissing", "Config/ConfigBoost.txt", "3\tShield\tThree saves\t\t\t\t\t1.99\t3\n", "", "boost rows", 0},
    {"BoostSoldByNone", "Config/ConfigBoost.txt", "\t1.99\t3\n", "\t1.99\t0\n", "boost rows", 4},
    {"SoundIdMissing", "Config/ConfigEff.txt", "9\tsound\tSounds/Clip9\tclip\t1\n", "", "sound ids", 0},
    {"SoundOfAnotherKind", "Config/ConfigEff.txt", "2\tsound\t", "2\tmusic\t", "sound ids", 2},
    {"SoundWithoutClip", "Config/ConfigEff.txt", "\tSounds/Clip20\t", "\t\t", "sound ids", 18},
    // Sound clips: the game loads each sound row's WAV from the path the row gives.
    {"SoundClipMissing", "Sounds/Clip9.wav", "", nullptr, "sound clips", 8, "Config/ConfigEff.txt"},
    {"SoundClipNotAWav", "Sounds/Clip9.wav", "", "RIFF, but no wave in it", "sound clips", 8, "Config/ConfigEff.txt"},
    {"SoundPathLeavesTheData", "Config/ConfigEff.txt", "\tSounds/Clip9\t", "\t../Clip9\t", "sound clips", 8},
    // One row per key: the look-up answers the first row, so a second one is never used.
    {"SoundKeyTwice", "Config/ConfigEff.txt", "20\tsound\tSounds/Clip20\tclip\t1\n",
     "20\tsound\tSounds/Clip20\tclip\t1\n20\tsound\tSounds/Clip2\tagain\t1\n", "row key", 19},
    {"ScoreKeyTwice", "Config/ConfigScoreDefine.txt", "4\t100\tGoalPerfect\n",
     "4\t100\tGoalPerfect\n2\t30\tPerfect again\n", "row key", 6},
    {"BoostKeyTwice", "Config/ConfigBoost.txt", "3\tShield\tThree saves\t\t\t\t\t1.99\t3\n",
     "3\tShield\tThree saves\t\t\t\t\t1.99\t3\n1\tMore Score\tAgain\t\t\t\t\t0.49\t1\n", "row key", 6},
    {"TeamCodeTwice", "Config/ConfigTeam.txt", "France\tFRA\tFR\t\tFlagFR\t0\n",
     "France\tFRA\tFR\t\tFlagFR\t0\nFrance B\tFRB\tFR\t\tFlagFR\t0\n", "row key", 4},
    {"BritishStateTwice", "Config/ConfigTeam.txt", "Wales\tWAL\tGB\tWales\tFlagWAL\t1\n",
     "Wales\tWAL\tGB\tWales\tFlagWAL\t1\nCymru\tCYM\tGB\tWales\tFlagWAL\t1\n", "row key", 7},
    // A team's flag is one of the flag images the menu has.
    {"FlagNotListed", "Config/ConfigTeam.txt", "\tFlagFR\t", "\tFlagFRA\t", "team flags", 3},
    {"MissingFile", "Config/ConfigTeam.txt", "", nullptr, "loads", 0},
    {"MalformedFile", "Config/ConfigMission.txt", "\t40\t10\t", "\tforty\t10\t", "loads", 4},
    {"BlankLine", "Config/ConfigScoreDefine.txt", "2\t25\tPerfect\n", "\n2\t25\tPerfect\n", "loads", 3},
    {"MalformedSceneValues", "Scene/Game.json", "", "{\n  \"GameManager\": {\"timeDoubleScore\": 10},\n  \"Defender\": \n}\n",
     "scene values", 4},
};

class ConfigCheckTest : public ::testing::Test {
protected:
    // Keeps the log lines of loading broken data out of the test output.
    void SetUp() override { KorvEngine::Log::SetConsoleEnabled(false); }
    void TearDown() override {
        // The tables live in a singleton and outlast the check, so they would otherwise still be
        // there for the next test.
        ConfigManager::instance().UnLoad();
        // The check leaves the data folder pointing at the data it read; without this, later tests
        // would look for their files there.
        KorvEngine::Resources::SetDataDir(_previousDataDir);
        KorvEngine::Log::SetConsoleEnabled(true);
    }

    // Writes the files into the temporary data folder; a null text removes the file.
    void WriteData(const std::map<std::string, std::optional<std::string>>& files) const {
        for (const auto& [name, text] : files) {
            const std::filesystem::path file = data / name;
            std::filesystem::create_directories(file.parent_path());
            // Taking away a file that was not there is no error, so a test may ask for a missing
            // file without writing it first.
            if (!text) {
                std::filesystem::remove(file);
                continue;
            }
            // Replaces the whole file, in binary so that line numbers and bytes are those of the
            // given text.
            std::ofstream(file, std::ios::binary) << *text;
        }
    }

    // Puts the small set back to its unbroken state, which undoes a change an earlier pass made to
    // one of its files. It leaves other files alone, such as the drawing tables, which are not
    // part of the set.
    void WriteSmallData() const {
        std::map<std::string, std::optional<std::string>> files;
        for (const auto& [name, text] : SmallData()) files[name] = text;
        for (const SoundIds::Use& sound : SoundIds::kPlayed) {
            // The sound rows point at these clips, so without them each row would break the sound
            // clip rule.
            files["Sounds/Clip" + std::to_string(sound.id) + ".wav"] = ClipBytes();
        }
        WriteData(files);
    }

    KorvTest::TempDir data{"korv-check"};

private:
    // Read while the fixture is being built, before a check can move the folder.
    std::filesystem::path _previousDataDir = KorvEngine::Resources::DataDir();
};

// Turns the problems into text, one on a line, so a failed expectation shows what the check has
// found.
std::string Describe(const ConfigCheck::Report& report) {
    std::string text;
    for (const ConfigCheck::Problem& problem : report.problems) {
        text += problem.file + ":" + std::to_string(problem.line) + ": " + problem.rule + ": " + problem.text + "\n";
    }
    return text;
}

// Joins the fixture with a parameter, so the variants get the same temporary folder and clean-up.
// The plain tests belong to the base fixture and are not repeated for each variant.
class BrokenData : public ConfigCheckTest, public ::testing::WithParamInterface<BrokenVariant> {};

}  // namespace

TEST_F(ConfigCheckTest, TheShippedDataKeepsEveryRule) {
    const ConfigCheck::Report report = ConfigCheck(KORV_SOURCE_DATA_DIR).Run();
    EXPECT_TRUE(report.ok()) << Describe(report);

    // Asserted, not just expected, because the tests go on to index the list.
    ASSERT_EQ(report.files.size(), 18u);
    // The order matters: other tests here pick a summary by its place, 0 for the missions, 6 for
    // the scene values, 7 to 9 for the animation files and 10 onwards for the drawing tables. A
    // file added in the middle shifts them.
    const char* const names[] = {"ConfigMission", "ConfigLevelCup",   "ConfigEff", "ConfigScoreDefine",
                                 "ConfigTeam",    "ConfigBoost", "Game.json", "Clips.txt",
                                 "Rig.txt",       "Motion.txt",  "World.txt", "Letters.txt",
                                 "Crowd.txt",     "Kits.txt",    "Looks.txt", "Body.txt",
                                 "Cups.txt",      "Flags.txt"};
    // Keeps names[index] within the array if the number of files is changed in one place only.
    static_assert(std::size(names) == 18);
    for (std::size_t index = 0; index < report.files.size(); ++index) {
        EXPECT_EQ(report.files[index].name, names[index]);
        // Game.json may be left out, so whether it was loaded is not asked here.
        if (index != 6) {
            EXPECT_TRUE(report.files[index].loaded) << names[index];
        }
    }
    // The tables are still loaded after the run and stay so until TearDown, so they can be read
    // directly.
    const ConfigMission& missions = *ConfigManager::instance().configMission();
    EXPECT_GE(missions.missionEasy().size(), 8u);
    EXPECT_GE(missions.missionNormal().size(), 8u);
    EXPECT_GE(missions.missionHard().size(), 8u);
    EXPECT_FALSE(missions.GetConfigMissionByMission(0).empty());
    EXPECT_GE(ConfigManager::instance().configTeam()->count(), 24);
}

TEST_F(ConfigCheckTest, TheSmallDataKeepsEveryRuleAndIsSummarised) {
    WriteSmallData();
    const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
    EXPECT_TRUE(report.ok()) << Describe(report);

    ASSERT_EQ(report.files.size(), 18u);
    // Four rows of data; the header and the // line are not counted.
    EXPECT_EQ(report.files[0].rows, 4);
    EXPECT_EQ(report.files[0].detail, "missions: tutorial 1, Easy 1, Normal 1, Hard 1");
    // One row for each sound in SoundIds::kPlayed.
    EXPECT_EQ(report.files[2].rows, 17);
    EXPECT_EQ(report.files[4].rows, 7);
    EXPECT_TRUE(report.files[6].loaded);
    EXPECT_TRUE(report.files[6].optional);
    // The small file holds a single object, GameManager.
    EXPECT_EQ(report.files[6].rows, 1);
    // The check loads through the game's own loader: the tables are there afterwards.
    EXPECT_EQ(ConfigManager::instance().configBoost()->count(), 4);
    EXPECT_EQ(KorvEngine::Resources::DataDir(), data.path());
}

// Without scene values the game runs on its defaults: the check says so and passes.
TEST_F(ConfigCheckTest, SceneValuesMayBeLeftOut) {
    WriteSmallData();
    // The empty optional takes away the file that WriteSmallData has just written.
    WriteData({{"Scene/Game.json", std::optional<std::string>()}});
    const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
    EXPECT_TRUE(report.ok()) << Describe(report);
    ASSERT_EQ(report.files.size(), 18u);
    EXPECT_FALSE(report.files[6].loaded);
    EXPECT_TRUE(report.files[6].optional);
    EXPECT_EQ(report.files[6].detail, "not there yet (the game uses its defaults)");
}

// The scene values are judged by the game's own readers: every value it would refuse or not use
// is one broken rule naming the object and key, and numbers no double holds are an error line,
// not an abort.
TEST_F(ConfigCheckTest, SceneValuesTheGameRefusesAreReported) {
    struct Case {
        const char* label;
        std::string text;
        std::string named;  // what the problem's text names
        // 0 when the value was read but refused. A number that cannot be parsed stops the reading
        // at a known line, so the last two cases name one.
        int32_t line;
    };
    // Repeats the small set's flag list, so that most cases differ from the good data in the value
    // under test and nothing more.
    const std::string flags = R"("spritesFlag": ["FlagBR", "FlagFR", "FlagENG", "FlagSCO", "FlagWAL", "FlagNIR", "FlagGB"])";
    // In the last two cases the numbers lie beyond the largest double, about 1.8e308. They stand
    // on the second and third line of their texts, which are the lines expected.
    const Case cases[] = {
        {"ObjectOfAnotherKind", R"({"GameManager": 5})", "GameManager must be a JSON object", 0},
        {"WrongType", R"({"GameManager": {"timePlay": "long", )" + flags + "}}", "GameManager.timePlay must be", 0},
        {"OutOfRange", R"({"GameManager": {"timePlay": -3, )" + flags + "}}", "GameManager.timePlay must be a number above 0", 0},
        {"UnknownKey", R"({"GameManager": {"timePaly": 60, )" + flags + "}}", "GameManager.timePaly is no value", 0},
        {"PitchValue", R"({"Pitch": {"kickLineZ": true}, "GameManager": {)" + flags + "}}", "Pitch.kickLineZ must be", 0},
        {"CameraValue", R"({"CameraController": {"cameraOffset": [0, 4]}, "GameManager": {)" + flags + "}}",
         "CameraController.cameraOffset must be a list of three numbers", 0},
        {"GoalValue", R"({"Goal": {"mouthWidth": -9}, "GameManager": {)" + flags + "}}", "Goal.mouthWidth must be", 0},
        {"GoalKeeperValue", R"({"GoalKeeper": {"speedJup": 3}, "GameManager": {)" + flags + "}}",
         "GoalKeeper.speedJup is no value", 0},
        {"HugeNumber", "{\n  \"GameManager\": {\"timePlay\": 1e999}\n}\n", "number overflow parsing '1e999'", 2},
        {"HugeNegativeNumber", "{\"GameManager\":\n {\"timeFinish\":\n -1e400}}", "number overflow parsing '-1e400'", 3},
    };
    // Once is enough: the passes change no other file than Game.json, and each one writes it anew.
    WriteSmallData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteData({{"Scene/Game.json", c.text}});
        const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
        ASSERT_EQ(report.problems.size(), 1u) << Describe(report);
        const ConfigCheck::Problem& problem = report.problems.front();
        EXPECT_EQ(problem.file, "Scene/Game.json");
        EXPECT_EQ(problem.rule, "scene values");
        EXPECT_EQ(problem.line, c.line) << problem.text;
        // A part of the text is compared, so the wording around the object and key may change
        // without touching this test.
        EXPECT_NE(problem.text.find(c.named), std::string::npos) << problem.text;
    }
}

// The mission rows are placed against the pitch's scene values, not a copy of them.
TEST_F(ConfigCheckTest, MissionRowsAreCheckedAgainstThePitchValues) {
    WriteSmallData();
    const std::string flags = R"("spritesFlag": ["FlagBR", "FlagFR", "FlagENG", "FlagSCO", "FlagWAL", "FlagNIR", "FlagGB"])";
    // The small missions stand at z 35 to 60: a shorter pitch puts the farthest past its last row.
    WriteData({{"Scene/Game.json", R"({"Pitch": {"lastRowZ": 55, "kickLineZ": 70}, "GameManager": {)" + flags + "}}"}});
    const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
    ASSERT_EQ(report.problems.size(), 1u) << Describe(report);
    EXPECT_EQ(report.problems[0].rule, "before the kick line");
    EXPECT_EQ(report.problems[0].line, 6);
    EXPECT_NE(report.problems[0].text.find("the kick line is at 70"), std::string::npos) << report.problems[0].text;
}

// The road must be under the footballer and the ball wherever an attack takes them, also after
// an attack has put the footballer back at the start: each of the endless pitch's rules, broken
// on its own, is one problem naming the value; values that just keep them pass.
TEST_F(ConfigCheckTest, MapValuesThatLeaveTheRoadShortAreReported) {
    struct Case {
        const char* label;
        // The keys are spelled as the check reads them and names them in its problems, so the
        // spelling here must match it exactly.
        std::string map;    // the Map object
        std::string named;  // what the problem's text names; empty: every rule holds
    };
    // With the default pitch the footballer runs at most 128 (kick line 120, trigger 8 deep) and
    // the wall behind the goal stands at 144.
    const Case cases[] = {
        {"RoadTakenUpBehindTheRun", R"({"behidLenght": 127.5})", "Map.behidLenght 127.5"},
        {"RoadShortOfTheGoal", R"({"forwardLenght": 143})", "Map.forwardLenght 143"},
        {"NoGrassBehindTheStart", R"({"Lenght": [15, 20]})", "Map.Lenght[0] 15"},
        {"JustLongEnough", R"({"behidLenght": 128, "forwardLenght": 144, "Lenght": [20, 5]})", ""},
    };
    const std::string flags = R"("spritesFlag": ["FlagBR", "FlagFR", "FlagENG", "FlagSCO", "FlagWAL", "FlagNIR", "FlagGB"])";
    WriteSmallData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The changed Map values are put beside the small set's flag list, and the rest of the
        // scene keeps its defaults, so the limits are 128 and 144 in each pass.
        WriteData({{"Scene/Game.json", R"({"Map": )" + c.map + R"(, "GameManager": {)" + flags + "}}"}});
        const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
        // JustLongEnough sits exactly on the limits: a length equal to what is needed passes,
        // while 127.5 and 143 fall just short.
        if (c.named.empty()) {
            EXPECT_TRUE(report.ok()) << Describe(report);
            continue;
        }
        ASSERT_EQ(report.problems.size(), 1u) << Describe(report);
        EXPECT_EQ(report.problems[0].file, "Scene/Game.json");
        EXPECT_EQ(report.problems[0].rule, "endless pitch");
        EXPECT_NE(report.problems[0].text.find(c.named), std::string::npos) << report.problems[0].text;
    }
}

// The rules follow the pitch: a shorter attack needs less road behind the start.
TEST_F(ConfigCheckTest, TheMapRulesFollowThePitchValues) {
    const std::string flags = R"("spritesFlag": ["FlagBR", "FlagFR", "FlagENG", "FlagSCO", "FlagWAL", "FlagNIR", "FlagGB"])";
    WriteSmallData();
    // The kick line at 90 and the default depth of 8 ask for 98 behind the start, which is exactly
    // what is given. The small missions end at z 60, so the last row at 80 does not get in their
    // way.
    WriteData({{"Scene/Game.json", R"({"Pitch": {"kickLineZ": 90, "goalZ": 110, "lastRowZ": 80}, "Map": {"behidLenght": 98, "forwardLenght": 114}, "GameManager": {)" + flags + "}}"}});
    EXPECT_TRUE(ConfigCheck(data.path()).Run().ok());
    // One unit less behind the start, with the other values unchanged, so the problem can come
    // from nothing else.
    WriteData({{"Scene/Game.json", R"({"Pitch": {"kickLineZ": 90, "goalZ": 110, "lastRowZ": 80}, "Map": {"behidLenght": 97, "forwardLenght": 114}, "GameManager": {)" + flags + "}}"}});
    const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
    ASSERT_EQ(report.problems.size(), 1u) << Describe(report);
    // The text shows the limit as it was worked out from the pitch, which proves that the default
    // of 128 was not used.
    EXPECT_NE(report.problems[0].text.find("(98: Pitch.kickLineZ + Pitch.kickLineDepth)"), std::string::npos)
        << report.problems[0].text;
}

// A row's poolIndex is checked against the template lists the spawners take from the scene
// values: with the opposing side given only its defender, the referee row names nothing, and a
// water patch list of two templates (as the obstruction spawner may be given) takes index 1.
TEST_F(ConfigCheckTest, PoolIndexesAreCheckedAgainstTheSpawnersTemplateListsOfTheSceneValues) {
    WriteSmallData();
    const std::string flags = R"("spritesFlag": ["FlagBR", "FlagFR", "FlagENG", "FlagSCO", "FlagWAL", "FlagNIR", "FlagGB"])";
    // SmallData builds a new map on each call, so this is a copy that can be changed freely.
    std::string missions = SmallData()["Config/ConfigMission.txt"];
    // Index 1 is refused for water with the default list, as WaterPoolIndexOutOfRange shows; here
    // the second template makes it good.
    missions += "5\t3\t2\t1\t1\t0\t-4.5\t0\t70\t0\t0\t0\t0\n";  // line 7: a second water patch kind
    WriteData({{"Config/ConfigMission.txt", missions},
               {"Scene/Game.json", R"({"TeamB": {"poolItems": ["Defender"]},
                                       "Obstructions": {"poolItems": ["WaterPatch", "WaterPatch"]},
                                       "GameManager": {)" + flags + "}}"}});
    const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
    ASSERT_EQ(report.problems.size(), 1u) << Describe(report);
    EXPECT_EQ(report.problems[0].rule, "pool index");
    EXPECT_EQ(report.problems[0].line, 5);
    EXPECT_NE(report.problems[0].text.find("poolIndex 1 of mission 2"), std::string::npos) << report.problems[0].text;
    // The problem also lists the templates that may be named, with their indexes.
    EXPECT_NE(report.problems[0].text.find("(0 Defender)"), std::string::npos) << report.problems[0].text;
}

// A template list naming a template the spawner cannot build is refused (its default is kept).
TEST_F(ConfigCheckTest, APoolItemsListNamingAnotherKindOfTemplateIsReported) {
    WriteSmallData();
    const std::string flags = R"("spritesFlag": ["FlagBR", "FlagFR", "FlagENG", "FlagSCO", "FlagWAL", "FlagNIR", "FlagGB"])";
    WriteData({{"Scene/Game.json", R"({"TeamB": {"poolItems": ["Defender", "WaterPatch"]}, "GameManager": {)" + flags + "}}"}});
    const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
    // The referee row still uses index 1. That it adds no pool index problem shows that the kept
    // default list is the one the rows are checked against.
    ASSERT_EQ(report.problems.size(), 1u) << Describe(report);
    EXPECT_EQ(report.problems[0].rule, "scene values");
    EXPECT_NE(report.problems[0].text.find("TeamB.poolItems"), std::string::npos) << report.problems[0].text;
}

TEST_F(ConfigCheckTest, ABrokenTableIsNotCheckedFurther) {
    WriteSmallData();
    // Takes away the mission table after the whole set was written, so the other tables are still
    // good.
    WriteData({{"Config/ConfigMission.txt", std::optional<std::string>()}});
    const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
    // Only the missing file is reported, not "no mission 0", "no Easy mission", … on top of it.
    ASSERT_EQ(report.problems.size(), 1u) << Describe(report);
    EXPECT_EQ(report.files[0].detail, "missing");
    EXPECT_FALSE(report.files[0].loaded);
}

TEST_P(BrokenData, FailsNamingFileLineAndRule) {
    const BrokenVariant& variant = GetParam();
    WriteSmallData();
    // Stays empty for a variant whose replacement is null, and WriteData then removes the file.
    std::optional<std::string> text;
    if (variant.replace != nullptr) {
        const auto small = SmallData();
        const auto base = small.find(variant.file);
        // The sound clips are not in SmallData, so they start from an empty text. Their variants
        // replace or remove the whole file, so nothing is searched in it.
        text = base == small.end() ? std::string() : base->second;
        const std::string find = variant.find;
        if (find.empty()) {
            text = variant.replace;
        } else {
            const std::size_t at = text->find(find);
            // Stops here if the small data has moved on from the variant, since
            // std::string::replace would throw on npos.
            ASSERT_NE(at, std::string::npos) << "the variant's text is not in " << variant.file;
            text->replace(at, find.size(), variant.replace);
        }
    }
    WriteData({{variant.file, text}});

    const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
    EXPECT_FALSE(report.ok());
    // Exactly one: a second problem would mean that the change broke more than the rule it is
    // meant for, or that the check reports the same thing twice.
    ASSERT_EQ(report.problems.size(), 1u) << Describe(report);
    const ConfigCheck::Problem& problem = report.problems.front();
    // A missing or unreadable clip is reported at the sound row that asks for it, because that is
    // where the path can be corrected.
    EXPECT_EQ(problem.file, variant.reported != nullptr ? variant.reported : variant.file);
    EXPECT_EQ(problem.line, variant.line) << problem.text;
    EXPECT_EQ(problem.rule, variant.rule) << problem.text;
    EXPECT_FALSE(problem.text.empty());
}

// The label becomes the last part of the test's name, so a single variant can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Variants, BrokenData, ::testing::ValuesIn(kBrokenVariants),
                         [](const ::testing::TestParamInfo<BrokenVariant>& info) { return std::string(info.param.label); });

// One change to the shipped clip file and the one broken rule it must give, on the line where
// the changed text stands (0: the file as a whole).
struct BrokenClips {
    const char* label;
    const char* find;
    const char* replace;
    const char* rule;
    bool wholeFile;
    // Its motion has to go as well, or the motion file would name a clip that the clip file lacks
    // and add a second problem.
    const char* unmovedClip = nullptr;  // a clip whose motion goes too (a clip taken out of the file)
};

// The motion file without the motion of one clip (from its "clip" line to the blank line after it).
std::string MotionWithout(const std::string& clip) {
    std::string text = ShippedText("Animation/Motion.txt");
    // The line end is part of the search, so a clip whose name merely begins with this one is not
    // taken for it.
    const std::size_t at = text.find("clip " + clip + "\n");
    if (at == std::string::npos) return text;
    const std::size_t end = text.find("\n\n", at);
    // Erases up to and including the first of the two line ends and leaves the second: with at 100
    // and end 180, these are the 81 characters from 100 to 180. The last clip may have no blank
    // line after it, and then the rest of the file goes.
    text.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    return text;
}

TEST_F(ConfigCheckTest, TheClipFileIsCountedAndEachBrokenClipRuleNamesItsLine) {
    // StrikeBeforeWindUp moves BeginKick from 0.30 to 0.60, which is after KickDone at 0.50.
    // MalformedLine puts its bad line in front of a heading, so the bad line takes over the
    // heading's place and its line number.
    const BrokenClips variants[] = {
        {"MalformedLine", "# ---- Defenders", "Extra 1.0 Sometimes\n# ---- Defenders", "loads", false},
        {"ClipMissing", "AnimBtnInfoHide               0.3   ClampForever\n", "", "clips played", true, "AnimBtnInfoHide"},
        {"StrikeBeforeWindUp", "| 0.30 BeginKick | 0.50 KickDone", "| 0.60 BeginKick | 0.50 KickDone", "clip events", false},
        {"WrongEndStatus", "0.5 FinishAnimation MovingLeft", "0.5 FinishAnimation MovingRight", "clip events", false},
        {"EndEventTooEarly", "1.0 FinishAnim Fall", "0.8 FinishAnim Fall", "clip events", false},
        {"NoWhistle", "| 1.2 Toot", "", "clip events", false},
    };
    const std::string shipped = ShippedText("Animation/Clips.txt");
    WriteSmallData();
    const ConfigCheck::Report good = ConfigCheck(data.path()).Run();
    EXPECT_TRUE(good.ok()) << Describe(good);
    ASSERT_EQ(good.files.size(), 18u);
    EXPECT_EQ(good.files[7].file, "Animation/Clips.txt");
    // Compared with the check's own count, so the file is held to the clips that are played and
    // the number needs no upkeep here.
    EXPECT_EQ(good.files[7].rows, static_cast<int32_t>(ConfigCheck::ClipsPlayedCount()));
    EXPECT_EQ(good.files[7].unit, "clips");

    for (const BrokenClips& variant : variants) {
        SCOPED_TRACE(variant.label);
        std::string text = shipped;
        const std::size_t at = text.find(variant.find);
        ASSERT_NE(at, std::string::npos) << "the variant's text is not in the shipped clip file";
        const int32_t line = 1 + static_cast<int32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        text.replace(at, std::string(variant.find).size(), variant.replace);
        WriteData({{"Animation/Clips.txt", text}});
        // Written in each pass, also when no clip is taken out: the pass after ClipMissing needs
        // the whole motion file again.
        WriteData({{"Animation/Motion.txt", variant.unmovedClip ? MotionWithout(variant.unmovedClip) : ShippedText("Animation/Motion.txt")}});

        const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
        ASSERT_EQ(report.problems.size(), 1u) << Describe(report);
        EXPECT_EQ(report.problems[0].file, "Animation/Clips.txt");
        EXPECT_EQ(report.problems[0].rule, variant.rule) << report.problems[0].text;
        EXPECT_EQ(report.problems[0].line, variant.wholeFile ? 0 : line) << report.problems[0].text;
    }

    WriteData({{"Animation/Clips.txt", std::optional<std::string>()}});
    const ConfigCheck::Report missing = ConfigCheck(data.path()).Run();
    // With no clip file the check does not go on to compare the motions with it, so the missing
    // file is the one problem.
    ASSERT_EQ(missing.problems.size(), 1u) << Describe(missing);
    EXPECT_EQ(missing.problems[0].rule, "loads");
    EXPECT_EQ(missing.files[7].detail, "missing");
}

// The rig and the motion files are summarised; each broken line or motion rule names its file and
// line, and a clip without motion is a broken rule.
TEST_F(ConfigCheckTest, TheMotionFileKeepsToTheRigAndTheClips) {
    struct BrokenMotion {
        const char* label;
        const char* file;
        const char* find;
        const char* replace;
        const char* rule;
    };
    // The first three lines can still be read but name an unknown bone, a time past the clip's end
    // or an unknown clip, which breaks the motion rule. The last two lack columns, so the file
    // already fails to load.
    const BrokenMotion variants[] = {
        {"UnknownBone", "Animation/Motion.txt", "  Chest  ", "  Ribcage", "motion"},
        {"KeyAfterTheEnd", "Animation/Motion.txt", "0.7    pos", "0.9    pos", "motion"},
        {"UnknownClip", "Animation/Motion.txt", "clip Player01_Chay_01", "clip Player01_Sprint_01", "motion"},
        {"MalformedKey", "Animation/Motion.txt", "rot     -12      0      0", "rot     -12      0", "loads"},
        {"MalformedBone", "Animation/Rig.txt", "Head            Neck           0     0.10   0", "Head Neck", "loads"},
    };
    WriteSmallData();
    const ConfigCheck::Report good = ConfigCheck(data.path()).Run();
    EXPECT_TRUE(good.ok()) << Describe(good);
    ASSERT_EQ(good.files.size(), 18u);
    EXPECT_EQ(good.files[8].file, "Animation/Rig.txt");
    EXPECT_EQ(good.files[8].unit, "bones");
    EXPECT_GE(good.files[8].rows, 17);
    EXPECT_EQ(good.files[9].file, "Animation/Motion.txt");
    EXPECT_GE(good.files[9].rows, 4);
    // Empty because each clip has a motion; the end of this test shows the text when one has none.
    EXPECT_EQ(good.files[9].detail, "") << good.files[9].detail;

    for (const BrokenMotion& variant : variants) {
        SCOPED_TRACE(variant.label);
        std::string text = ShippedText(variant.file);
        const std::size_t at = text.find(variant.find);
        ASSERT_NE(at, std::string::npos) << "the variant's text is not in the shipped file";
        const int32_t line = 1 + static_cast<int32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        text.replace(at, std::string(variant.find).size(), variant.replace);
        // Puts back both animation files first, because the variants change now one and now the
        // other.
        WriteSmallData();
        WriteData({{variant.file, text}});
        const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
        // More than one is allowed, because a broken line can have consequences: without the Head
        // bone, for instance, motions that move it have nothing to refer to. The first problem
        // must be the cause.
        ASSERT_GE(report.problems.size(), 1u) << Describe(report);
        EXPECT_EQ(report.problems[0].file, variant.file) << Describe(report);
        EXPECT_EQ(report.problems[0].rule, variant.rule) << report.problems[0].text;
        EXPECT_EQ(report.problems[0].line, line) << report.problems[0].text;
    }

    // A clip of the clip file that has no motion is named with its line in the clip file.
    std::string clipsText = ShippedText("Animation/Clips.txt");
    // The file ends with a line end, so the number of line ends plus one is the line the added
    // clip will get.
    const int32_t newClipLine = 1 + static_cast<int32_t>(std::count(clipsText.begin(), clipsText.end(), '\n'));
    clipsText += "AnimBtnInfoWobble  0.3  Once\n";
    WriteSmallData();
    WriteData({{"Animation/Clips.txt", clipsText}});
    const ConfigCheck::Report unmoved = ConfigCheck(data.path()).Run();
    ASSERT_EQ(unmoved.problems.size(), 1u) << Describe(unmoved);
    EXPECT_EQ(unmoved.problems[0].file, "Animation/Motion.txt");
    EXPECT_EQ(unmoved.problems[0].rule, "motion");
    // There is no line in the motion file to point at, so the line is 0 and the text gives the
    // clip's line in the clip file instead.
    EXPECT_EQ(unmoved.problems[0].line, 0);
    EXPECT_NE(unmoved.problems[0].text.find(fmt::format("'AnimBtnInfoWobble' (Clips.txt line {}) has no motion", newClipLine)),
              std::string::npos)
        << unmoved.problems[0].text;
    // The added clip counts in the total, hence one more than the good file's rows.
    EXPECT_EQ(unmoved.files[9].detail, fmt::format("1 of {} clips without motion", good.files[7].rows + 1));

    WriteSmallData();
    WriteData({{"Animation/Rig.txt", std::optional<std::string>()}});
    const ConfigCheck::Report missing = ConfigCheck(data.path()).Run();
    // The number of problems is left open, since other complaints may follow from a missing rig;
    // the rig must come first.
    ASSERT_FALSE(missing.problems.empty());
    EXPECT_EQ(missing.problems[0].file, "Animation/Rig.txt");
    EXPECT_EQ(missing.problems[0].rule, "loads");
    EXPECT_EQ(missing.files[8].detail, "missing");
}

// The drawing tables are read by the game's own readers: each summarised, and every row the game
// would skip or refuse is a broken rule of its file, with its line where the reader names one.
TEST_F(ConfigCheckTest, TheDrawingTablesAreSummarisedAndEachRefusedRowIsABrokenRule) {
    struct BrokenArt {
        const char* file;
        const char* find;
        const char* replace;
        // True when the reader refuses a row by its line, as it does for the Kits row cut short.
        // For the other rows the line is expected to be 0.
        bool namesLine;
    };
    // A colour must be hex digits, so green and blue are refused. The unknown key is a misspelling
    // made on purpose, and the letter B loses one cell in a row, four where the shipped row has
    // five.
    const BrokenArt variants[] = {
        {"Art/World.txt", "grassLight\t43963F", "grassLight\tgreen", false},
        {"Art/World.txt", "stripeLength\t5", "stripeLenght\t5", false},
        {"Art/Kits.txt", "Away2\thoops\t1C3FA6", "Away2\tzigzag\t1C3FA6", false},
        {"Art/Kits.txt", "Keeper\tcollar\t2DBE4A\t12351C\t12351C\t2DBE4A\t1\tF4F4F4", "Keeper\tcollar", true},
        {"Art/Letters.txt", "B\t####. #...#", "B\t####. #..#", false},
        {"Art/Flags.txt", "FlagFR\tv\t0055A4 FFFFFF EF4135", "FlagFR\tv\t0055A4 FFFFFF blue", false},
    };
    // In the order of the report, where they follow the ten other files; the loop below relies on
    // it.
    const char* const artFiles[] = {"Art/World.txt", "Art/Letters.txt", "Art/Crowd.txt", "Art/Kits.txt",
                                    "Art/Looks.txt", "Art/Body.txt",    "Art/Cups.txt",    "Art/Flags.txt"};
    WriteSmallData();
    // The small set has no drawing tables. The shipped ones are kept here unchanged, to start each
    // pass from.
    std::map<std::string, std::optional<std::string>> art;
    for (const char* file : artFiles) art[file] = ShippedText(file);
    WriteData(art);
    const ConfigCheck::Report good = ConfigCheck(data.path()).Run();
    EXPECT_TRUE(good.ok()) << Describe(good);
    ASSERT_EQ(good.files.size(), 18u);
    for (std::size_t index = 0; index < std::size(artFiles); ++index) {
        const ConfigCheck::FileSummary& summary = good.files[10 + index];
        EXPECT_EQ(summary.file, artFiles[index]);
        EXPECT_TRUE(summary.loaded) << artFiles[index];
        EXPECT_GT(summary.rows, 0) << artFiles[index];
    }

    for (const BrokenArt& variant : variants) {
        SCOPED_TRACE(std::string(variant.file) + ": " + variant.replace);
        // A copy, so that the change does not stay in the map for the next pass.
        std::string text = *art[variant.file];
        const std::size_t at = text.find(variant.find);
        ASSERT_NE(at, std::string::npos) << "the variant's text is not in the shipped file";
        const int32_t line = 1 + static_cast<int32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        text.replace(at, std::string(variant.find).size(), variant.replace);
        // First all the shipped tables, then the changed one over its own. The other way round the
        // change would be overwritten, and without the first write the former pass's change would
        // stay.
        WriteData(art);
        WriteData({{variant.file, text}});
        const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
        ASSERT_EQ(report.problems.size(), 1u) << Describe(report);
        EXPECT_EQ(report.problems[0].file, variant.file);
        EXPECT_EQ(report.problems[0].rule, "art");
        EXPECT_EQ(report.problems[0].line, variant.namesLine ? line : 0) << report.problems[0].text;
    }
}

// Without its drawing tables the game draws its built-in look: the check says so and passes.
TEST_F(ConfigCheckTest, MissingDrawingTablesAreNoBrokenRule) {
    // The small set writes nothing under Art, so the tables are missing from the start.
    WriteSmallData();
    const ConfigCheck::Report report = ConfigCheck(data.path()).Run();
    EXPECT_TRUE(report.ok()) << Describe(report);
    ASSERT_EQ(report.files.size(), 18u);
    // Place 10 is Art/World.txt, the first of the drawing tables.
    EXPECT_FALSE(report.files[10].loaded);
    EXPECT_EQ(report.files[10].detail, "missing (the built-in look is drawn)");
}
