#include "support/RunKorv.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

using KorvTest::Find;
using KorvTest::Finished;
using KorvTest::Records;
using KorvTest::RunKorv;

namespace {

// Headless runs of the menu and the boost shop driven only by taps on buttons by name.
class MenuShopRunTest : public ::testing::Test {
protected:
    Records Run(const std::string& script) {
        std::ofstream(folder / "script.txt") << script;
        const Finished run = RunKorv("--headless --seed 3 --script " + (folder / "script.txt").string() +
                                     " --trace " + (folder / "trace.jsonl").string() + " --profile-dir " +
                                     (folder / "profile").string());
        EXPECT_EQ(run.status, 0) << run.output;
        return KorvTest::TraceOf(folder / "trace.jsonl");
    }

    static size_t Count(const Records& records, const std::string& kind, const std::string& value) {
        size_t count = 0;
        for (const auto& record : records) count += record["kind"] == kind && record["value"] == value ? 1 : 0;
        return count;
    }

    KorvTest::TempDir folder{"korv-menushop-run"};
};

// Play on the menu opens the shop; arming the shield there and Play start a match that runs
// with the shield on.
TEST_F(MenuShopRunTest, PlayThroughTheShopWithAShieldStartsAShieldedMatch) {
    const Records records = Run(
        "at 0.5 click ButtonPlay\n"
        "+0.3 click Shield/ButtonUse\n"
        "+0.3 click ButtonPlay\n"
        "when status Run quit\n");
    const std::optional<size_t> shop = Find(records, 0, "status", "BoostShop");
    ASSERT_TRUE(shop);
    EXPECT_EQ(records[*shop]["before"], "Menu");
    const std::optional<size_t> start = Find(records, *shop, "status", "StartGame");
    ASSERT_TRUE(start);
    const std::optional<size_t> play = Find(records, *start, "event", "ButtonPlay");
    ASSERT_TRUE(play) << "the shop's Play raises its button event after the match has started";
    EXPECT_TRUE(Find(records, *play, "event", "PlayerUsedShield"));
    EXPECT_TRUE(Find(records, *play, "status", "Run"));
    EXPECT_FALSE(Find(records, 0, "error"));
}

// Without arming anything the match starts without a shield; Back goes to the menu with only its
// own click, and Play works again from there.
TEST_F(MenuShopRunTest, BackReturnsToTheMenuAndNothingIsArmedUnlessUsed) {
    const Records records = Run(
        "at 0.5 click ButtonPlay\n"
        "+0.3 click ButtonBack\n"
        "+0.3 click ButtonPlay\n"
        "+0.3 click ButtonPlay\n"
        "when status Run quit\n");
    const std::optional<size_t> back = Find(records, 0, "status", "Menu");
    ASSERT_TRUE(back);
    const std::optional<size_t> shop = Find(records, 0, "status", "BoostShop");
    ASSERT_TRUE(shop);
    const std::optional<size_t> menuAgain = Find(records, *shop, "status", "Menu");
    ASSERT_TRUE(menuAgain);
    EXPECT_EQ(records[*menuAgain]["before"], "BoostShop");
    const size_t nextTap = Find(records, *menuAgain, "input").value_or(records.size());
    std::vector<std::string> events;
    for (size_t i = *shop; i < nextTap; ++i) {
        if (records[i]["kind"] == "event") events.push_back(records[i]["value"]);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"ButtonPlay", "ButtonSettingBack"}))
        << "the menu's Play click, then Back's own click and nothing else";
    EXPECT_EQ(Count(records, "status", "BoostShop"), 2u);
    EXPECT_TRUE(Find(records, *menuAgain, "status", "Run"));
    EXPECT_EQ(Count(records, "event", "PlayerUsedShield"), 0u);
}

// The menu's Settings button opens the settings with its button event.
TEST_F(MenuShopRunTest, SettingsButtonOpensTheSettings) {
    const Records records = Run(
        "at 0.5 click ButtonSetting\n"
        "+0.3 quit\n");
    const std::optional<size_t> setting = Find(records, 0, "status", "Setting");
    ASSERT_TRUE(setting);
    EXPECT_EQ(records[*setting]["before"], "Menu");
    EXPECT_TRUE(Find(records, *setting, "event", "ButtonSetting"));
}

}  // namespace
