// Runs of the built game on input that cannot be used: each ends with its documented exit
// status and a clear line, never with a signal.
#include "support/RunKorv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using KorvTest::Finished;
using KorvTest::RunKorv;
namespace fs = std::filesystem;

namespace {

// A file that is there but answers every read with an I/O error.
constexpr const char* kFailingFile = "/proc/self/mem";

std::vector<nlohmann::json> TraceOf(const fs::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    return records;
}

int CountKind(const std::vector<nlohmann::json>& records, const std::string& kind) {
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [&](const nlohmann::json& record) { return record["kind"] == kind; }));
}

class BadInputRunTest : public ::testing::Test {
protected:
    // A copy of the shipped data the test may break.
    fs::path CopyOfTheData() {
        const fs::path data = folder / "data";
        fs::copy(KORV_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
        return data;
    }
    // Puts something unreadable where a data file was: a folder, or a file whose reads fail.
    static void MakeUnreadable(const fs::path& file, bool asFolder) {
        fs::remove(file);
        if (asFolder) {
            fs::create_directory(file);
        } else {
            fs::create_symlink(kFailingFile, file);
        }
    }
    std::string Profile() const { return " --profile-dir " + (folder / "profile").string(); }
    std::string Trace() const { return " --trace " + (folder / "trace.jsonl").string(); }
    std::string Script(const std::string& text) const {
        std::ofstream(folder / "script.txt") << text;
        return " --script " + (folder / "script.txt").string();
    }

    KorvTest::TempDir folder{"korv-bad-input"};
};

}  // namespace

TEST_F(BadInputRunTest, AScriptWhoseReadingFailsIsStatusTwo) {
    fs::create_symlink(kFailingFile, folder / "failing.txt");
    const Finished run = RunKorv("--headless --script " + (folder / "failing.txt").string() + Profile());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST_F(BadInputRunTest, AnUnreadableSceneFilePlaysOnTheDefaults) {
    for (const bool asFolder : {true, false}) {
        SCOPED_TRACE(asFolder ? "folder" : "failing read");
        const fs::path data = CopyOfTheData();
        MakeUnreadable(data / "Scene" / "Game.json", asFolder);
        const Finished run = RunKorv("--headless --frames 30 --data-dir " + data.string() + Trace() + Profile());
        EXPECT_EQ(run.status, 0) << run.output;
        const std::vector<nlohmann::json> records = TraceOf(folder / "trace.jsonl");
        EXPECT_GE(CountKind(records, "status"), 1) << "the game reached its menu";
        fs::remove_all(data);
    }
}

TEST_F(BadInputRunTest, CheckConfigReportsAnUnreadableDataFile) {
    for (const char* file : {"Animation/Clips.txt", "Config/ConfigTeam.txt", "Scene/Game.json"}) {
        for (const bool asFolder : {true, false}) {
            SCOPED_TRACE(std::string(file) + (asFolder ? " as a folder" : " failing to read"));
            const fs::path data = CopyOfTheData();
            MakeUnreadable(data / file, asFolder);
            const Finished run = RunKorv("--check-config --data-dir " + data.string());
            EXPECT_EQ(run.status, 1) << run.output;
            EXPECT_NE(run.output.find(file), std::string::npos) << run.output;
            // The reading fault is reported, not what the missing content would break.
            EXPECT_EQ(run.output.find("clips played"), std::string::npos) << run.output;
            fs::remove_all(data);
        }
    }
}

// A frame step must be a finite number above 0.
TEST_F(BadInputRunTest, ANonFiniteFrameStepIsStatusTwo) {
    for (const char* step : {"inf", "INF", "infinity", "-inf", "nan", "NAN", "1e39"}) {
        SCOPED_TRACE(step);
        fs::remove(folder / "trace.jsonl");
        const Finished run = RunKorv(std::string("--headless --frames 3 --dt ") + step + Trace() + Profile());
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_FALSE(fs::exists(folder / "trace.jsonl"));
    }
}

// A "when" line that waits for a name the game never writes would wait for ever.
TEST_F(BadInputRunTest, AScriptWaitingForAnUnknownStatusOrEventIsStatusTwo) {
    for (const char* line : {"when status NoSuchStatus quit", "when event NoSuchEvent quit", "when status run quit",
                             "when event Run quit"}) {
        SCOPED_TRACE(line);
        fs::remove(folder / "trace.jsonl");
        const Finished run = RunKorv("--headless" + Script(std::string("at 0.1 tap 1 1\n") + line + "\n") + Trace() +
                                     Profile());
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_FALSE(fs::exists(folder / "trace.jsonl"));
    }
    const Finished known = RunKorv("--headless" + Script("when status Menu quit\n") + Trace() + Profile());
    EXPECT_EQ(known.status, 0) << known.output;
    EXPECT_EQ(CountKind(TraceOf(folder / "trace.jsonl"), "input"), 1);
}

// A script ending in "quit" whose quit never comes: the run stops after an hour of game time
// (120 steps of 30 s here) with an error record and status 1.
TEST_F(BadInputRunTest, AScriptWhoseQuitNeverComesStopsAfterAnHourOfGameTime) {
    const Finished run =
        RunKorv("--headless --dt 30" + Script("at 1e300 tap 1 1\nquit\n") + Trace() + Profile());
    EXPECT_EQ(run.status, 1) << run.output;
    const std::vector<nlohmann::json> records = TraceOf(folder / "trace.jsonl");
    ASSERT_FALSE(records.empty());
    const nlohmann::json& last = records.back();
    EXPECT_EQ(last["kind"], "error");
    EXPECT_EQ(last["frame"], 120);
    EXPECT_EQ(last["time"], 3600);
    EXPECT_EQ(CountKind(records, "input"), 0);
    EXPECT_EQ(CountKind(records, "error"), 1);
}

// --frames stops a run as before, however long its script would wait.
TEST_F(BadInputRunTest, FramesStillStopARunWhoseScriptWaits) {
    const Finished run = RunKorv("--headless --frames 20" + Script("at 1e300 tap 1 1\nquit\n") + Trace() + Profile());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(CountKind(TraceOf(folder / "trace.jsonl"), "error"), 0);
}

// The line about a bad value shows a short, escaped piece of it, whatever was typed.
TEST_F(BadInputRunTest, AnErrorLineQuotesAHugeOrRawValueShortAndEscaped) {
    const std::string huge(100000, '7');
    const Finished option = RunKorv("--headless --frames " + huge + "x" + Profile());
    EXPECT_EQ(option.status, 2);
    EXPECT_LT(option.output.size(), 400u) << option.output.substr(0, 400);

    const Finished script = RunKorv("--headless" + Script("key \x1B[2J" + std::string(5 * 1024 * 1024, 'K') + "\n") +
                                    Profile());
    EXPECT_EQ(script.status, 2);
    EXPECT_LT(script.output.size(), 400u + (folder / "script.txt").string().size()) << script.output.substr(0, 400);
    EXPECT_EQ(script.output.find('\x1B'), std::string::npos);

    const Finished raw = RunKorv("--window \"$(printf '\\033]0;title\\007')\"" + Profile());
    EXPECT_EQ(raw.status, 2);
    EXPECT_EQ(raw.output.find('\x1B'), std::string::npos) << raw.output;
    EXPECT_EQ(raw.output.find('\x07'), std::string::npos) << raw.output;
}
