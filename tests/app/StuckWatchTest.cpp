/*
 * Feeds hand-made trace records to a StuckWatch and checks what it says at a chosen time. Each
 * case passes its records in order through Take, then asks StuckText once. Time is just a number
 * in the records, so no game runs.
 */
#include "StuckWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using KorvApp::StuckWatch;
using KorvEngine::TraceRecord;

namespace {

TraceRecord Status(double time, const std::string& value) { return {0, time, "status", {{"value", value}}}; }
TraceRecord Event(double time, const std::string& value) { return {0, time, "event", {{"value", value}}}; }

struct StuckCase {
    const char* name;
    std::vector<TraceRecord> records;
    double now;
    std::optional<std::string> stuckIn;  // the status named, or nothing when not stuck
};

class StuckWatchCases : public ::testing::TestWithParam<StuckCase> {};

TEST_P(StuckWatchCases, NamesTheStatusThatStayedForTheBound) {
    StuckWatch watch;
    for (const TraceRecord& record : GetParam().records) watch.Take(record);
    const std::optional<std::string> text = watch.StuckText(GetParam().now);
    if (!GetParam().stuckIn) {
        // The message reads *text only when the check fails, and then text holds a value.
        EXPECT_FALSE(text) << *text;
        return;
    }
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "stuck: the game stayed in status " + *GetParam().stuckIn + " for 60 s of game time");
}

// The wait runs from the first record of the current status, and the bound itself counts: 61 - 1 =
// 60 is stuck, 60.99 - 1 = 59.99 is not. With no status at all, time 60 is already stuck, in
// "None".
INSTANTIATE_TEST_SUITE_P(
    Cases, StuckWatchCases,
    ::testing::Values(
        StuckCase{"NoStatusYet", {}, 60.0, "None"},
        StuckCase{"JustUnderTheBound", {Status(1.0, "Menu")}, 60.99, std::nullopt},
        StuckCase{"AtTheBound", {Status(1.0, "Menu")}, 61.0, "Menu"},
        StuckCase{"ANewStatusRestartsTheWait", {Status(1.0, "Menu"), Status(50.0, "BoostShop")}, 100.0, std::nullopt},
        StuckCase{"TheSameStatusAgainIsNoChange", {Status(1.0, "Run"), Status(30.0, "Run")}, 61.0, "Run"},
        StuckCase{"EventsAreNoChange", {Status(1.0, "Finish"), Event(40.0, "PlayerWin")}, 61.5, "Finish"},
        StuckCase{"TheLatestStatusIsNamed",
                  {Status(1.0, "Menu"), Status(2.0, "StartGame"), Status(3.0, "Pause")},
                  63.0,
                  "Pause"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
