// A headless attack with a bonus item on the ball's path: the kicked ball collects it, read back
// from the trace records.
#include "support/RunKorv.h"
#include "support/TraceRecords.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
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

// The tutorial's attack: a swipe each way when it stops for them, then a drag from the
// footballer to the goal at the kick's wind-up; the ball flies straight down the middle.
constexpr const char* kAttack =
    "at 1 key Space\n"
    "when event ButtonPause swipe left\n"
    "when event ButtonPause swipe right\n"
    "when event PlayerBeginKick drag @Player @Goal 0.3\n"
    "+6 quit\n";

constexpr const char* kItemCues[] = {"BallBumpItemExtraScore", "BallBumpItemFireBall", "BallBumpItemShield"};

std::optional<size_t> FindEvent(const Records& records, size_t from, const std::string& value) {
    for (size_t i = from; i < records.size(); ++i) {
        if (records[i]["kind"] == "event" && records[i]["value"] == value) return i;
    }
    return std::nullopt;
}

std::vector<size_t> ItemPickUps(const Records& records) {
    std::vector<size_t> found;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]["kind"] != "event") continue;
        const std::string value = records[i]["value"].get<std::string>();
        if (std::find(std::begin(kItemCues), std::end(kItemCues), value) != std::end(kItemCues)) found.push_back(i);
    }
    return found;
}

class ItemRunTest : public ::testing::Test {
protected:
    // A copy of the shipped data whose scene values show an item at every mission load, standing
    // still in the middle of the pitch where the ball passes (or `itemZ` elsewhere).
    void WriteData(float itemZ) {
        fs::copy(KORV_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
        const fs::path file = data / "Scene" / "Game.json";
        nlohmann::json values = nlohmann::json::parse(std::ifstream(file));
        values["ItemController"]["percent"] = 100;
        for (const char* item : {"ItemExtraScore", "ItemFireBall", "ItemShield"}) values[item]["speed"] = 0;
        values["Pitch"]["itemZ"] = itemZ;
        std::ofstream(file) << values.dump(2);
    }

    Records Run() {
        std::ofstream(folder.path() / "script.txt") << kAttack;
        const Finished run = RunKorv("--headless --seed 7 --data-dir " + data.string() + " --script " +
                                     (folder.path() / "script.txt").string() + " --trace " +
                                     (folder.path() / "trace.jsonl").string() + " --profile-dir " +
                                     (folder.path() / "profile").string());
        EXPECT_EQ(run.status, 0) << run.output;
        return TraceOf(folder.path() / "trace.jsonl");
    }

    KorvTest::TempDir folder{"korv-item-run"};
    fs::path data = folder.path() / "data";
};

}  // namespace

// The item is created at the mission load, the kicked ball passes through it on its way to the
// goal and collects it once; the goalkeeper saw the shot coming through the item, as soon as
// the ball left the foot, and the shot still scores.
TEST_F(ItemRunTest, AKickedBallThroughAnItemCollectsIt) {
    WriteData(131.0f);
    const Records records = Run();
    const std::optional<size_t> created = FindEvent(records, 0, "CreateItem");
    ASSERT_TRUE(created.has_value()) << "no item at the mission load";
    const std::optional<size_t> kick = FindEvent(records, *created, "PlayerKickDone");
    ASSERT_TRUE(kick.has_value()) << "the ball was never kicked";
    const std::vector<size_t> pickUps = ItemPickUps(records);
    ASSERT_EQ(pickUps.size(), 1u) << "the item was collected " << pickUps.size() << " times";
    EXPECT_GT(pickUps.front(), *kick) << "collected before the kick";
    const std::optional<size_t> win = FindEvent(records, *kick, "PlayerWin");
    ASSERT_TRUE(win.has_value()) << "the shot through the item did not score";
    EXPECT_GT(*win, pickUps.front());
    // The goalkeeper's dive (one of his Claw cues) comes on the kick's own frames, not once the
    // ball has passed the item.
    std::optional<size_t> dive;
    for (size_t i = *kick; i < records.size() && !dive; ++i) {
        if (records[i]["kind"] == "event" && records[i]["value"].get<std::string>().starts_with("GoalKeeperClaw")) dive = i;
    }
    ASSERT_TRUE(dive.has_value());
    EXPECT_LT(*dive, pickUps.front());
}

// The footballer dribbling the ball to the kick line never collects an item: the ball at his
// foot runs through one floating in his lane before the kick line, and it is not collected.
TEST_F(ItemRunTest, TheDribbledBallCollectsNoItem) {
    WriteData(90.0f);
    const Records records = Run();
    ASSERT_TRUE(FindEvent(records, 0, "CreateItem").has_value());
    ASSERT_TRUE(FindEvent(records, 0, "PlayerKickDone").has_value());
    EXPECT_TRUE(ItemPickUps(records).empty());
}

