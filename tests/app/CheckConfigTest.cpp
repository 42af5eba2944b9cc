/*
 * Checks the data check behind --check-config, first as a parsed option and then through whole
 * runs of the executable. Each run's output is cut into lines, so a test can count the lines with
 * a known start and read the last line as the verdict. The failure tests never touch the shipped
 * data: they copy folders of it into a temporary directory, damage the copy and point --data-dir
 * there. The exit status is 0 when all rules hold and 1 when problems are listed.
 */
#include "CommandLine.h"

#include "support/TempDir.h"

#include "support/RunKorv.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using KorvTest::Finished;
using KorvTest::RunKorv;

namespace {

// A newline at the end of the text adds no empty last line, so back() is the last line printed.
// Blank lines within the text are kept and count towards size(). Empty text gives an empty vector,
// so callers assert on that before back().
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// rfind with position 0 can match at the very start only, so a name further along a line does not
// count. Callers compare with 1, which catches a missing line and a doubled one alike.
int CountLinesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    int count = 0;
    for (const std::string& line : lines) count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}

// The table names as the report prints them, without ".txt", unlike the other files it lists.
const char* const kTables[] = {"ConfigMission", "ConfigLevelCup", "ConfigEff",
                               "ConfigScoreDefine", "ConfigTeam", "ConfigBoost"};

}  // namespace

TEST(CheckConfigTest, TheOptionIsReadFromTheCommandLine) {
    std::ostringstream out;
    std::ostringstream err;
    const KorvApp::ParsedCommandLine parsed = KorvApp::ParseCommandLine({"--check-config"}, out, err);
    ASSERT_FALSE(parsed.exitStatus) << err.str();
    EXPECT_TRUE(parsed.options.checkConfig);
    EXPECT_FALSE(KorvApp::ParseCommandLine({}, out, err).options.checkConfig);
}

TEST(CheckConfigTest, TheShippedDataPassesWithOneLinePerTable) {
    const Finished run = RunKorv(std::string("--check-config --data-dir ") + KORV_SOURCE_DATA_DIR);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> lines = LinesOf(run.output);
    for (const char* table : kTables) {
        // The space after the name ends it, so a longer name that begins the same way is not
        // counted for this table.
        EXPECT_EQ(CountLinesStartingWith(lines, std::string("  ") + table + " "), 1) << table << "\n" << run.output;
    }
    EXPECT_EQ(CountLinesStartingWith(lines, "  Game.json"), 1) << run.output;
    // Pins the column padding and the number of clips too, so adding or removing a clip in the
    // shipped data means changing the 62 here.
    EXPECT_EQ(CountLinesStartingWith(lines, "  Clips.txt            62 clips"), 1) << run.output;
    EXPECT_EQ(CountLinesStartingWith(lines, "  Rig.txt "), 1) << run.output;
    EXPECT_EQ(CountLinesStartingWith(lines, "  Motion.txt "), 1) << run.output;
    for (const char* art : {"World", "Letters", "Crowd", "Kits", "Looks", "Body", "Cups", "Flags"}) {
        EXPECT_EQ(CountLinesStartingWith(lines, std::string("  ") + art + ".txt "), 1) << art << "\n" << run.output;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "All rules hold.");
    // A header, the eighteen files and the verdict: nothing of the log in between.
    EXPECT_EQ(lines.size(), 20u) << run.output;
}

// Two separate faults, a missing table and one bad row, must both be reported in one run. The
// total of exactly 2 also shows that neither of them sets off further problems.
TEST(CheckConfigTest, BrokenDataFailsNamingFileLineAndRule) {
    KorvTest::TempDir data("korv-check-cli");
    std::filesystem::copy(std::filesystem::path(KORV_SOURCE_DATA_DIR) / "Config", data / "Config");
    for (const char* folder : {"Animation", "Scene", "Sounds"}) {
        std::filesystem::copy(std::filesystem::path(KORV_SOURCE_DATA_DIR) / folder, data / folder);
    }
    std::filesystem::remove(data / "Config/ConfigTeam.txt");

    // Moves the tutorial's first defender off its lane.
    const std::filesystem::path missions = data / "Config/ConfigMission.txt";
    std::vector<std::string> rows;
    {
        std::ifstream in(missions);
        for (std::string line; std::getline(in, line);) rows.push_back(line);
    }
    // Lines count from 1, so 0 can stand for "not found yet". It also ends the loop below after
    // the first matching row.
    int brokenLine = 0;
    for (std::size_t index = 0; index < rows.size() && brokenLine == 0; ++index) {
        // The tab after the fifth value closes that cell, so a row whose fifth value merely starts
        // with 0 does not match.
        if (rows[index].rfind("1\t0\t-1\t0\t0\t", 0) != 0) continue;
        rows[index] = "1\t0\t-1\t0\t0\t2\t1\t0\t35\t8\t3\t5\t0";
        brokenLine = static_cast<int>(index) + 1;
    }
    ASSERT_NE(brokenLine, 0) << "the tutorial's first row (iD 1) is not in the shipped missions";
    {
        // The inner block closes the file, which puts all rows on disk before the check reads
        // them. Binary mode keeps the line ends as plain "\n".
        std::ofstream out(missions, std::ios::binary | std::ios::trunc);
        for (const std::string& row : rows) out << row << "\n";
    }

    const Finished run = RunKorv("--check-config --data-dir " + data.path().string());
    EXPECT_EQ(run.status, 1) << run.output;
    const std::vector<std::string> lines = LinesOf(run.output);
    EXPECT_EQ(CountLinesStartingWith(lines, "Config/ConfigTeam.txt: loads: "), 1) << run.output;
    EXPECT_EQ(CountLinesStartingWith(lines, "Config/ConfigMission.txt:" + std::to_string(brokenLine) + ": lane on the pitch: "),
              1)
        << run.output;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "2 problems.");
}

// A number no double holds in the scene values is one error line and status 1 for the check, and
// the game plays on its defaults instead of dying.
TEST(CheckConfigTest, ANumberTooLargeForADoubleIsAnErrorLineNotAnAbort) {
    KorvTest::TempDir data("korv-check-huge");
    for (const char* folder : {"Config", "Animation", "Scene", "Sounds"}) {
        std::filesystem::copy(std::filesystem::path(KORV_SOURCE_DATA_DIR) / folder, data / folder);
    }
    for (const char* number : {"1e999", "-1e400"}) {
        SCOPED_TRACE(number);
        std::ofstream(data / "Scene/Game.json", std::ios::binary | std::ios::trunc)
            << "{\n  \"GameManager\": {\"timeFinish\": " << number << "}\n}\n";
        const Finished check = RunKorv("--check-config --data-dir " + data.path().string());
        EXPECT_EQ(check.status, 1) << check.output;
        const std::vector<std::string> lines = LinesOf(check.output);
        // The expected start stops after "number overflow", leaving the rest of the message free
        // to change.
        EXPECT_EQ(CountLinesStartingWith(lines, "Scene/Game.json:2: scene values: the text is not valid JSON (number overflow"), 1)
            << check.output;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "1 problem.");

        // A new profile for each pass keeps what one game run saves out of the next.
        KorvTest::TempDir profile("korv-check-huge-profile");
        const Finished game = RunKorv("--headless --frames 30 --data-dir " + data.path().string() + " --profile-dir " +
                                      profile.path().string());
        EXPECT_EQ(game.status, 0) << game.output;
    }
}
