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

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int CountLinesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    int count = 0;
    for (const std::string& line : lines) count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}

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
        EXPECT_EQ(CountLinesStartingWith(lines, std::string("  ") + table + " "), 1) << table << "\n" << run.output;
    }
    EXPECT_EQ(CountLinesStartingWith(lines, "  Game.json"), 1) << run.output;
    EXPECT_EQ(CountLinesStartingWith(lines, "  Clips.txt            62 clips"), 1) << run.output;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "All rules hold.");
    // A header, the eight files and the verdict: nothing of the log in between.
    EXPECT_EQ(lines.size(), 10u) << run.output;
}

TEST(CheckConfigTest, BrokenDataFailsNamingFileLineAndRule) {
    KorvTest::TempDir data("korv-check-cli");
    std::filesystem::copy(std::filesystem::path(KORV_SOURCE_DATA_DIR) / "Config", data / "Config");
    std::filesystem::copy(std::filesystem::path(KORV_SOURCE_DATA_DIR) / "Animation", data / "Animation");
    std::filesystem::remove(data / "Config/ConfigTeam.txt");

    // Moves the tutorial's first defender off its lane.
    const std::filesystem::path missions = data / "Config/ConfigMission.txt";
    std::vector<std::string> rows;
    {
        std::ifstream in(missions);
        for (std::string line; std::getline(in, line);) rows.push_back(line);
    }
    int brokenLine = 0;
    for (std::size_t index = 0; index < rows.size() && brokenLine == 0; ++index) {
        if (rows[index].rfind("1\t0\t-1\t0\t0\t", 0) != 0) continue;
        rows[index] = "1\t0\t-1\t0\t0\t2\t1\t0\t35\t8\t3\t5\t0";
        brokenLine = static_cast<int>(index) + 1;
    }
    ASSERT_NE(brokenLine, 0) << "the tutorial's first row (iD 1) is not in the shipped missions";
    {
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
