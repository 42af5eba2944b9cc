/*
 * Drives animations through a real Scene and checks what the scene's AnimationSystem does with
 * them per frame. Objects get their clips by name from the system's clip library, and Scene::Tick
 * then moves the playheads. The cases cover single sampling, inactive and destroyed objects,
 * refused clips and the wrap mode override.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

using namespace KorvEngine;

namespace {

struct AnimationSystemFixture : ::testing::Test {
    Scene scene;
    // Bound from the scene, so scene has to stay declared above it.
    AnimationSystem& system = scene.GetService<AnimationSystem>();

    // An object with a looping two-second clip "Spin" from the scene's clip library.
    Animation& Spinner(const char* name) {
        // Added once per scene, so several spinners in a test share one "Spin".
        if (!system.clips().Find("Spin")) system.clips().Add(AnimationClip{"Spin", 2.0f, WrapMode::Loop, {}, 0});
        Animation& anim = scene.CreateObject(name).AddComponent<Animation>();
        EXPECT_TRUE(anim.AddClip("Spin"));
        anim.Play();
        return anim;
    }
};

}  // namespace

TEST_F(AnimationSystemFixture, SamplesEachActiveAnimationOncePerFrame) {
    Animation& anim = Spinner("Top");
    EXPECT_EQ(anim.clip(), "Spin");
    // Two frames of 0.25 must give 0.5; sampling twice per frame would give 1.0. Normalized time
    // is 0.5 of 2 seconds, or 0.25.
    scene.Tick(0.25f);
    scene.Tick(0.25f);
    EXPECT_FLOAT_EQ(anim.State("Spin")->time(), 0.5f);
    EXPECT_FLOAT_EQ(anim.State("Spin")->normalizedTime(), 0.25f);
}

TEST_F(AnimationSystemFixture, AnInactiveObjectHoldsItsPoseAndADestroyedOneIsForgotten) {
    Animation& paused = Spinner("Paused");
    Animation& gone = Spinner("Gone");
    ASSERT_EQ(system.count(), 2);
    paused.gameObject().SetActive(false);
    scene.Destroy(gone.gameObject());
    scene.Tick(0.5f);
    // The inactive object missed the frame but stays counted. Once active again it goes on from 0
    // and does not catch up on the lost half second.
    EXPECT_FLOAT_EQ(paused.State("Spin")->time(), 0.0f);
    EXPECT_EQ(system.count(), 1);

    paused.gameObject().SetActive(true);
    scene.Tick(0.5f);
    EXPECT_FLOAT_EQ(paused.State("Spin")->time(), 0.5f);
}

TEST_F(AnimationSystemFixture, AClipMissingFromTheFileOrWithoutLengthIsAWarningAndNoState) {
    LogCapture logs;
    Animation& anim = scene.CreateObject("Lost").AddComponent<Animation>();
    EXPECT_FALSE(anim.AddClip("NoSuchClip"));
    EXPECT_FALSE(anim.HasClip("NoSuchClip"));
    // A length of zero is refused when the clip is added, so no state with that length exists to
    // divide by.
    EXPECT_FALSE(anim.AddClip(std::make_shared<const AnimationClip>(AnimationClip{"Flat", 0.0f, WrapMode::Loop, {}, 0})));
    EXPECT_FALSE(anim.HasClip("Flat"));
    EXPECT_EQ(logs.CountContaining(LogLevel::Warning, "Flat"), 1);
    EXPECT_FALSE(anim.Play());
    EXPECT_FALSE(anim.Play("NoSuchClip"));
    // One warning for the failed AddClip and one for the failed Play.
    EXPECT_EQ(logs.CountContaining(LogLevel::Warning, "NoSuchClip"), 2);
    scene.Tick(0.5f);  // nothing to play, nothing fails
    EXPECT_FALSE(anim.IsPlaying());
}

TEST_F(AnimationSystemFixture, TheWrapModeSetOnTheObjectOverridesTheClipsOwn) {
    Animation& anim = Spinner("Top");
    anim.SetWrapMode(WrapMode::Once);
    EXPECT_EQ(anim.State("Spin")->effectiveWrapMode(), WrapMode::Once);
    // Exactly the clip's length, which is enough to end a clip that plays once.
    scene.Tick(2.0f);
    EXPECT_FALSE(anim.IsPlaying("Spin"));

    // Default lifts the override, and the clip's own Loop applies again: 2.5 seconds into a
    // two-second loop leaves the playhead at 0.5.
    anim.SetWrapMode(WrapMode::Default);
    EXPECT_EQ(anim.State("Spin")->effectiveWrapMode(), WrapMode::Loop);
    anim.Play("Spin");
    scene.Tick(2.5f);
    EXPECT_TRUE(anim.IsPlaying("Spin"));
    EXPECT_FLOAT_EQ(anim.State("Spin")->time(), 0.5f);
}
