/*
 * Checks where KickPlanner aims for a given goal mouth and shot choice. The aim starts at the
 * goalkeeper's place and moves towards the corner on his far side by the reach, takes an error,
 * and is then held inside the margins of the mouth. Rows pick the height as thirds of the mouth.
 */
#include "bot/KickPlanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using KorvProject::BotTuning;
using KorvProject::GoalMouth;
using KorvProject::KickPlanner;
using KorvProject::ShotChoice;

namespace {

// The shipped goal: 9 wide, 3 high, on the goal line at z 140.
constexpr GoalMouth kGoal{0.0f, 0.0f, 9.0f, 3.0f, 140.0f};

struct AimCase {
    const char* what;
    // Given by position: the goalkeeper's x, the reach from 0 to 1, the size of the error, its x
    // and y parts, the row, and the draw that picks a side when he stands in the middle.
    ShotChoice shot;
    float x;  // where the aim lands
    float y;
};

void PrintTo(const AimCase& c, std::ostream* os) { *os << c.what; }

class KickPlannerAimTest : public ::testing::TestWithParam<AimCase> {};

TEST_P(KickPlannerAimTest, AimsFromTheGoalkeeperTowardsTheFarCorner) {
    const AimCase& c = GetParam();
    // With half reach and the keeper at -1, x is -1 + 0.5 × (4.05 + 1) = 1.525, and y goes half
    // way from the middle height 1.5 to the top row's 2.5, which is 2.0. An error of 2 to the
    // right and up would give 6.05 and 4.5, so it is cut back to 4.05 and 2.55.
    const glm::vec3 target = KickPlanner(BotTuning{}).Target(kGoal, c.shot);
    EXPECT_NEAR(target.x, c.x, 1e-4f);
    EXPECT_NEAR(target.y, c.y, 1e-4f);
    EXPECT_FLOAT_EQ(target.z, kGoal.z);
}

// The corners lie postMargin (0.45) inside the posts and the bar: x ±4.05, y 0.45 … 2.55; rows
// are centred at 0.5, 1.5 and 2.5.
INSTANTIATE_TEST_SUITE_P(
    Shots, KickPlannerAimTest,
    ::testing::Values(AimCase{"keeper on the left: the top right corner", {-1.5f, 1.0f, 0.0f, 0.0f, 0.0f, 2, 0.0f}, 4.05f, 2.5f},
                      AimCase{"keeper on the right: the bottom left corner", {1.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f}, -4.05f, 0.5f},
                      AimCase{"keeper in the middle, drawn left: the left side", {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1, -0.5f}, -4.05f, 1.5f},
                      AimCase{"keeper in the middle, drawn right: the right side", {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1, 0.5f}, 4.05f, 1.5f},
                      AimCase{"no reach: straight at the keeper", {-1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2, 0.0f}, -1.0f, 1.5f},
                      AimCase{"half reach: half way to the corner", {-1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 2, 0.0f}, 1.525f, 2.0f},
                      AimCase{"an error to the left", {-1.5f, 1.0f, 1.0f, -1.0f, 0.0f, 1, 0.0f}, 3.05f, 1.5f},
                      AimCase{"an error past the post and over the bar is kept inside",
                              {-1.5f, 1.0f, 2.0f, 1.0f, 1.0f, 2, 0.0f}, 4.05f, 2.55f}));

// However the goalkeeper stands, a full-reach shot lands farther from him than his dive covers
// in a shot's flight (about 3 units), and always inside the mouth.
TEST(KickPlannerTest, AFullReachShotLandsBeyondTheGoalkeepersDive) {
    const KickPlanner planner{BotTuning{}};
    // Steps of 0.25 are exact in a float, so the loop does reach 1.5.
    for (float keeper = -1.5f; keeper <= 1.5f; keeper += 0.25f) {
        for (int row = 0; row <= 2; ++row) {
            const glm::vec3 target = planner.Target(kGoal, ShotChoice{keeper, 1.0f, 0.15f, 1.0f, -1.0f, row, 0.3f});
            EXPECT_GT(std::fabs(target.x - keeper), 3.0f) << keeper;
            EXPECT_LT(std::fabs(target.x), kGoal.width * 0.5f);
            EXPECT_GT(target.y, 0.0f);
            EXPECT_LT(target.y, kGoal.height);
        }
    }
}

TEST(KickPlannerTest, RowsAreTheThirdsOfTheMouthAboveItsBottom) {
    const KickPlanner planner{BotTuning{}};
    const GoalMouth raised{2.0f, 1.0f, 6.0f, 3.0f, 50.0f};
    // The mouth starts at y 1 and is 3 high, so a third is 1 and the lowest row's centre is 1 +
    // 0.5 = 1.5.
    EXPECT_FLOAT_EQ(planner.RowHeight(raised, 0), 1.5f);
    EXPECT_FLOAT_EQ(planner.RowHeight(raised, 1), 2.5f);
    EXPECT_FLOAT_EQ(planner.RowHeight(raised, 2), 3.5f);
    EXPECT_FLOAT_EQ(planner.RowHeight(raised, 7), 3.5f) << "a row past the top is the top";
}

}  // namespace
