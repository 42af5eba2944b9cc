// A headless run of the tutorial's attack, heard through its trace: every sound that starts is a
// "sound" record right after the event that plays it, in the order the player hears them.
#include "support/MissionData.h"
#include "support/RunKorv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Records = std::vector<nlohmann::json>;

Records TraceOf(const std::filesystem::path& file) {
    Records records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    return records;
}

// One sound the player hears: the event (or status) just before it and the sound id.
struct Heard {
    std::string after;
    int id;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& heard, std::ostream* out) { *out << heard.after << " → " << heard.id; }

TEST(SoundRunTest, TheTutorialAttackIsHeardInTheOrderItsEventsCome) {
    KorvTest::TempDir folder("korv-sound-run");
    std::ofstream(folder / "script.txt") << "at 1 key Space\n"
                                            "when event ButtonPause swipe left\n"
                                            "when event ButtonPause swipe right\n"
                                            "when event PlayerBeginKick drag @Player @Goal+0,40 0.3\n"
                                            "+6 quit\n";
    const std::filesystem::path data = KorvTest::CopyOfTheDataWithMissions(
        folder.path(), std::string(KorvTest::kShippedTutorial) + std::string(KorvTest::kClearMiddleMissions));
    const KorvTest::Finished run = KorvTest::RunKorv(
        "--headless --seed 7 --data-dir " + data.string() + " --script " + (folder / "script.txt").string() +
        " --trace " + (folder / "trace.jsonl").string() + " --profile-dir " + (folder / "profile").string());
    ASSERT_EQ(run.status, 0) << run.output;

    std::vector<Heard> heard;
    std::string last;
    std::map<int, std::string> clips;
    for (const nlohmann::json& record : TraceOf(folder / "trace.jsonl")) {
        if (record["kind"] == "event" || record["kind"] == "status") last = record["value"].get<std::string>();
        if (record["kind"] != "sound") continue;
        heard.push_back({last, record["id"].get<int>()});
        clips[record["id"].get<int>()] = record["clip"].get<std::string>();
        if (record["id"] == 18) {
            EXPECT_TRUE(record["loop"].get<bool>());
            EXPECT_GT(record["volume"].get<double>(), 0.0);
        }
        if (record["id"] == 2) {  // the music loops at full volume from its first note
            EXPECT_TRUE(record["loop"].get<bool>());
            EXPECT_EQ(record["volume"].get<double>(), 1.0);
        }
        if (record["id"] == 3) {
            EXPECT_EQ(record["delay"].get<double>(), 0.5);
        }
    }
    const std::vector<Heard> expected = {
        {"PlayerIdle", 3},                                         // the footballer stands at the start
        {"Menu", 2},                                               // the music
        {"PlayerIdle", 3},                                         // the tutorial's attack
        {"ButtonPause", 17},        {"PlayerChangeLaneLeft", 4},  // the hint's pause, the swipe
        {"PlayerHaveGood", 18},                                    // the crowd swells at the near miss
        {"ButtonPause", 17},        {"PlayerChangeLaneLeft", 4}, {"PlayerChangeLaneRight", 4},
        {"PlayerKickDone", 6},                                     // the kick
        {"PlayerWin", 10},          {"PlayerWin", 15},             // the cheer and the fanfare of the goal
        {"PlayerIdle", 3},                                         // the next attack
    };
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(clips[2], "Sounds/MusicStadium");
    EXPECT_EQ(clips[6], "Sounds/KickThump");
}

}  // namespace
