// A match paused and left with taps on the score table's pause button, the pause screen and the
// settings, and the back key, read back from the trace of a headless run.
#include "support/RunKorv.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using KorvTest::Records;

// The status and event records of a trace, in order, as "status X" and "event Y".
std::vector<std::string> Flow(const Records& records) {
    std::vector<std::string> flow;
    for (const auto& record : records) {
        const std::string kind = record["kind"];
        if (kind == "status" || kind == "event" || kind == "error") {
            flow.push_back(kind + " " + (kind == "error" ? record["text"].get<std::string>()
                                                         : record["value"].get<std::string>()));
        }
    }
    return flow;
}

// Whether `wanted` appears in `flow` in this order (other entries may come between).
bool InOrder(const std::vector<std::string>& flow, const std::vector<std::string>& wanted) {
    size_t next = 0;
    for (const std::string& entry : flow) {
        if (next < wanted.size() && entry == wanted[next]) ++next;
    }
    return next == wanted.size();
}

// A headless run of the script on a fresh profile; its trace records.
Records RunScript(const KorvTest::TempDir& folder, const std::string& script) {
    std::ofstream(folder / "script.txt") << script;
    const KorvTest::Finished run =
        KorvTest::RunKorv("--headless --seed 7 --profile-dir " + (folder / "profile").string() + " --script " +
                          (folder / "script.txt").string() + " --trace " + (folder / "trace.jsonl").string());
    EXPECT_EQ(run.status, 0) << run.output;
    return KorvTest::TraceOf(folder / "trace.jsonl");
}

// How many sounds start on the frame of the event with this value (-1: no such event).
int SoundsWithEvent(const Records& records, const std::string& value) {
    for (const auto& record : records) {
        if (record["kind"] != "event" || record["value"] != value) continue;
        int sounds = 0;
        for (const auto& other : records) {
            if (other["kind"] == "sound" && other["frame"] == record["frame"]) ++sounds;
        }
        return sounds;
    }
    return -1;
}

TEST(PauseRunTest, PauseResumeSettingsAndExitAreReachedByTapsAndTheBackKey) {
    KorvTest::TempDir folder{"korv-pause-run"};
    const Records records = RunScript(folder, "at 1 key Space\n"
                                            "when status Run click ButtonPause\n"
                                            "+0.5 click ButtonResume\n"
                                            "+1 key Escape\n"
                                            "+0.5 click ButtonCancel\n"
                                            "+0.5 click ButtonPause\n"
                                            "+0.5 click ButtonSetting\n"
                                            "+0.5 click ButtonExit\n"
                                            "+0.5 click ButtonExit\n"
                                            "+0.5 quit\n");
    const std::vector<std::string> flow = Flow(records);
    for (const std::string& entry : flow) EXPECT_NE(entry.rfind("error ", 0), 0u) << entry;
    EXPECT_TRUE(InOrder(flow, {"status Run", "status Pause", "event ButtonPause",        // pause button
                               "status Resume", "status Run", "event ButtonResume",      // Resume
                               "status Pause",                                           // back key
                               "status Run",                                             // its No
                               "status Pause", "event ButtonPause",                      // pause button
                               "status Setting", "event ButtonPauseSetting",             // Settings
                               "event ButtonSettingBack", "status Pause",                // Back
                               "status Menu", "event ButtonExitRound"}));                // Exit
}

// Sound turned off in the settings: the back button's own click is still heard, the pause
// screen's Exit after it is not.
TEST(PauseRunTest, TheBackButtonIsHeardWithTheOldSoundSetting) {
    KorvTest::TempDir folder{"korv-pause-sound"};
    const Records records = RunScript(folder,
                                "at 1 key Space\n"
                                "when status Run click ButtonPause\n"
                                "+0.3 click ButtonSetting\n"
                                "+0.3 click ToggleSound\n"
                                "+0.3 click ButtonExit\n"
                                "+0.3 click ButtonExit\n"
                                "+0.5 quit\n");
    EXPECT_EQ(SoundsWithEvent(records, "ButtonSound"), 1);
    EXPECT_EQ(SoundsWithEvent(records, "ButtonSettingBack"), 1);
    EXPECT_EQ(SoundsWithEvent(records, "ButtonExitRound"), 0);
}

}  // namespace
