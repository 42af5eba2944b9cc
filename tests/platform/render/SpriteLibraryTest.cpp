/*
 * Registers sprites by name in a scene's library and reads them back. A sprite that is accepted
 * can be found with its texture and border, and its native size turns up in the scene's separate
 * sprite table. A sprite that is refused gives false and one warning, and its name stays unknown.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/SpriteTable.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

TEST(SpriteLibraryTest, ASpriteIsFoundByNameAndItsNativeSizeGoesToTheSpriteTable) {
    Scene scene;
    SpriteLibrary& sprites = scene.GetService<SpriteLibrary>();
    auto texture = std::make_shared<Texture>(32, 16);
    ASSERT_TRUE(sprites.Register("Cup", {texture, glm::vec4(4.0f), 2.0f}, {120, 60}));
    const SpriteLibrary::Sprite* cup = sprites.Find("Cup");
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->texture, texture);
    // A border of 4 is what makes this sprite sliced.
    EXPECT_TRUE(cup->sliced());
    EXPECT_EQ(scene.GetService<SpriteTable>().SizeOf("Cup"), glm::vec2(120, 60));
    EXPECT_EQ(sprites.Find("Flag"), nullptr);
}

TEST(SpriteLibraryTest, RefusesASpriteWithoutTextureOrWithABorderWiderThanItsTexture) {
    struct Case {
        const char* label;
        SpriteLibrary::Sprite sprite;
        glm::vec2 size;
    };
    auto texture = std::make_shared<Texture>(16, 16);
    // In the second case the first and third borders are 10 each, 20 together, more than the 16
    // pixels of the texture.
    const std::vector<Case> cases = {
        {"no texture", {nullptr, glm::vec4(0.0f), 1.0f}, {10, 10}},
        {"borders wider than the texture", {texture, {10, 0, 10, 0}, 1.0f}, {10, 10}},
        {"a negative border", {texture, {-1, 0, 0, 0}, 1.0f}, {10, 10}},
        {"a size that is not positive", {texture, glm::vec4(0.0f), 1.0f}, {0, 10}},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.label);
        Scene scene;
        // A new scene and a new capture for each case keep the count at exactly one warning, with
        // nothing carried over from the case before.
        LogCapture capture;
        EXPECT_FALSE(scene.GetService<SpriteLibrary>().Register("Bad", bad.sprite, bad.size));
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
        EXPECT_EQ(scene.GetService<SpriteLibrary>().Find("Bad"), nullptr);
    }
}
