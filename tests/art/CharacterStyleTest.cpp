/*
 * Feeds small tab-separated tables to CharacterStyle and checks which rows survive, how many error
 * lines the others leave, and what the lookups answer for known and unknown names. The fixture
 * parses its in-memory tables of kits, looks and body parts afresh for each test, with a log
 * capture beside them. The last test goes without the fixture and loads the shipped tables, so it
 * depends on the game's data as well as on the code.
 */
#include "art/CharacterStyle.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Home and Numbered are good, Numbered with the extra number and its colour. Bad has an unknown
// pattern, Worse a shirt colour that isn't hex, Lettered a number with a letter in it.
constexpr const char* kKits =
    "kit\tpattern\tshirt\tsecond\tshorts\tsocks\n"
    "// a comment\n"
    "Home\tstripes\tFF0000\tFFFFFF\t000080\t00FF00\n"
    "Bad\tzigzag\tFF0000\tFFFFFF\t000080\t00FF00\n"
    "Worse\tplain\tred\tFFFFFF\t000080\t00FF00\n"
    "Numbered\tplain\tFF0000\tFFFFFF\t000080\t00FF00\t9\tFFFF00\n"
    "Lettered\tplain\tFF0000\tFFFFFF\t000080\t00FF00\tA9\tFFFF00\n";
constexpr const char* kLooks =
    "look\tkit\tskin\thair\tboots\tgloves\tcard\tbody\tparts\n"
    "Keeper\tHome\tE0B090\t201010\t101010\tF08010\tFFD000\tbody longsleeve\tgloves\n"
    "Bad\tHome\tE0B090\t201010\t101010\tF08010\tnope\tbody\t-\n";
// Fin names an unknown region, and Short gives two numbers where a point needs three.
constexpr const char* kBody =
    "part\tset\tbone\tregion\tfrom\tto\tradii\tscale\tblend\n"
    "Chest\tbody\tChest\tshirt\t0 0 0\t0 0.1 0\t0.1 0.1\t1.2 0.8\t0.3\n"
    "Sock\tbody\tLeftLowerLeg\tsocks\t0.01 0 0\t0 -0.3 0\t0.05 0.04\t1 1\t0\n"
    "Glove\tgloves\tLeftHand\tgloves\t0 0 0\t0 -0.05 0\t0.06 0.05\t1 1\t0\n"
    "Fin\tbody\tChest\tfin\t0 0 0\t0 0.1 0\t0.1 0.1\t1 1\t0\n"
    "Short\tbody\tChest\tskin\t0 0\t0 0.1 0\t0.1 0.1\t1 1\t0\n";

struct CharacterStyleTest : ::testing::Test {
    // Must stay above style: members are built in order of declaration, so the capture is
    // listening when Parse reports the bad rows.
    KorvEngine::LogCapture log;
    KorvArt::CharacterStyle style = KorvArt::CharacterStyle::Parse(kKits, kLooks, kBody);
};

TEST_F(CharacterStyleTest, ReadsGoodRowsAndSkipsEachBadOneWithOneErrorLine) {
    ASSERT_EQ(style.kits().size(), 2u);
    EXPECT_EQ(style.kits()[0].pattern, "stripes");
    EXPECT_EQ(style.kits()[0].number, "");
    EXPECT_EQ(style.kits()[1].number, "9");
    // Hex 80 is 128, so 000080 becomes blue 128/255, and alpha is filled in as 1.
    EXPECT_EQ(style.kits()[0].shorts, (KorvEngine::Color{0.0f, 0.0f, 128.0f / 255.0f, 1.0f}));
    ASSERT_EQ(style.looks().size(), 1u);
    EXPECT_EQ(style.looks()[0].bodySets, (std::vector<std::string>{"body", "longsleeve"}));
    EXPECT_EQ(style.looks()[0].partSets, (std::vector<std::string>{"gloves"}));
    ASSERT_EQ(style.parts().size(), 3u);
    EXPECT_FLOAT_EQ(style.parts()[0].scaleSide, 1.2f);
    EXPECT_FLOAT_EQ(style.parts()[0].blend, 0.3f);
    // Three bad kits, one bad look, two bad parts.
    EXPECT_EQ(log.Count(KorvEngine::LogLevel::Error), 6);
}

// A part of a Left bone comes again on the Right bone, with the same numbers (x counts outwards).
TEST_F(CharacterStyleTest, APartOfALeftBoneIsMadeAgainOnItsRightBone) {
    const std::vector<KorvArt::BodyPart> parts = style.PartsOf({"body"});
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].bone, "Chest");
    EXPECT_EQ(parts[1].bone, "LeftLowerLeg");
    EXPECT_EQ(parts[2].bone, "RightLowerLeg");
    EXPECT_EQ(parts[2].from, parts[1].from);
    // The table has one Glove row, on LeftHand; the second part is its RightHand copy. parts()
    // keeps just the rows, so the doubling belongs to PartsOf.
    EXPECT_EQ(style.PartsOf({"gloves"}).size(), 2u);
    EXPECT_TRUE(style.PartsOf({"wings"}).empty());
}

TEST_F(CharacterStyleTest, AnUnknownKitIsGreyAndAnUnknownLookWearsTheWholeBody) {
    const KorvArt::Kit kit = style.KitNamed("Nobody");
    EXPECT_EQ(kit.name, "Nobody");
    EXPECT_EQ(kit.shirt.r, kit.shirt.g);
    const KorvArt::CharacterLook look = style.LookNamed("Stranger");
    EXPECT_EQ(look.bodySets, (std::vector<std::string>{"body", "shortsleeve", "hands"}));
    EXPECT_TRUE(look.partSets.empty());
}

// The shipped tables load whole: three away kits, the four looks, and every look's sets name parts.
TEST(CharacterStyleShippedTest, TheShippedTablesLoadWithoutAnError) {
    KorvEngine::LogCapture log;
    const KorvArt::CharacterStyle style = KorvArt::CharacterStyle::Load();
    EXPECT_EQ(log.Count(KorvEngine::LogLevel::Error), 0);
    for (std::string_view kit : KorvArt::CharacterStyle::kAwayKits) EXPECT_EQ(style.KitNamed(kit).name, kit);
    for (const char* name : {"Footballer", "Defender", "Keeper", "Referee"}) {
        const KorvArt::CharacterLook look = style.LookNamed(name);
        bool listed = false;
        // LookNamed answers an unknown name with a fallback look, so only a search of looks()
        // proves that the table has the row.
        for (const KorvArt::CharacterLook& each : style.looks()) listed = listed || each.name == name;
        EXPECT_TRUE(listed) << name;
        EXPECT_FALSE(style.PartsOf(look.bodySets).empty()) << name;
        // Asked one set at a time, since a joint call would hide an empty set behind a full one.
        for (const std::string& set : look.partSets) EXPECT_FALSE(style.PartsOf({set}).empty()) << name << " " << set;
    }
}

}  // namespace
