#include "bot/DodgePlanner.h"

#include "core/KorvDefine.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

using KorvProject::BotTuning;
using KorvProject::DodgePlan;
using KorvProject::DodgePlanner;
using KorvProject::KorvDefine;
using KorvProject::PitchThreat;
using KorvProject::RunnerView;
using Kind = PitchThreat::Kind;

namespace {

// A threat `ahead` units in front of a footballer at z 0, standing in a lane (or between two).
PitchThreat Still(int id, Kind kind, float lane, float ahead) {
    return PitchThreat{kind, id, {lane * KorvDefine::LANE_WIDTH, ahead}, {0.0f, 0.0f}, false};
}

// A defender in his slide, `ahead` units in front, moving by this velocity.
PitchThreat Sliding(int id, float lane, float ahead, glm::vec2 velocity) {
    return PitchThreat{Kind::Defender, id, {lane * KorvDefine::LANE_WIDTH, ahead}, velocity, true};
}

RunnerView InLane(int lane) { return RunnerView{KorvDefine::LaneX(lane), 0.0f, lane}; }

struct LaneCase {
    const char* what;
    int lane;                          // the footballer's lane
    std::vector<PitchThreat> threats;
    std::vector<int> choices;          // the lanes the plan may choose
    int stoppedBy;                     // the threat that stops him in his lane (-1: none)
};

void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.what; }

class DodgePlannerTest : public ::testing::TestWithParam<LaneCase> {};

TEST_P(DodgePlannerTest, ChoosesALaneWhereNothingMeetsTheFootballer) {
    const LaneCase& c = GetParam();
    const DodgePlanner planner{BotTuning{}};
    const DodgePlan plan = planner.Plan(InLane(c.lane), c.threats, false);
    EXPECT_NE(std::find(c.choices.begin(), c.choices.end(), plan.lane), c.choices.end()) << "chose lane " << plan.lane;
    EXPECT_EQ(plan.threatId, c.stoppedBy);
    // Whatever it chose, nothing meets him there in the foreseen run.
    EXPECT_EQ(planner.Foresee(InLane(c.lane), c.threats, plan.lane).hitBy, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Threats, DodgePlannerTest,
    ::testing::Values(
        LaneCase{"an empty pitch: he keeps his lane", 0, {}, {0}, -1},
        LaneCase{"a referee in his lane, 8 ahead: one lane over", 0, {Still(1, Kind::Referee, 0, 8)}, {-1, 1}, 1},
        LaneCase{"a water patch in his lane, far beyond the look-ahead: not yet", 0, {Still(1, Kind::Water, 0, 30)}, {0}, -1},
        LaneCase{"a referee in the next lane: his own lane is clear", 0, {Still(1, Kind::Referee, 1, 6)}, {0}, -1},
        LaneCase{"a referee ahead and water on the left: to the right", 0,
                 {Still(1, Kind::Referee, 0, 8), Still(2, Kind::Water, -1, 9)}, {1}, 1},
        LaneCase{"at the right edge a referee ahead: inwards, never off the pitch", 3, {Still(1, Kind::Referee, 3, 8)}, {2}, 1},
        LaneCase{"three referees abreast: two lanes over", 0,
                 {Still(1, Kind::Referee, -1, 10), Still(2, Kind::Referee, 0, 10), Still(3, Kind::Referee, 1, 10)}, {-2, 2}, 2},
        LaneCase{"a referee behind him: passed", 0, {Still(1, Kind::Referee, 0, -3)}, {0}, -1},
        LaneCase{"a defender sliding straight down his lane: out of it", 0, {Sliding(1, 0, 4, {0.0f, -10.0f})}, {-1, 1}, 1},
        LaneCase{"a slide coming in from the right: away to the left", 0, {Sliding(1, 1, 6, {-9.0f, -7.0f})}, {-1, -2}, 1},
        LaneCase{"a slide from the next lane going straight on: his lane is clear", 0, {Sliding(1, 1, 4, {0.0f, -10.0f})}, {0},
                 -1}),
    [](const ::testing::TestParamInfo<LaneCase>& info) { return "case" + std::to_string(info.index); });

// A defender who runs at the footballer slides into him if he keeps his lane; one who slides in
// the next lane goes straight on past him.
TEST(DodgePlannerForesightTest, ARunningDefenderMeetsHimInHisLaneButASlidingOneGoesStraightOn) {
    const DodgePlanner planner{BotTuning{}};
    const std::vector<PitchThreat> running{PitchThreat{Kind::Defender, 1, {0.0f, 9.0f}, {0.0f, -5.0f}, false}};
    EXPECT_EQ(planner.Foresee(InLane(0), running, 0).hitBy, 1);
    const std::vector<PitchThreat> standing{PitchThreat{Kind::Defender, 1, {0.0f, 12.0f}, {0.0f, 0.0f}, false}};
    EXPECT_EQ(planner.Foresee(InLane(0), standing, 0).hitBy, 1) << "a standing defender starts running at him";
    const std::vector<PitchThreat> sliding{Sliding(1, 1, 7, {0.0f, -8.0f})};
    EXPECT_EQ(planner.Foresee(InLane(0), sliding, 0).hitBy, -1);
    EXPECT_EQ(planner.Foresee(InLane(0), sliding, 1).hitBy, 1);
}

// Met in his own lane, he would rather risk a defender who has not slid yet than run into
// what surely stops him.
TEST(DodgePlannerForesightTest, ItStaysClearOfWhatSurelyStopsHim) {
    const DodgePlanner planner{BotTuning{}};
    const std::vector<PitchThreat> threats{Still(1, Kind::Water, 0, 7), Still(2, Kind::Water, -1, 7),
                                           PitchThreat{Kind::Defender, 3, {KorvDefine::LaneX(1), 7.0f}, {0.0f, -5.0f}, false}};
    const DodgePlan plan = planner.Plan(InLane(0), threats, false);
    EXPECT_GE(plan.lane, 1);
    const DodgePlanner::Outcome outcome = planner.Foresee(InLane(0), threats, plan.lane);
    EXPECT_FALSE(outcome.hitBy >= 0 && outcome.surely);
}

TEST(DodgePlannerForesightTest, ABotSeekingNearMissesTakesALaneBesideAStillHazard) {
    const DodgePlanner planner{BotTuning{}};
    const std::vector<PitchThreat> threats{Still(1, Kind::Referee, 1, 12)};
    EXPECT_EQ(planner.Plan(InLane(3), threats, true).lane, 2) << "moves over to pass next to the referee";
    EXPECT_EQ(planner.Plan(InLane(3), threats, false).lane, 3) << "without seeking, stays";
    EXPECT_EQ(planner.Plan(InLane(2), threats, true).lane, 2) << "already passing next to him";
}

}  // namespace

