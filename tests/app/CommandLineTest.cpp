/*
 * Tests how the arguments of korv become launch options, mostly by calling ParseCommandLine
 * directly with string streams in place of the standard ones. A good line leaves the exit status
 * unset and its options are then compared; help and version end with status 0, and a bad line
 * gives one line on the error stream and status 2. Two tables of cases feed the parameterized
 * tests, one of refused lines and one of window sizes. The last tests start the real executable to
 * see the same outcome from outside.
 */
#include "CommandLine.h"

#include "support/TempDir.h"

#include "support/RunKorv.h"

#include <gtest/gtest.h>

#include <ostream>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace KorvApp;

using KorvTest::Finished;
using KorvTest::RunKorv;

namespace {

// One refused command line. The text in mentions must appear somewhere in the error message, and
// it is also what the case is printed as.
struct BadLine {
    std::vector<std::string> arguments;
    const char* mentions;
};
// Names the case in test listings.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.mentions; }

class BadCommandLine : public ::testing::TestWithParam<BadLine> {};

// Counts newline characters, so a message without a closing newline counts as 0 lines and fails a
// test that expects 1.
int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(CommandLineTest, ReadsEveryOption) {
    std::ostringstream out;
    std::ostringstream err;
    // The data directory has to exist, or the parser refuses the line as it does for
    // "/no/such/korv/dir" below. The temporary directory is one that is there on the machine
    // running the test.
    const auto dataDir = std::filesystem::temp_directory_path();
    const ParsedCommandLine parsed = ParseCommandLine(
        {"--headless", "--frames", "600", "--seed", "42", "--dt", "0.02", "--data-dir", dataDir.string(),
         "--profile-dir", "/tmp/korv-profile", "--log-level", "warning"},
        out, err);
    ASSERT_FALSE(parsed.exitStatus) << err.str();
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 600);
    EXPECT_EQ(parsed.options.seed, 42u);
    EXPECT_FLOAT_EQ(parsed.options.dt, 0.02f);
    EXPECT_EQ(parsed.options.dataDir, dataDir);
    EXPECT_EQ(parsed.options.profileDir, "/tmp/korv-profile");
    EXPECT_EQ(parsed.options.logLevel, KorvEngine::LogLevel::Warning);
}

// Pins what a plain launch gets: a window, sound on, no frame limit and steps of a sixtieth of a
// second.
TEST(CommandLineTest, DefaultsWithoutOptions) {
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed = ParseCommandLine({}, out, err);
    ASSERT_FALSE(parsed.exitStatus);
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_FALSE(parsed.options.frames);
    EXPECT_FLOAT_EQ(parsed.options.dt, 1.0f / 60.0f);
    EXPECT_FALSE(parsed.options.mute);
    EXPECT_FALSE(parsed.options.stats);
    EXPECT_FALSE(parsed.options.showcase);
}

TEST(CommandLineTest, ReadsTheBotAndTheResultsToPlay) {
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed =
        ParseCommandLine({"--headless", "--autoplay", "--skill", "0.35", "--until-result", "3"}, out, err);
    ASSERT_FALSE(parsed.exitStatus) << err.str();
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_FLOAT_EQ(parsed.options.skill, 0.35f);
    EXPECT_EQ(parsed.options.untilResult, 3);

    // Without --skill the bot takes the default constant. The test names the constant and not its
    // number, so tuning it does not break the test.
    const ParsedCommandLine plain = ParseCommandLine({"--autoplay"}, out, err);
    ASSERT_FALSE(plain.exitStatus) << err.str();
    EXPECT_FLOAT_EQ(plain.options.skill, LaunchOptions::kDefaultSkill);
    EXPECT_FALSE(plain.options.untilResult);
}

// Both flags end the launch with status 0, so the caller has to tell this apart from a line that
// lets the game start. The text belongs on the output stream and the error stream stays empty.
TEST(CommandLineTest, HelpAndVersionExitCleanly) {
    for (const char* flag : {"--help", "--version"}) {
        std::ostringstream out;
        std::ostringstream err;
        const ParsedCommandLine parsed = ParseCommandLine({flag}, out, err);
        EXPECT_EQ(parsed.exitStatus, 0) << flag;
        EXPECT_NE(out.str().find("korv"), std::string::npos) << flag;
        EXPECT_TRUE(err.str().empty()) << flag;
    }
}

// Runs once for each BadLine below. The count of exactly 1 rules out a usage text after the
// message as well as a second error for the same line.
TEST_P(BadCommandLine, GivesOneLineAndStatusTwo) {
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed = ParseCommandLine(GetParam().arguments, out, err);
    EXPECT_EQ(parsed.exitStatus, kUsageErrorStatus);
    EXPECT_EQ(CountLines(err.str()), 1) << err.str();
    EXPECT_NE(err.str().find(GetParam().mentions), std::string::npos) << err.str();
}

