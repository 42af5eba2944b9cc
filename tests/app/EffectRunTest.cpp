// A headless attack seen through the effect records of its trace: the kick's trail behind the
// ball and its switch-off, the star burst of the goal.
#include "support/MissionData.h"
#include "support/RunKorv.h"
#include "support/TraceRecords.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using KorvTest::Finished;
using KorvTest::RunKorv;
namespace fs = std::filesystem;

namespace {

using KorvTest::Records;
using KorvTest::TraceOf;

// The tutorial attack: a swipe each way, then at the kick's wind-up a drag from the footballer to
// high in the middle of the goal, over the goalkeeper.
constexpr const char* kTutorialAttack =
    "at 1 key Space\n"
    "when event ButtonPause swipe left\n"
    "when event ButtonPause swipe right\n"
    "when event PlayerBeginKick drag @Player @Goal+0,40 0.3\n"
    "+6 quit\n";

std::optional<size_t> FindEvent(const Records& records, const std::string& value) {
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]["kind"] == "event" && records[i]["value"] == value) return i;
    }
    return std::nullopt;
}

struct Effect {
    std::string name;
    std::string action;
    double time = 0.0;
    size_t index = 0;
};

// Whether the record at `answer` answers the event at `event`: it comes after it with only the
// event's sounds between (the sound table answers each event before the effect table).
bool AnswersEvent(const Records& records, size_t event, size_t answer) {
    if (answer <= event) return false;
    for (size_t i = event + 1; i < answer; ++i) {
        if (records[i]["kind"] != "sound") return false;
    }
    return true;
}

std::vector<Effect> EffectsOf(const Records& records) {
    std::vector<Effect> effects;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]["kind"] != "effect") continue;
        effects.push_back({records[i]["name"], records[i]["action"], records[i]["time"].get<double>(), i});
    }
    return effects;
}

TEST(EffectRunTest, AScoredAttackShowsTheKickTrailAndTheStarBurst) {
    KorvTest::TempDir folder{"korv-effect-run"};
    std::ofstream(folder / "script.txt") << kTutorialAttack;
    const fs::path data = KorvTest::CopyOfTheDataWithMissions(
        folder.path(), std::string(KorvTest::kShippedTutorial) + std::string(KorvTest::kClearMiddleMissions));
    const Finished run = RunKorv("--headless --seed 7 --data-dir " + data.string() + " --script " +
                                 (folder / "script.txt").string() + " --trace " + (folder / "trace.jsonl").string() +
                                 " --profile-dir " + (folder / "profile").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const Records records = TraceOf(folder / "trace.jsonl");

    const std::optional<size_t> kick = FindEvent(records, "PlayerKickDone");
    const std::optional<size_t> win = FindEvent(records, "PlayerWin");
    ASSERT_TRUE(kick && win) << "the attack did not score";
    std::vector<Effect> trail;
    std::vector<Effect> star;
    for (const Effect& effect : EffectsOf(records)) {
        if (effect.name == "EF_BallFire_02") trail.push_back(effect);
        if (effect.name == "Ef_StarFlash") star.push_back(effect);
        EXPECT_NE(effect.name, "EF_BallFire_01") << "no fire ball was armed";
        EXPECT_NE(effect.name, "EF_Shield") << "no shield was armed";
    }
    // The trail starts with the kick, right after its event and its sounds, runs 2.5 s and goes off on the frame
    // after (one more when the frame times do not add up to 2.5 exactly).
    ASSERT_EQ(trail.size(), 2u);
    EXPECT_EQ(trail[0].action, "start");
    EXPECT_TRUE(AnswersEvent(records, *kick, trail[0].index)) << "record " << trail[0].index << ", kick " << *kick;
    EXPECT_EQ(trail[1].action, "stop");
    EXPECT_GT(trail[1].time - trail[0].time, 2.5);
    EXPECT_LT(trail[1].time - trail[0].time, 2.5 + 2.5 / 60.0);
    // The star burst comes with the won step.
    ASSERT_EQ(star.size(), 1u);
    EXPECT_EQ(star[0].action, "start");
    EXPECT_TRUE(AnswersEvent(records, *win, star[0].index)) << "record " << star[0].index << ", win " << *win;
    EXPECT_LT(trail[0].index, star[0].index);
}

}  // namespace
