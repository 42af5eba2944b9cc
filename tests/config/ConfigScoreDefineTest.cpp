/*
 * Checks that an event id gives its points, that an unknown id such as 5 gives 0, and that the
 * last row loads without a line break after it.
 */
#include "config/ConfigScoreDefine.h"

#include <gtest/gtest.h>

using namespace KorvProject;

namespace {

TEST(ConfigScoreDefine, GivesThePointsOfAScoringEvent) {
    ConfigScoreDefine table;
    table.LoadFromString("id\tscore\tdes\n1\t10\tGood\n2\t25\tPerfect\n3\t100\tGoalGood\n4\t200\tGoalPerfect");
    EXPECT_EQ(table.GetScoreById(2), 25);
    EXPECT_EQ(table.GetScoreById(4), 200);
    EXPECT_EQ(table.GetScoreById(5), 0);
    ASSERT_EQ(table.GetAllConfig().size(), 4u);
    EXPECT_EQ(table.GetAllConfig()[0].des, "Good");
}

}  // namespace
