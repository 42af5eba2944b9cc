/*
 * Checks the sound table's look-up by id: id 8 stands in two rows and the earlier one, Kick, wins,
 * an unknown id gives an empty path, and both duplicates still count among the three records.
 */
#include "config/ConfigEff.h"

#include <gtest/gtest.h>

using namespace KorvProject;

namespace {

TEST(ConfigEff, GivesTheClipPathOfTheFirstEntryOfASoundId) {
    ConfigEff table;
    table.LoadFromString(
        "id\ttype\tpath\tdes\tnum\n"
        "8\tsound\tKick\tball kicked\t1\n"
        "8\tsound\tKickLoud\ta second kick entry\t1\n"
        "42\tsound\tButton\tbutton\t0\n");
    EXPECT_EQ(table.GetPathById(8), "Kick");
    EXPECT_EQ(table.GetPathById(42), "Button");
    EXPECT_EQ(table.GetPathById(7), "");
    EXPECT_EQ(table.GetAllConfig().size(), 3u);
}

}  // namespace
