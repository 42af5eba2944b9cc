/*
 * Feeds small tables of tab-separated rows to WorldLook and checks the values, the order of
 * adverts and the errors logged. Good rows, bad rows and the shipped table each have a test. A
 * LogCapture made before the parsing counts what is reported, so a bad row has to be both reported
 * and left without effect.
 */
#include "art/WorldLook.h"

#include "art/BlockLetters.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using KorvArt::BlockLetters;
using KorvArt::WorldLook;
using KorvEngine::LogCapture;
using KorvEngine::LogLevel;

namespace {

// Put before the rows of both parsed tables, so the column titles and the comment line must pass
// without an error of their own.
constexpr const char* kHeader = "key\tvalue\n// a comment\n";

TEST(WorldLookTest, ValuesOfEveryKindAreReadAndAdvertsKeepTheirOrder) {
    const WorldLook look = WorldLook::Parse(std::string(kHeader) +
                                                "grassLight\tFF0000\n"
                                                "standColors\t000000 FFFFFF\n"
                                                "stripeLength\t7.5\n"
                                                "tiers\t6\n"
                                                "advert\tKORV\t0000FF\tFFFFFF\n"
                                                "advert\tRUN\tFFFFFF\t000000\n",
                                            "test");
    EXPECT_EQ(look.grassLight.r, 1.0f);
    EXPECT_EQ(look.grassLight.g, 0.0f);
    // The size is asserted before the elements are indexed; a short list would otherwise be read
    // past its end.
    ASSERT_EQ(look.standColors.size(), 2u);
    EXPECT_EQ(look.standColors[1].b, 1.0f);
    EXPECT_EQ(look.stripeLength, 7.5f);
    EXPECT_EQ(look.tiers, 6);
    ASSERT_EQ(look.adverts.size(), 2u);
    EXPECT_EQ(look.adverts[0].word, "KORV");
    EXPECT_EQ(look.adverts[0].background.b, 1.0f);
    EXPECT_EQ(look.adverts[1].word, "RUN");
    EXPECT_EQ(look.adverts[1].letters.r, 0.0f);
}

// Each bad row is one error line and keeps the built-in value; the rows after it still count.
TEST(WorldLookTest, BadRowsAreSkippedWithOneErrorEachAndKeepTheBuiltInValues) {
    struct Case {
        const char* row;
        const char* says;
    };
    // A default-made look holds the built-in values, so the test repeats none of them and still
    // passes when they are changed.
    const WorldLook builtIn;
    // The fogStart row is a well-formed number, yet it is refused with a message about fogEnd,
    // which the row leaves at its built-in value.
    for (const Case& c : {Case{"grassLigt\tFF0000", "no key"}, Case{"grassLight\tred", "no good value"},
                          Case{"stripeLength\t-2", "no good value"}, Case{"tiers\t2.5", "no good value"},
                          Case{"standColors\t00FF00 nope", "no good value"}, Case{"advert\tKORV\t0000FF", "an advert needs"},
                          Case{"fogStart\t500", "fogEnd"}}) {
        SCOPED_TRACE(c.row);
        // Made inside the loop, so each row's errors are counted from zero.
        LogCapture log;
        const WorldLook look = WorldLook::Parse(std::string(kHeader) + c.row + "\nfogColor\t00FF00\n", "World.txt");
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // Together with the total of one, this shows that the only error is the expected one.
        EXPECT_EQ(log.CountContaining(LogLevel::Error, c.says), 1);
        EXPECT_EQ(look.grassLight.g, builtIn.grassLight.g);
        EXPECT_EQ(look.stripeLength, builtIn.stripeLength);
        EXPECT_EQ(look.tiers, builtIn.tiers);
        EXPECT_EQ(look.standColors.size(), builtIn.standColors.size());
        EXPECT_TRUE(look.adverts.empty());
        EXPECT_EQ(look.fogStart, builtIn.fogStart);
        EXPECT_EQ(look.fogColor.g, 1.0f) << "the row after the bad one is read";
    }
}

TEST(WorldLookTest, TheShippedTableReadsWithoutAnErrorAndLettersEveryAdvert) {
    LogCapture log;
    const WorldLook look = WorldLook::Load();
    // Loaded while the log is still captured, so an error or warning from the letters fails the
    // test as well.
    const BlockLetters letters = BlockLetters::Load();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    ASSERT_FALSE(look.adverts.empty());
    for (const KorvArt::BoardAdvert& advert : look.adverts) {
        // A space needs no letter shape, so it is let through before the font is asked.
        for (const char letter : advert.word) EXPECT_TRUE(letter == ' ' || letters.Has(letter)) << advert.word;
    }
}

}  // namespace
