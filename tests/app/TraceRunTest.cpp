/*
 * Runs the game headless as a separate program and judges it by its exit status, its output and
 * the trace it leaves. A test writes a script into a temporary folder, passes its path through
 * RunKorv, then reads the trace back as one JSON record per line. Runs that play to an end exit
 * with 0; a script or trace path that is refused exits with 2 and one line of output.
 */
#include "support/TempDir.h"

#include "support/RunKorv.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using KorvTest::Finished;
using KorvTest::RunKorv;

namespace {

// Binary mode keeps the bytes as written, which the byte-for-byte comparison needs. A file that
// cannot be opened reads as empty text.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ordered_json keeps the keys in the order of the file, where plain json would sort them; the
// check of frame, time, kind depends on it. A line that is not JSON throws and so fails the test.
std::vector<nlohmann::ordered_json> ReadLines(const std::string& text) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

// Counts newline characters, so a last line without one is not counted.
int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

constexpr const char* kScript =
    "# every action once\n"
    "at 0.5 tap 405 720\n"
    "+0.25 swipe left\n"
    "+0.25 drag 100 100 300 500 0.3 via 200 200\n"
    "+0.5 click NoSuchButton\n"
    "+0.1 down 10 10\n"
    "+0.1 key Escape\n"
    "+0.1 quit\n";

class TraceRunTest : public ::testing::Test {
protected:
    // The folder member is built before this body runs, and the temporary stream closes at the end
    // of the statement, so the script is complete on disk before a run reads it.
    TraceRunTest() { std::ofstream(folder / "script.txt") << kScript; }

    // A headless run of the script with its own profile, writing the trace file given.
    Finished Run(const std::string& trace, const std::string& more = "") {
        // The profile folder takes its name from the trace, as in profile-first.jsonl, so a second
        // run in the same test does not start from what the first one saved. Text in more is
        // appended directly after that path and must begin with a space.
        return RunKorv("--headless --seed 7 --script " + (folder / "script.txt").string() + " --trace " +
                       (folder / trace).string() + " --profile-dir " + (folder / ("profile-" + trace)).string() +
                       more);
    }

    KorvTest::TempDir folder{"korv-trace-run"};
};

}  // namespace

TEST_F(TraceRunTest, SameSeedAndScriptGiveTheSameTraceByteForByte) {
    const Finished first = Run("first.jsonl");
    const Finished second = Run("second.jsonl");
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    const std::string trace = ReadAll(folder / "first.jsonl");
    // The runs differ only in their trace and profile paths, so this also requires that neither
    // path shows up in a record.
    EXPECT_EQ(trace, ReadAll(folder / "second.jsonl"));

    const std::vector<nlohmann::ordered_json> lines = ReadLines(trace);
    std::vector<std::string> actions;
    for (const nlohmann::ordered_json& line : lines) {
        // Three keys are read through the iterator below, so a shorter record has to end the test
        // here.
        ASSERT_GE(line.size(), 3u);
        auto key = line.begin();
        EXPECT_EQ((key++).key(), "frame") << line;
        EXPECT_EQ((key++).key(), "time") << line;
        EXPECT_EQ(key.key(), "kind") << line;
        if (line["kind"] == "input") actions.push_back(line["action"]);
    }
    // An action is recorded as the script wrote it, without its time. The click on a missing
    // button is listed too: its failure is a separate error record.
    EXPECT_EQ(actions, (std::vector<std::string>{"tap 405 720", "swipe left", "drag 100 100 300 500 0.3 via 200 200",
                                                 "click NoSuchButton", "down 10 10", "key Escape", "quit"}));
    const auto error = std::find_if(lines.begin(), lines.end(), [](const auto& line) { return line["kind"] == "error"; });
    ASSERT_NE(error, lines.end());
    EXPECT_EQ((*error)["text"], "click: no active UI object named 'NoSuchButton'");

    // The run ended on the frame the script quit, not after the default 600 frames.
    const int quitFrame = lines.back()["frame"];
    EXPECT_EQ(lines.back()["action"], "quit");
    // The frame number of the quit record is also the count of frames played: a quit on frame 100
    // must print "Played 100 frames".
    EXPECT_NE(first.output.find("Played " + std::to_string(quitFrame) + " frames"), std::string::npos) << first.output;
}

TEST_F(TraceRunTest, FramesStopTheRunBeforeTheScriptQuits) {
    // The 40 frames end between the tap at 0.5 s and the swipe, which is due 0.25 s later.
    const Finished run = Run("short.jsonl", " --frames 40");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Played 40 frames"), std::string::npos) << run.output;
    std::vector<nlohmann::ordered_json> inputs;
    for (const auto& line : ReadLines(ReadAll(folder / "short.jsonl"))) {
        if (line["kind"] == "input") inputs.push_back(line);
    }
    ASSERT_EQ(inputs.size(), 1u) << "only the tap at 0.5 s comes within 40 frames";
    EXPECT_EQ(inputs[0]["action"], "tap 405 720");
}