namespace {

// A swipe moves the footballer on its second frame: with long frames he starts over too late
// for a slide he could escape at 60 frames a second.
TEST(DodgePlannerForesightTest, LongFramesDelayTheEscape) {
    DodgePlanner planner{BotTuning{}};
    const std::vector<PitchThreat> slide{Sliding(1, 0, 6, {0.0f, -10.0f})};
    planner.UseFrameTime(1.0f / 60.0f);
    EXPECT_EQ(planner.Foresee(InLane(0), slide, 1).hitBy, -1);
    planner.UseFrameTime(0.1f);
    EXPECT_EQ(planner.Foresee(InLane(0), slide, 1).hitBy, 1);
}

}  // namespace

namespace {

// The bot plans every frame of a run: once it has planned among as many threats, planning again
// takes nothing from the heap.
TEST(DodgePlannerForesightTest, PlanningAgainAllocatesNothing) {
    if (!KorvTest::CountsAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    const DodgePlanner planner{BotTuning{}};
    const std::vector<PitchThreat> threats{Still(1, Kind::Referee, 0, 8), Sliding(2, 1, 10, {0.0f, -10.0f}),
                                           Still(3, Kind::Water, -1, 12)};
    planner.Plan(InLane(0), threats, true);
    const long long allocations = KorvTest::AllocationsDuring([&] {
        for (int frame = 0; frame < 10; ++frame) planner.Plan(InLane(0), threats, frame % 2 == 0);
    });
    EXPECT_EQ(allocations, 0);
}

}  // namespace
