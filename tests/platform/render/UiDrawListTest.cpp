/*
 * Turns the interface objects of a scene into a flat list of coloured, textured corners and checks
 * the result quad by quad. Build walks the scene and replaces what the list held; the vertices
 * then carry places, texture coordinates and colours, and the runs say which source they are drawn
 * with. Places are in canvas units, and the second argument of Build is the number of pixels to a
 * unit, which matters for laying out text. The tests cover images, fill, slicing, draw order,
 * object scale, labels and particles.
 */
#include "platform/render/UiDrawList.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

namespace {

// Holds one scene and one draw list per test. The list is kept across Build calls, so a test can
// change the scene, build again and look at the new frame alone.
struct UiDrawListTest : ::testing::Test {
    Scene scene;
    UiDrawList list{FontAtlas::Default()};

    // An image of this size centred at a canvas point.
    Image& MakeImage(const char* name, glm::vec2 centre, glm::vec2 size, GameObject* parent = nullptr) {
        // The anchored position is the centre of the rect on the canvas, as the corner checks
        // below rely on; for a child it counts from its parent.
        GameObject& object = scene.CreateObject(name, parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSize(size);
        rect.SetAnchoredPosition(centre);
        return object.AddComponent<Image>();
    }
    // The lower-left and upper-right corners of quad `index`.
    std::pair<glm::vec2, glm::vec2> QuadCorners(size_t index) const {
        // A quad is six corners, two triangles, with corner 0 at the lower left and corner 2 at
        // the upper right. Those two are enough to describe an upright rectangle; at() throws if
        // the quad is not there.
        const auto& v = list.vertices();
        return {v.at(index * 6).position, v.at(index * 6 + 2).position};
    }
    std::pair<glm::vec2, glm::vec2> QuadUvs(size_t index) const {
        const auto& v = list.vertices();
        return {v.at(index * 6).uv, v.at(index * 6 + 2).uv};
    }
};

}  // namespace

TEST_F(UiDrawListTest, AnImageWithoutSpriteIsOnePlainTintedQuadOverItsRect) {
    MakeImage("Backdrop", {100, -50}, {200, 80}).SetColor({1, 0, 0, 0.5f});
    list.Build(scene, 0.5f);
    ASSERT_EQ(list.runs().size(), 1u);
    EXPECT_EQ(list.runs()[0].source, DrawRun::Source::White);
    ASSERT_EQ(list.vertices().size(), 6u);
    // Centre (100, -50) with half sizes 100 and 40 gives x from 0 to 200 and y from -90 to -10.
    // The half pixel per unit passed to Build does not change these places.
    EXPECT_EQ(QuadCorners(0).first, glm::vec2(0, -90));
    EXPECT_EQ(QuadCorners(0).second, glm::vec2(200, -10));
    EXPECT_EQ(list.vertices()[0].color, glm::vec4(1, 0, 0, 0.5f));
}

TEST_F(UiDrawListTest, TheFillAmountCutsTheImageFromTheLeftWithItsTexture) {
    struct Case {
        float fill;
        size_t quads;
        float right;
        float u;
    };
    // The bar is 200 wide around 0, so its left edge is at -100. A fill of 0.25 keeps 50 units and
    // puts the right edge at -50, with u cut to 0.25 so that the texture is cropped, not squeezed.
    // A fill of 0 makes no quad.
    const std::vector<Case> cases = {{1.0f, 1, 100, 1.0f}, {0.25f, 1, -50, 0.25f}, {0.0f, 0, 0, 0}};
    for (const Case& each : cases) {
        // Each case has a scene of its own while the draw list is shared, so Build must also drop
        // what it took from the scene before.
        Scene own;
        own.GetService<SpriteLibrary>().Register("Bar", {std::make_shared<Texture>(8, 8)}, {200, 40});
        GameObject& object = own.CreateObject("Bar");
        object.AddComponent<RectTransform>().SetSize({200, 40});
        auto& image = object.AddComponent<Image>();
        image.SetSprite("Bar");
        image.SetFillAmount(each.fill);
        list.Build(own, 1.0f);
        ASSERT_EQ(list.vertices().size(), each.quads * 6) << "fill " << each.fill;
        if (each.quads == 0) {
            // An image without quads must not leave an empty run behind.
            EXPECT_TRUE(list.runs().empty());
            continue;
        }
        EXPECT_EQ(list.runs()[0].source, DrawRun::Source::Texture);
        EXPECT_FLOAT_EQ(QuadCorners(0).second.x, each.right);
        EXPECT_FLOAT_EQ(QuadUvs(0).second.x, each.u);
        EXPECT_FLOAT_EQ(QuadCorners(0).first.x, -100.0f);
    }
}

TEST_F(UiDrawListTest, ASlicedSpriteKeepsItsCornersAndStretchesItsMiddle) {
    scene.GetService<SpriteLibrary>().Register("Panel", {std::make_shared<Texture>(64, 64), glm::vec4(16.0f), 1.0f},
                                               {64, 64});
    Image& panel = MakeImage("Panel", {0, 0}, {400, 200});
    panel.SetSprite("Panel");
    list.Build(scene, 1.0f);
    // Borders on all four sides cut the panel into three columns by three rows.
    ASSERT_EQ(list.vertices().size(), 9u * 6u);
    EXPECT_EQ(QuadCorners(0).first, glm::vec2(-200, -100));  // lower-left corner cell
    EXPECT_EQ(QuadCorners(0).second, glm::vec2(-184, -84));
    // A border of 16 on a texture of 64 pixels ends at 16 / 64 = 0.25 and begins again at 0.75 on
    // the far side. On the canvas the same border is 16 units, from -200 to -184, however wide the
    // panel is.
    EXPECT_EQ(QuadUvs(0).second, glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(QuadCorners(4).first, glm::vec2(-184, -84));  // the middle
    EXPECT_EQ(QuadCorners(4).second, glm::vec2(184, 84));
    EXPECT_EQ(QuadUvs(4).second, glm::vec2(0.75f, 0.75f));
    EXPECT_EQ(QuadCorners(8).second, glm::vec2(200, 100));

    panel.rectTransform()->SetSize({20, 200});  // narrower than both borders: they shrink to fit
    list.Build(scene, 1.0f);
    // The borders want 16 + 16 = 32 units but only 20 are there, so each gets 10 and they meet at
    // -10 + 10 = 0. The middle column has no width and is left out, which leaves 2 columns by 3
    // rows, 6 quads.
    EXPECT_EQ(QuadCorners(0).second.x, -0.0f);
    EXPECT_EQ(list.vertices().size(), 6u * 6u);  // no middle column left
}

TEST_F(UiDrawListTest, DrawsInTheOrderTouchesSeeAndLeavesOutWhatIsHidden) {
    Image& back = MakeImage("Back", {0, 0}, {100, 100});
    Image& child = MakeImage("Child", {0, 0}, {50, 50}, &back.gameObject());
    Image& popup = MakeImage("Popup", {0, 0}, {30, 30});
    Image& hidden = MakeImage("Hidden", {0, 0}, {10, 10});
    Image& clear = MakeImage("Clear", {0, 0}, {10, 10});
    Image& top = MakeImage("Top", {0, 0}, {20, 20});
    // Only Top and Back have a sort order set. The higher one is drawn later, and a child without
    // one of its own goes with its parent.
    top.rectTransform()->SetSortOrder(5);
    back.rectTransform()->SetSortOrder(1);  // the back and its child go over the unsorted popup
    // An inactive object and an image with alpha 0 are the two ways to be hidden here; neither
    // adds a quad, so four of the six images remain.
    hidden.gameObject().SetActive(false);
    clear.SetAlpha(0.0f);
    (void)child;
    (void)popup;
    list.Build(scene, 1.0f);
    ASSERT_EQ(list.vertices().size(), 4u * 6u);
    // The images differ in width, so the width of a quad tells which image it came from.
    const float widths[] = {30, 100, 50, 20};  // popup, back, child, top
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(QuadCorners(i).second.x - QuadCorners(i).first.x, widths[i]) << "quad " << i;
    }
}

TEST_F(UiDrawListTest, KeepsTheDrawOrderWhenGraphicsComeAndGoBetweenFrames) {
    Image& back = MakeImage("Back", {0, 0}, {100, 100});
    MakeImage("Child", {0, 0}, {50, 50}, &back.gameObject());
    Image& popup = MakeImage("Popup", {0, 0}, {30, 30});
    Image& twinRed = MakeImage("Twin", {0, 0}, {20, 20});
    // The twins are equally wide, so the width check can't tell them apart and the colour has to.
    twinRed.SetColor({1, 0, 0, 1});
    auto& twinGreen = twinRed.gameObject().AddComponent<Image>();  // same object: drawn in the order added
    twinGreen.SetColor({0, 1, 0, 1});
    const auto expectWidths = [&](const std::vector<float>& widths, const char* frame) {
        // ASSERT_EQ returns from this lambda only, not from the test; it keeps the loop below from
        // reading quads that are not there.
        ASSERT_EQ(list.vertices().size(), widths.size() * 6u) << frame;
        for (size_t i = 0; i < widths.size(); ++i) {
            EXPECT_FLOAT_EQ(QuadCorners(i).second.x - QuadCorners(i).first.x, widths[i]) << frame << " quad " << i;
        }
    };
    list.Build(scene, 1.0f);
    // With equal sort orders a parent is followed by its child before the next root object, so
    // Child comes between Back and Popup.
    expectWidths({100, 50, 30, 20, 20}, "first frame");
    EXPECT_EQ(list.vertices()[3 * 6].color, glm::vec4(1, 0, 0, 1));

    scene.Destroy(popup.gameObject());
    // Destroy alone leaves the object waiting; the flush removes it before the next Build looks at
    // the scene.
    scene.FlushDestroyed();
    MakeImage("Late", {0, 0}, {40, 40}, &back.gameObject());
    back.rectTransform()->SetSortOrder(2);  // the back and its children now go over the twins
    list.Build(scene, 1.0f);
    // Popup is gone, the twins come first because Back now has order 2, and Late follows Child as
    // the newer child of Back.
    expectWidths({20, 20, 100, 50, 40}, "second frame");
    EXPECT_EQ(list.vertices()[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(list.vertices()[6].color, glm::vec4(0, 1, 0, 1));

    // A list that has built no frame before must agree corner for corner with the one that lived
    // through the changes; otherwise something kept from the first frame has leaked into the
    // order.
    UiDrawList fresh{FontAtlas::Default()};
    fresh.Build(scene, 1.0f);
    ASSERT_EQ(fresh.vertices().size(), list.vertices().size());
    for (size_t i = 0; i < fresh.vertices().size(); ++i) {
        EXPECT_EQ(fresh.vertices()[i].position, list.vertices()[i].position) << "corner " << i;
        EXPECT_EQ(fresh.vertices()[i].color, list.vertices()[i].color) << "corner " << i;
    }
}

TEST_F(UiDrawListTest, ImagesFollowTheScaleOfTheirObjects) {
    Image& image = MakeImage("Pulse", {10, 0}, {100, 40});
    image.transform().SetLocalScale({2, 0.5f, 1});
    list.Build(scene, 1.0f);
    // The scale works about the centre (10, 0): the width is 100 * 2 = 200, so x runs from -90 to
    // 110, and the height is 40 * 0.5 = 20, so y runs from -10 to 10.
    EXPECT_EQ(QuadCorners(0).first, glm::vec2(-90, -10));
    EXPECT_EQ(QuadCorners(0).second, glm::vec2(110, 10));
}

TEST_F(UiDrawListTest, ALabelBecomesGlyphsFromTheFontAtlasInsideItsRect) {
    FontAtlas& font = FontAtlas::Default();
    // Without a font on the machine there are no glyphs to check, so the test is skipped and does
    // not fail.
    if (!font.loaded()) GTEST_SKIP() << "no font: " << font.family();
    GameObject& object = scene.CreateObject("Score");
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetSize({400, 100});
    auto& label = object.AddComponent<Label>();
    label.SetText("Hi 7");
    label.SetFontSize(40);
    label.SetColor({0, 1, 0, 1});
    list.Build(scene, 0.5f);
    ASSERT_FALSE(list.runs().empty());
    EXPECT_EQ(list.runs()[0].source, DrawRun::Source::FontPage);
    EXPECT_EQ(list.vertices().size(), 3u * 6u);  // H, i, 7: the space has no ink
    for (const UiVertex& corner : list.vertices()) {
        // The rect is 400 by 100 around the origin, so its edges are at 200 and 50 either way.
        EXPECT_GT(corner.position.x, -200.0f);
        EXPECT_LT(corner.position.x, 200.0f);
        EXPECT_GT(corner.position.y, -50.0f);
        EXPECT_LT(corner.position.y, 50.0f);
        EXPECT_EQ(corner.color, glm::vec4(0, 1, 0, 1));
    }
    // Laid out at 20 pixels (40 units at half a pixel a unit): glyph heights scale back to units.
    const float height = QuadCorners(0).second.y - QuadCorners(0).first.y;
    // The H is a capital, lower than the full 40 unit line. Left in pixels it would be below 20,
    // so the lower bound catches a missing scale back to units.
    EXPECT_GT(height, 20.0f);
    EXPECT_LT(height, 40.0f);
}

// Particles on an interface object are drawn over the interface, each a square of its size in
// canvas units around where it is, showing the system's sprite; the 3-D world leaves them out.
TEST_F(UiDrawListTest, ParticlesOnAnInterfaceObjectAreSquaresOverTheRest) {
    MakeImage("Backdrop", {0, 0}, {810, 1440});
    GameObject& flying = scene.CreateObject("Glow");
    flying.AddComponent<RectTransform>().SetAnchoredPosition({100, 200});
    auto& glow = flying.AddComponent<ParticleSystem>();
    // With no emission and no speed, the one particle from Emit is the only one, and it stays
    // where it was born.
    glow.SetEmissionRate(0.0f);
    glow.SetStartSpeed(0.0f);
    glow.SetStartSize(20.0f);
    // No sprite has this name, so the square is drawn plain. It then shares its source with the
    // backdrop and both fit in one run.
    glow.SetSprite("NoSuchSprite");
    list.Build(scene, 1.0f);  // lays the rect out at its point
    // Emit has to come after the first Build, since the particle is born at the object's place,
    // and that is only right once the rect has been laid out.
    glow.Emit(1);
    list.Build(scene, 1.0f);
    ASSERT_EQ(list.runs().size(), 1u) << "a plain square after the plain backdrop: one run";
    ASSERT_EQ(list.vertices().size(), 12u);
    // A size of 20 around (100, 200) is 10 units to each side.
    EXPECT_EQ(QuadCorners(1).first, glm::vec2(90, 190));
    EXPECT_EQ(QuadCorners(1).second, glm::vec2(110, 210));
    flying.SetActive(false);
    list.Build(scene, 1.0f);
    EXPECT_EQ(list.vertices().size(), 6u);
}