TEST_F(TraceRunTest, ABadScriptIsOneLineAndStatusTwoAndNothingRuns) {
    std::ofstream(folder / "bad.txt") << "at 1 tap 1 1\n# fine so far\nat 2 jump\nquit\n";
    const Finished run = RunKorv("--headless --script " + (folder / "bad.txt").string() + " --trace " +
                                 (folder / "bad.jsonl").string() + " --profile-dir " + (folder / "p").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "korv: " + (folder / "bad.txt").string() + ":3: unknown action 'jump'\n");
    // The script is checked before the trace file is opened, so a refusal leaves no empty trace
    // behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "bad.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(folder / "p")) << "a refused run touches no profile";
}

TEST_F(TraceRunTest, ATraceFileThatCannotBeWrittenStopsTheRunWithStatusTwo) {
    // The parent folders do not exist and the game is expected not to create them.
    const Finished run = RunKorv("--headless --frames 5 --trace " + (folder / "no" / "such" / "t.jsonl").string() +
                                 " --profile-dir " + (folder / "p").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(CountLines(run.output), 1) << run.output;
    EXPECT_NE(run.output.find("Cannot write the trace file"), std::string::npos) << run.output;
}

// Scripts aim at scene objects by name: an interface object of the game scene is tapped at the
// centre of its rect (the menu panel covers the whole 810 × 1440 screen), the input record saying
// where; a name the scene does not hold skips its line with an error record, and the script goes on.
TEST_F(TraceRunTest, NamedPointsAimAtTheGameScenesObjects) {
    std::ofstream(folder / "aim.txt") << "at 0.5 tap @Menu+10,-20\n"
                                         "+0.1 drag @Menu @Menu-100,300 0.2\n"
                                         "+0.5 tap @NoSuchObject\n"
                                         "+0.1 quit\n";
    // Run always passes script.txt, so a test with its own script builds the whole command itself.
    const Finished run = RunKorv("--headless --seed 7 --script " + (folder / "aim.txt").string() + " --trace " +
                                 (folder / "aim.jsonl").string() + " --profile-dir " + (folder / "p").string());
    // A name that is not found during play does not change the exit status, unlike a mistake in
    // the script's grammar.
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> actions, points, errors;
    for (const nlohmann::ordered_json& line : ReadLines(ReadAll(folder / "aim.jsonl"))) {
        if (line["kind"] == "input") {
            actions.push_back(line["action"]);
            // Records without points get "-", which keeps points and actions at matching indexes.
            points.push_back(line.value("points", "-"));
        }
        if (line["kind"] == "error") errors.push_back(line["text"]);
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"tap @Menu+10,-20", "drag @Menu @Menu-100,300 0.2", "tap @NoSuchObject",
                                                 "quit"}));
    // The menu panel covers the interface, which stands over the banner strip: its centre is in
    // the middle of the screen's width, at or above the middle of its height.
    ASSERT_EQ(points.size(), 4u);
    float x = 0.0f, y = 0.0f;
    // The drag starts at @Menu with no offset, so its first two numbers are the centre itself. The
    // other expected points are worked out from them.
    ASSERT_EQ(std::sscanf(points[1].c_str(), "%f %f", &x, &y), 2) << points[1];
    EXPECT_EQ(x, 405.0f);
    EXPECT_GE(y, 720.0f);
    EXPECT_LT(y, 1000.0f);
    // With a centre of 405, 720 the tap lands at 415, 700 and the drag ends at 305, 1020.
    EXPECT_EQ(points[0], fmt::format("{} {}", x + 10.0f, y - 20.0f));
    EXPECT_EQ(points[1], fmt::format("{} {} {} {}", x, y, x - 100.0f, y + 300.0f));
    EXPECT_EQ(points[2], "-") << "a skipped line says nowhere";
    EXPECT_EQ(errors,
              std::vector<std::string>{"line 3: @NoSuchObject: no active object is named 'NoSuchObject'; the line is skipped"});
}

// A malformed offset is found while the script is read, before any scene exists, whereas an
// unknown name only shows once its line is played. Here +60 gives DX without DY.
TEST_F(TraceRunTest, ABadNamedPointIsAScriptErrorAndNothingRuns) {
    std::ofstream(folder / "bad.txt") << "at 1 tap @Menu\n+1 drag @Menu @Goal+60 0.3\nquit\n";
    const Finished run = RunKorv("--headless --script " + (folder / "bad.txt").string() + " --profile-dir " +
                                 (folder / "p").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "korv: " + (folder / "bad.txt").string() +
                              ":2: '@Goal+60' needs its offset in pixels as @NAME+DX,DY or @NAME-DX,DY\n");
}
