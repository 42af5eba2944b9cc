/*
 * Checks a texture offset that moves in jumps and turns round after a while. Each frame adds to
 * tempTime; once that passes the step, addStep goes onto temp, which is written to the material,
 * while negativeTime counts down to the next change of sign.
 */
#include "pitch/AnimTexStadium.h"

#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A frame of 1/8 s: exact in binary, so the 0.3 s step falls on every third frame and the 5 s
// flip after the 40th.
constexpr float kFrame = 0.125f;

struct AnimTexStadiumTest : ::testing::Test {
    KorvEngine::Scene scene;
    std::shared_ptr<KorvEngine::Material> stands = std::make_shared<KorvEngine::Material>("Stands");
    KorvProject::AnimTexStadium& anim = scene.CreateObject("Stadium").AddComponent<KorvProject::AnimTexStadium>();

    AnimTexStadiumTest() { anim.TextureAnim = stands; }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
    }
};

TEST_F(AnimTexStadiumTest, JumpsByATenthOnceMoreThanThreeTenthsOfASecondHavePassed) {
    // Time adds up to 0.125, 0.25 and 0.375, so the third frame is the first above 0.3. The timer
    // then restarts from zero: carrying over the spare 0.075 would bring the next jump at frame 5
    // (0.325) instead of frame 6.
    const float offsetAfterFrame[] = {0.0f, 0.0f, 0.1f, 0.1f, 0.1f, 0.2f, 0.2f};
    for (int frame = 0; frame < 7; ++frame) {
        SCOPED_TRACE(frame + 1);
        Run(1);
        EXPECT_NEAR(stands->mainTextureOffset().x, offsetAfterFrame[frame], 1e-6f);
        EXPECT_FLOAT_EQ(stands->mainTextureOffset().y, 0.0f);
        EXPECT_NEAR(anim.temp.x, offsetAfterFrame[frame], 1e-6f);
    }
    EXPECT_FLOAT_EQ(anim.tempTime, kFrame) << "the time since the jump of frame 6";
}

TEST_F(AnimTexStadiumTest, AFrameLongerThanTheStepJumpsOnlyOnce) {
    scene.Tick(1.0f);
    EXPECT_NEAR(stands->mainTextureOffset().x, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(anim.tempTime, 0.0f);
}

TEST_F(AnimTexStadiumTest, TheJumpsTurnRoundOnceFiveSecondsHaveRunOut) {
    Run(40);  // exactly 5 s: not yet below zero
    EXPECT_FLOAT_EQ(anim.addStep, 0.1f);
    EXPECT_FLOAT_EQ(anim.negativeTime, 0.0f);
    Run(1);
    EXPECT_FLOAT_EQ(anim.addStep, -0.1f);
    EXPECT_FLOAT_EQ(anim.negativeTime, 5.0f);
    EXPECT_NEAR(anim.temp.x, 1.3f, 1e-5f) << "13 jumps forward in 41 frames";
    EXPECT_NEAR(stands->mainTextureOffset().x, 0.3f, 1e-5f) << "the repeating texture shows the same at 0.3";
    Run(1);
    EXPECT_NEAR(anim.temp.x, 1.2f, 1e-5f) << "the next jump goes back";
    EXPECT_NEAR(stands->mainTextureOffset().x, 0.2f, 1e-5f);
    // The countdown restarted at 5 on frame 41, reaches exactly zero on frame 81 and drops below
    // it on frame 82, the last one run here.
    Run(40);
    EXPECT_FLOAT_EQ(anim.addStep, 0.1f) << "and five seconds later forward again";
}

TEST_F(AnimTexStadiumTest, WithoutAMaterialTheOffsetStillRuns) {
    anim.TextureAnim = nullptr;
    Run(3);
    EXPECT_NEAR(anim.temp.x, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(stands->mainTextureOffset().x, 0.0f);
}

}  // namespace