// A bad value must be quoted back, a missing value must name its option, and a clash of two
// options must say "excludes". Some cases sit just past a limit: --fps 1001 fails where 1000 is
// read in a later test. The quotes in "'inf'" and "'nan'" make the test look for the argument as
// typed, case included. Since --skill needs --autoplay, the skill values out of range are given
// with it; otherwise the missing bot could be the error. Cases are numbered by position, so
// inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(BadLine{{"--bogus"}, "--bogus"}, BadLine{{"--frames", "abc"}, "abc"},
                      BadLine{{"--frames", "-3"}, "-3"}, BadLine{{"--frames"}, "--frames"},
                      BadLine{{"--seed", "-1"}, "-1"}, BadLine{{"--dt", "0"}, "--dt"},
                      BadLine{{"--dt", "inf"}, "'inf'"}, BadLine{{"--dt", "INF"}, "'INF'"},
                      BadLine{{"--dt", "infinity"}, "'infinity'"}, BadLine{{"--dt", "nan"}, "'nan'"},
                      BadLine{{"--log-level", "loud"}, "loud"},
                      BadLine{{"--data-dir", "/no/such/korv/dir"}, "/no/such/korv/dir"},
                      BadLine{{"--script", "/no/such/korv/script.txt"}, "/no/such/korv/script.txt"},
                      BadLine{{"--script"}, "--script"}, BadLine{{"--trace"}, "--trace"},
                      BadLine{{"--window", "0x720"}, "0x720"}, BadLine{{"--window", "405"}, "WIDTHxHEIGHT"},
                      BadLine{{"--window", "wide"}, "wide"}, BadLine{{"--window", "405x-720"}, "405x-720"},
                      BadLine{{"--window", "405x720x3"}, "405x720x3"}, BadLine{{"--window", "x720"}, "x720"},
                      BadLine{{"--window", "99999x720"}, "99999x720"}, BadLine{{"--window"}, "--window"},
                      BadLine{{"--headless", "--window", "800x600"}, "excludes"},
                      BadLine{{"--screenshot"}, "--screenshot"},
                      BadLine{{"--headless", "--screenshot", "shot.png"}, "excludes"},
                      BadLine{{"--fps", "-1"}, "-1"}, BadLine{{"--fps", "1001"}, "1001"},
                      BadLine{{"--fps", "sixty"}, "sixty"}, BadLine{{"--fps", "59.9"}, "59.9"},
                      BadLine{{"--fps"}, "--fps"}, BadLine{{"--headless", "--fps", "30"}, "excludes"},
                      BadLine{{"--autoplay", "--skill", "1.5"}, "1.5"}, BadLine{{"--autoplay", "--skill", "-0.1"}, "-0.1"},
                      BadLine{{"--autoplay", "--skill", "nan"}, "'nan'"}, BadLine{{"--skill", "0.5"}, "--autoplay"},
                      BadLine{{"--autoplay", "--script", "play.txt"}, "excludes"},
                      BadLine{{"--until-result", "0"}, "'0'"}, BadLine{{"--until-result", "two"}, "two"},
                      BadLine{{"--frames", "600", "--until-result", "2"}, "excludes"}));

// A command line that must be accepted and the window it must ask for. Here hidden is about the
// window opened for a screenshot, not about a headless run.
struct WindowLine {
    std::vector<std::string> arguments;
    int width;
    int height;
    bool hidden;
};
// Names the case in test listings.
void PrintTo(const WindowLine& c, std::ostream* os) {
    for (const std::string& argument : c.arguments) *os << argument << " ";
}

class WindowCommandLine : public ::testing::TestWithParam<WindowLine> {};

// Checks the size and the hidden flag together, so an option that sets one of them cannot quietly
// disturb the other.
TEST_P(WindowCommandLine, ReadsTheWindowToOpen) {
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed = ParseCommandLine(GetParam().arguments, out, err);
    ASSERT_FALSE(parsed.exitStatus) << err.str();
    EXPECT_EQ(parsed.options.window.width, GetParam().width);
    EXPECT_EQ(parsed.options.window.height, GetParam().height);
    EXPECT_EQ(parsed.options.window.hidden, GetParam().hidden);
}

// With no --window the size is 405 by 720, also for a screenshot. A capital X separates the
// numbers just as a small one does, and 1x1 is accepted while a width of 0 is refused above. A
// screenshot hides the window and still follows a given size, here 810 by 1440.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowCommandLine,
    ::testing::Values(WindowLine{{}, 405, 720, false}, WindowLine{{"--window", "800x600"}, 800, 600, false},
                      WindowLine{{"--window", "1080X1920"}, 1080, 1920, false},
                      WindowLine{{"--window", "1x1"}, 1, 1, false},
                      WindowLine{{"--screenshot", "shot.png", "--window", "810x1440"}, 810, 1440, true},
                      WindowLine{{"--screenshot", "shot.png"}, 405, 720, true}));

