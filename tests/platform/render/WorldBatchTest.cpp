/*
 * Gathers the flat things of the 3-D world into one vertex list: blob shadows, sprites, particles
 * with their trails, and text. Build takes the scene and the camera's frame and replaces the
 * previous contents, and the runs name the texture or font page to draw with. The tests mostly
 * measure the box around a stretch of vertices, as its size and place show where a quad lies and
 * which way it faces. Hidden objects and particles that belong to the interface must add nothing.
 */
#include "platform/render/WorldBatch.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SoftDisc.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontAtlas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

namespace {

// The disc is declared before the batch because members are made in that order and the batch is
// given the disc when it is made. The camera's two axes are x and y, so a quad turned to it has no
// depth in z.
struct WorldBatchTest : ::testing::Test {
    Scene scene;
    std::shared_ptr<Texture> disc = MakeSoftDisc(16);
    WorldBatch batch{FontAtlas::Default(), *disc};
    CameraFrame camera{{0, 2, -10}, {1, 0, 0}, {0, 1, 0}};

    glm::vec3 Min(size_t first, size_t count) const {
        // Starts far above any coordinate used here, so the first vertex already replaces it; Max
        // does the same from below.
        glm::vec3 low(1e9f);
        for (size_t i = first; i < first + count; ++i) low = glm::min(low, batch.vertices()[i].position);
        return low;
    }
    glm::vec3 Max(size_t first, size_t count) const {
        glm::vec3 high(-1e9f);
        for (size_t i = first; i < first + count; ++i) high = glm::max(high, batch.vertices()[i].position);
        return high;
    }
};

}  // namespace

TEST_F(WorldBatchTest, ABlobShadowLiesOnItsGroundUnderItsObjectAndFadesWithHeight) {
    GameObject& ball = scene.CreateObject("Ball");
    ball.transform().SetPosition({3, 1.5f, 4});
    auto& shadow = ball.AddComponent<BlobShadow>();
    shadow.SetRadius(0.5f);
    shadow.SetGroundHeight(0.5f);
    batch.Build(scene, camera);
    ASSERT_EQ(batch.vertices().size(), 6u);
    EXPECT_EQ(batch.runs()[0].texture, disc.get());
    // The shadow takes x and z from the ball but its height from the ground, so the ball's own 1.5
    // does not show. The small lift keeps it just above the ground's surface.
    const float y = 0.5f + WorldBatch::kShadowLift;
    // Radius 0.5 around (3, 4) gives 2.5 to 3.5 in x and 3.5 to 4.5 in z.
    EXPECT_EQ(Min(0, 6), glm::vec3(2.5f, y, 3.5f));
    EXPECT_EQ(Max(0, 6), glm::vec3(3.5f, y, 4.5f));
    EXPECT_FLOAT_EQ(batch.vertices()[0].color.a, shadow.DarknessNow());
    EXPECT_EQ(glm::vec3(batch.vertices()[0].color), glm::vec3(0.0f));
    // Far above its ground the shadow has faded out, and then no quad is made at all.
    ball.transform().SetPosition({3, 50, 4});
    batch.Build(scene, camera);
    EXPECT_TRUE(batch.vertices().empty());
}

TEST_F(WorldBatchTest, ASpriteIsItsSizeOnItsObjectsPlaneOrTurnedToTheCamera) {
    scene.GetService<SpriteLibrary>().Register("Flag", {std::make_shared<Texture>(4, 4)}, {4, 4});
    GameObject& flag = scene.CreateObject("Flag");
    flag.transform().SetPosition({0, 3, 0});
    flag.transform().SetLocalEulerAngles({0, 90, 0});  // its plane faces along x
    flag.transform().SetLocalScale({2, 2, 2});
    auto& sprite = flag.AddComponent<SpriteRenderer>();
    sprite.SetSprite("Flag");
    sprite.SetSize({1.0f, 0.5f});
    batch.Build(scene, camera);
    ASSERT_EQ(batch.vertices().size(), 6u);
    EXPECT_EQ(batch.runs()[0].source, DrawRun::Source::Texture);
    glm::vec3 size = Max(0, 6) - Min(0, 6);
    // The object's scale of 2 multiplies the sprite's size to 2 by 1. The quarter turn about y
    // lays the width along z and leaves nothing along x.
    EXPECT_NEAR(size.x, 0.0f, 1e-5f);
    EXPECT_NEAR(size.y, 1.0f, 1e-5f);
    EXPECT_NEAR(size.z, 2.0f, 1e-5f);
    sprite.SetBillboard(true);
    batch.Build(scene, camera);
    size = Max(0, 6) - Min(0, 6);
    // As a billboard the sprite drops the object's rotation but keeps its scale: the width of 2
    // now runs along the camera's x axis.
    EXPECT_NEAR(size.x, 2.0f, 1e-5f);
    EXPECT_NEAR(size.z, 0.0f, 1e-5f);
}

