/*
 * Checks the flags at two levels. RegisterAll fills a scene's sprite library, which is then
 * matched against the shipped team table; Paint is called directly with a pattern and colours, and
 * single pixels are read back. The rest covers what is refused: Paint answers null, and the hex
 * colour readers of ArtTable answer with an empty optional.
 */
#include "art/FlagPainter.h"

#include "art/ArtTable.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using KorvArt::ArtTable;
using KorvArt::FlagPainter;
using KorvEngine::Color;

namespace {

std::vector<uint8_t> PixelsOf(const std::shared_ptr<KorvEngine::Texture>& texture) { return texture->pixels(); }

}  // namespace

// Every team of the team table gets a flag sprite, and no two flags are the same picture.
TEST(FlagPainterTest, EveryTeamHasItsOwnFlag) {
    KorvEngine::Scene scene;
    // Has to run before the lookups below, which find only what it has registered. The 38 is tied
    // to the shipped table, so adding or removing a team means changing it here and further down.
    EXPECT_EQ(FlagPainter::RegisterAll(scene), 38);
    const auto& sprites = scene.GetService<KorvEngine::SpriteLibrary>();
    const std::optional<std::string> teams = KorvEngine::Resources::LoadText("Config/ConfigTeam");
    ASSERT_TRUE(teams) << "the team table ships with the game";
    std::set<std::vector<uint8_t>> pictures;
    int count = 0;
    for (const std::vector<std::string>& team : ArtTable::Parse(*teams, "ConfigTeam", 5)) {
        // The fifth cell of a team's row is the name its flag sprite is registered under.
        const auto* sprite = sprites.Find(team[4]);
        ASSERT_NE(sprite, nullptr) << team[4];
        pictures.insert(PixelsOf(sprite->texture));
        ++count;
    }
    EXPECT_EQ(count, 38);
    // The set keeps equal pictures once, so two teams with the same pixels would make it smaller
    // than the count.
    EXPECT_EQ(static_cast<int>(pictures.size()), count);
}

// The patterns put their colours where a flag has them.
TEST(FlagPainterTest, PatternsPlaceTheirColours) {
    const Color red{1, 0, 0, 1}, white{1, 1, 1, 1}, blue{0, 0, 1, 1};
    struct Case {
        const char* pattern;
        std::vector<Color> colours;
        float u, v;
        Color expected;
    };
    // u runs from the left and v from the bottom: "h" has its first colour at v 0.95, the top
    // stripe. For "disc", "cross" and "nordic" the first colour is the field and the second the
    // figure; "canton" takes its corner from the third.
    const std::vector<Case> cases = {
        {"h", {red, white, blue}, 0.5f, 0.95f, red},   {"h", {red, white, blue}, 0.5f, 0.05f, blue},
        {"v", {red, white, blue}, 0.05f, 0.5f, red},   {"v", {red, white, blue}, 0.95f, 0.5f, blue},
        {"disc", {white, red}, 0.5f, 0.5f, red},       {"disc", {white, red}, 0.05f, 0.05f, white},
        {"cross", {white, red}, 0.5f, 0.05f, red},     {"cross", {white, red}, 0.1f, 0.1f, white},
        {"nordic", {red, white}, 0.375f, 0.9f, white}, {"nordic", {red, white}, 0.8f, 0.8f, red},
        {"canton", {red, white, blue}, 0.1f, 0.9f, blue}, {"canton", {red, white, blue}, 0.8f, 0.9f, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        auto texture = FlagPainter::Paint(c.pattern, c.colours, std::nullopt);
        ASSERT_NE(texture, nullptr);
        // Fractions below 1 are cut down to a whole pixel, which keeps the sample inside the
        // picture.
        const Color got = texture->Pixel(static_cast<int>(c.u * FlagPainter::kWidth),
                                         static_cast<int>(c.v * FlagPainter::kHeight));
        EXPECT_NEAR(got.r, c.expected.r, 0.01f);
        EXPECT_NEAR(got.g, c.expected.g, 0.01f);
        EXPECT_NEAR(got.b, c.expected.b, 0.01f);
    }
}

// An unknown pattern or too few colours draw nothing; bad hex colours are refused.
TEST(FlagPainterTest, BadFlagRowsDrawNothing) {
    // Two colours are given here so that only the unknown pattern can be the reason for null; the
    // next line has a known pattern but one colour too few.
    EXPECT_EQ(FlagPainter::Paint("spiral", {Color::White(), Color::Black()}, std::nullopt), nullptr);
    EXPECT_EQ(FlagPainter::Paint("nordic", {Color::White()}, std::nullopt), nullptr);
    EXPECT_FALSE(ArtTable::HexColor("12345"));
    EXPECT_FALSE(ArtTable::HexColor("GG0000"));
    // One bad entry refuses the whole list, even though FF0000 is good.
    EXPECT_FALSE(ArtTable::HexColors("FF0000 nope"));
    EXPECT_EQ(ArtTable::HexColors("FF0000 00FF00")->size(), 2u);
}
