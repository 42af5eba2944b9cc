/*
 * Loads a two-row boost table from CRLF text in memory and checks that empty text columns come
 * back as empty strings while price and amount keep their numbers.
 */
#include "config/ConfigBoost.h"

#include <gtest/gtest.h>

using namespace KorvProject;

namespace {

TEST(ConfigBoost, ReadsRowsWhoseUnreadTextColumnsAreEmpty) {
    ConfigBoost table;
    table.LoadFromString(
        "idtype\tname\tdes\ticon\tstruse\tstrused\tstrbuy\tprice\tamountsell\r\n"
        "1\tExtra score\tDouble points for a match\t\t\t\t\t0.99\t3\r\n"
        "3\tShield\tOne foul forgiven\tIconShield\tUse\tUsed\tBuy\t1.5\t5\r\n");
    ASSERT_EQ(table.count(), 2);
    const BoostConfig* extra = table.GetConfigById(ItemType::ExtraScore);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->des, "Double points for a match");
    EXPECT_EQ(extra->icon, "");
    EXPECT_EQ(extra->strbuy, "");
    EXPECT_FLOAT_EQ(extra->price, 0.99f);
    EXPECT_EQ(extra->amountsell, 3);
    EXPECT_EQ(table.GetConfigById(3)->name, "Shield");
    // An id that no row holds gives null rather than an exception, because the table has rows and
    // therefore an index.
    EXPECT_EQ(table.GetConfigById(ItemType::FireBall), nullptr);
}

}  // namespace
