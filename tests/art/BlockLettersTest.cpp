/*
 * Parses a small letter table with one good row and three bad ones, then checks the logged errors
 * and the cells of the letter that was kept.
 */
#include "art/BlockLetters.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

using KorvArt::BlockLetters;
using KorvEngine::LogCapture;
using KorvEngine::LogLevel;

namespace {

TEST(BlockLettersTest, ALetterIsItsGridOfCellsAndBadLettersAreSkipped) {
    LogCapture log;
    const BlockLetters letters = BlockLetters::Parse(
        "letter\trows\n"
        "L\t#.... #.... #.... #.... #.... #.... #####\n"
        "T\t##### ..#.. ..#..\n"
        "XY\t#.... #.... #.... #.... #.... #.... #####\n"
        "O\t.###. #...# #...# #...# #...# #...# .##x.\n",
        "Letters.txt");
    // One error per bad row: T has three grid rows instead of seven, XY is two characters, O
    // contains an x.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(letters.Has('L'));
    EXPECT_FALSE(letters.Has('T'));
    EXPECT_FALSE(letters.Has('O'));
    EXPECT_TRUE(letters.Painted('L', 0, 0));
    EXPECT_FALSE(letters.Painted('L', 1, 0));
    // Column comes first, then row, both from 0: (4, 6) ends the bottom row.
    EXPECT_TRUE(letters.Painted('L', 4, 6));
    EXPECT_FALSE(letters.Painted('L', 5, 6)) << "outside the grid";
    EXPECT_FALSE(letters.Painted(' ', 0, 0)) << "a gap";
}

}  // namespace