// A screenshot works together with a frame count but does not turn on headless, which it excludes.
// The second line shows that --stats is allowed in a headless run and switches on neither mute nor
// showcase.
TEST(CommandLineTest, ReadsTheWindowRunOptions) {
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed = ParseCommandLine(
        {"--mute", "--stats", "--showcase", "--screenshot", "/tmp/showcase.png", "--frames", "30"}, out, err);
    ASSERT_FALSE(parsed.exitStatus) << err.str();
    EXPECT_TRUE(parsed.options.mute);
    EXPECT_TRUE(parsed.options.stats);
    EXPECT_TRUE(parsed.options.showcase);
    EXPECT_EQ(parsed.options.screenshotFile, "/tmp/showcase.png");
    EXPECT_EQ(parsed.options.frames, 30);
    EXPECT_FALSE(parsed.options.headless);

    const ParsedCommandLine plain = ParseCommandLine({"--headless", "--stats"}, out, err);
    ASSERT_FALSE(plain.exitStatus) << err.str();
    EXPECT_FALSE(plain.options.mute);
    EXPECT_FALSE(plain.options.showcase);
    EXPECT_TRUE(plain.options.screenshotFile.empty());
}

TEST(CommandLineTest, ReadsTheFrameRateOfTheWindow) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_FALSE(ParseCommandLine({}, out, err).options.fps);  // the screen's refresh rate
    // 0 and 1000 are the ends of the accepted range; -1 and 1001 are among the refused lines
    // above.
    for (const int fps : {0, 30, 144, 1000}) {
        const ParsedCommandLine parsed = ParseCommandLine({"--fps", std::to_string(fps)}, out, err);
        ASSERT_FALSE(parsed.exitStatus) << err.str();
        EXPECT_EQ(parsed.options.fps, fps);
    }
}

// The script is read and parsed along with the command line, so its steps can be counted before
// any game exists. For the trace just the path is taken over.
TEST(CommandLineTest, ReadsTheScriptAndTheTraceFile) {
    KorvTest::TempDir folder("korv-cli");
    // The temporary stream closes at the end of the statement, so the parser finds the whole text.
    std::ofstream(folder / "run.txt") << "at 1 tap 10 10\n+0.5 quit\n";
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed = ParseCommandLine(
        {"--headless", "--script", (folder / "run.txt").string(), "--trace", "/tmp/korv-run.jsonl"}, out, err);
    ASSERT_FALSE(parsed.exitStatus) << err.str();
    EXPECT_EQ(parsed.options.scriptFile, folder / "run.txt");
    ASSERT_TRUE(parsed.options.script);
    EXPECT_EQ(parsed.options.script->steps().size(), 2u);
    EXPECT_TRUE(parsed.options.script->EndsWithQuit());
    EXPECT_EQ(parsed.options.traceFile, "/tmp/korv-run.jsonl");
}

TEST(CommandLineTest, ABadScriptLineIsOneLineAndStatusTwo) {
    KorvTest::TempDir folder("korv-cli");
    std::ofstream(folder / "bad.txt") << "at 1 tap 10 10\n\nat 2 swipe sideways\n";
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed = ParseCommandLine({"--script", (folder / "bad.txt").string()}, out, err);
    EXPECT_EQ(parsed.exitStatus, kUsageErrorStatus);
    // Compares the whole error text, so the program name, the path, the line number and the final
    // newline are all fixed, and nothing may follow.
    EXPECT_EQ(err.str(), "korv: " + (folder / "bad.txt").string() +
                             ":3: 'swipe' needs left, right, up or down, not 'sideways'\n");
}

TEST(KorvExecutableTest, HeadlessRunTicksTheFramesAndExitsCleanly) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // profile.
    const auto profile = std::filesystem::temp_directory_path() / ("korv-exe-" + std::to_string(getpid()));
    const Finished run = RunKorv("--headless --frames 30 --profile-dir " + profile.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Played 30 frames"), std::string::npos) << run.output;
    // The settings and the log must both land in the folder given by --profile-dir.
    EXPECT_TRUE(std::filesystem::exists(profile / "settings.db"));
    EXPECT_TRUE(std::filesystem::exists(profile / "korv.log"));
    // Reached even when a check above fails, because EXPECT macros let the test go on where ASSERT
    // macros would leave it.
    std::filesystem::remove_all(profile);
}

// Shows that the parser's status really becomes the exit status of the process. The single line of
// output also means that no frames were reported as played, although --headless before the unknown
// option is valid.
TEST(KorvExecutableTest, UnknownOptionIsOneLineAndStatusTwo) {
    const Finished run = RunKorv("--headless --fly");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(CountLines(run.output), 1) << run.output;
}
