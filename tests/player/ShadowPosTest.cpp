/*
 * Checks the component that lays a flat shadow under a moving object. On each tick it puts the
 * shadow at the caster's x and z and at the height Ground, and scales it by StartScale * (1 -
 * height) in x and z. The tests move the ball, tick the scene once and read the shadow's
 * transform.
 */
#include "player/ShadowPos.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A ball that casts a shadow 0.05 above the ground, the shadow 2 wide at height 0.
struct ShadowPosTest : ::testing::Test {
    // The scene must stay the first member: the references below are initialised from it in order
    // of declaration.
    KorvEngine::Scene scene;
    KorvEngine::GameObject& ball = scene.CreateObject("Ball");
    KorvEngine::GameObject& shadow = scene.CreateObject("BallShadow");
    KorvProject::ShadowPos& shadowPos = scene.CreateObject("Shadow").AddComponent<KorvProject::ShadowPos>();

    ShadowPosTest() {
        shadowPos.Ground = 0.05f;
        shadowPos.StartScale = 2.0f;
        shadowPos.moveObj = &ball;
        shadowPos.ShadowObj = &shadow;
        // The height scale 1.5 differs from the default 1, so the tests can tell that the shadow's
        // y scale is taken from the ball.
        ball.transform().SetLocalScale({1.0f, 1.5f, 1.0f});
    }
};

struct HeightCase {
    float height;
    float flatScale;  // the shadow's x and z scale
};

// With StartScale 2, height 0.5 gives 2 * (1 - 0.5) = 1 and height 3 gives 2 * (1 - 3) = -4; the
// scale is not clamped at zero. One shadow serves all the cases, so each scale must be worked out
// from StartScale and not from the scale of the tick before.
TEST_F(ShadowPosTest, ShrinksWithHeightVanishesAtOneAndMirrorsAbove) {
    const HeightCase cases[] = {{0.0f, 2.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}, {1.5f, -1.0f}, {3.0f, -4.0f}};
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.height);
        ball.transform().SetPosition({3.0f, c.height, -7.0f});
        scene.Tick(kFrame);
        const glm::vec3 scale = shadow.transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, c.flatScale);
        EXPECT_FLOAT_EQ(scale.z, c.flatScale);
        EXPECT_FLOAT_EQ(scale.y, 1.5f) << "the shadow keeps the caster's own height scale";
    }
}

TEST_F(ShadowPosTest, StaysOnTheGroundUnderTheCasterWhereverItsParentIs) {
    KorvEngine::GameObject& holder = scene.CreateObject("Holder");
    holder.transform().SetPosition({10.0f, 4.0f, 20.0f});
    ball.transform().SetParent(&holder.transform());
    ball.transform().SetLocalPosition({-1.0f, 0.3f, 2.0f});
    scene.Tick(kFrame);
    const glm::vec3 at = shadow.transform().position();
    EXPECT_FLOAT_EQ(at.x, 9.0f);
    EXPECT_FLOAT_EQ(at.y, 0.05f);
    EXPECT_FLOAT_EQ(at.z, 22.0f);
    EXPECT_FLOAT_EQ(shadow.transform().localScale().x, 2.0f * (1.0f - 4.3f)) << "the caster's world height counts";
}

// Clearing moveObj must make the tick a no-op: the shadow keeps y 2 instead of dropping to 0.05,
// and its scale stays at 1.
TEST_F(ShadowPosTest, WithoutACasterTheShadowIsLeftAlone) {
    shadowPos.moveObj = nullptr;
    shadow.transform().SetPosition({1.0f, 2.0f, 3.0f});
    scene.Tick(kFrame);
    EXPECT_FLOAT_EQ(shadow.transform().position().y, 2.0f);
    EXPECT_FLOAT_EQ(shadow.transform().localScale().x, 1.0f);
}

}  // namespace