TEST_F(WorldBatchTest, ParticlesAreCameraFacingQuadsAndTrailsARibbonSegmentPerStep) {
    GameObject& emitter = scene.CreateObject("Sparks");
    auto& system = emitter.AddComponent<ParticleSystem>();
    system.SetEmissionRate(0.0f);
    // The five steps take 0.25 seconds in all, well within the lifetime and the trail time, so
    // both particles and all their trail points are still there.
    system.SetLifetime(10.0f);
    system.SetTrailTime(1.0f);
    system.SetStartSize(0.4f);
    system.Emit(2);
    for (int step = 0; step < 5; ++step) system.Simulate(0.05f);
    batch.Build(scene, camera);
    // A trail of n points has n - 1 segments between them. Both particles were emitted together
    // and stepped alike, so the first one's trail stands for both.
    const size_t trailQuads = 2 * (system.particles()[0].trail.size() - 1);
    ASSERT_EQ(batch.vertices().size(), (trailQuads + 2) * 6);
    // The ribbons come before the particle quads in the list, so the first particle's own square
    // starts right after the last trail quad.
    const size_t dot = trailQuads * 6;
    const glm::vec3 size = Max(dot, 6) - Min(dot, 6);
    EXPECT_NEAR(size.x, 0.4f, 1e-5f);
    EXPECT_NEAR(size.y, 0.4f, 1e-5f);
    EXPECT_NEAR(size.z, 0.0f, 1e-5f);
    // The ribbon is clear at its oldest end and as opaque as the particle at its newest.
    EXPECT_FLOAT_EQ(batch.vertices()[0].color.a, 0.0f);
    // Half the trail quads belong to the first particle. The last of them ends at the newest
    // point, and its corner 2 lies on that end.
    EXPECT_FLOAT_EQ(batch.vertices()[(trailQuads / 2 - 1) * 6 + 2].color.a, system.particles()[0].color.a);
}

TEST_F(WorldBatchTest, TextStandsOnItsObjectOneLineTheLabelsSizeHigh) {
    FontAtlas& font = FontAtlas::Default();
    if (!font.loaded()) GTEST_SKIP() << "no font";
    GameObject& object = scene.CreateObject("Score");
    object.transform().SetPosition({0, 4, 0});
    auto& text = object.AddComponent<TextLabel3D>();
    text.SetText("GOAL");
    text.SetSize(2.0f);
    batch.Build(scene, camera);
    // One quad for each of the four letters.
    ASSERT_EQ(batch.vertices().size(), 4u * 6u);
    EXPECT_EQ(batch.runs()[0].source, DrawRun::Source::FontPage);
    const glm::vec3 low = Min(0, batch.vertices().size());
    const glm::vec3 high = Max(0, batch.vertices().size());
    EXPECT_NEAR((low.x + high.x) * 0.5f, 0.0f, 0.2f);  // centred on the object
    EXPECT_GT(high.y - low.y, 1.0f);                    // capitals: most of a 2-unit line
    EXPECT_LT(high.y - low.y, 2.0f);
    EXPECT_NEAR(high.z - low.z, 0.0f, 1e-5f);
    // An inactive object's text disappears at the next Build, without its component being removed.
    object.SetActive(false);
    batch.Build(scene, camera);
    EXPECT_TRUE(batch.vertices().empty());
}

TEST_F(WorldBatchTest, ParticlesOnAnInterfaceObjectAreLeftToTheInterface) {
    GameObject& flying = scene.CreateObject("Glow");
    // The RectTransform is what marks the object as part of the interface. Without it these three
    // particles would be drawn here, and a second time by the interface's own list.
    flying.AddComponent<RectTransform>();
    auto& glow = flying.AddComponent<ParticleSystem>();
    glow.SetEmissionRate(0.0f);
    glow.Emit(3);
    batch.Build(scene, camera);
    EXPECT_TRUE(batch.vertices().empty());
}
