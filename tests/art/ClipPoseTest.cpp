/*
 * Ticks a scene at a fixed 60 frames a second and checks how ClipPose tilts an object while a
 * named clip plays on an Animation. The character holds the Animation, and its child "Pose" holds
 * the ClipPose and is the object that turns. TargetLean answers for the clip playing now, while
 * the child's rotation catches up over the following ticks. A clip that brings its own motion
 * gives no lean, even when one is listed for it.
 */
#include "art/ClipPose.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A body that leans -80 degrees while its "Fall" clip plays turns there at 360 degrees a second
// and stands up again once the clip has ended.
TEST(ClipPoseTest, LeansWhileItsClipPlaysAndStandsUpAfterwards) {
    KorvEngine::Scene scene;
    // The clips go into the scene's library first, because AddClip below passes nothing but their
    // names.
    scene.GetService<KorvEngine::AnimationSystem>().clips().Add({"Fall", 0.5f, KorvEngine::WrapMode::Once, {}, 0});
    scene.GetService<KorvEngine::AnimationSystem>().clips().Add({"Idle", 1.0f, KorvEngine::WrapMode::Loop, {}, 0});
    KorvEngine::GameObject& character = scene.CreateObject("Character");
    auto& clips = character.AddComponent<KorvEngine::Animation>();
    clips.AddClip("Idle");
    clips.AddClip("Fall");
    KorvEngine::GameObject& pose = scene.CreateObject("Pose", &character);
    auto& leaning = pose.AddComponent<KorvArt::ClipPose>(clips, std::vector<KorvArt::ClipPose::Lean>{{"Fall", -80.0f}});
    clips.Play("Idle");
    scene.Tick(kFrame);
    EXPECT_EQ(leaning.TargetLean(), 0.0f);
    EXPECT_NEAR(pose.transform().localEulerAngles().x, 0.0f, 1e-3f);
    clips.Play("Fall");
    // The target changes with Play itself, before any tick; the rotation waits for the next one.
    EXPECT_EQ(leaning.TargetLean(), -80.0f);
    scene.Tick(kFrame);
    // One frame at 360 degrees a second is 360 / 60 = 6 degrees. The angle of a quaternion has no
    // sign, so a lean of -6 reads as 6.
    EXPECT_NEAR(glm::degrees(glm::angle(pose.transform().localRotation())), 6.0f, 1e-2f);
    // With the tick above this makes 21 frames, or 0.35 s: more than the 14 frames that 80 degrees
    // need, yet short of the clip's 0.5 s.
    for (int frame = 0; frame < 20; ++frame) scene.Tick(kFrame);
    EXPECT_NEAR(glm::degrees(glm::angle(pose.transform().localRotation())), 80.0f, 1e-2f);
    for (int frame = 0; frame < 60; ++frame) scene.Tick(kFrame);  // the clip has ended
    EXPECT_EQ(leaning.TargetLean(), 0.0f);
    EXPECT_NEAR(glm::degrees(glm::angle(pose.transform().localRotation())), 0.0f, 1e-2f);
}

}  // namespace

namespace {

// A clip whose motion poses the bones (a slide tackle keyed bone by bone) leaves the body upright.
TEST(ClipPoseTest, AClipWithMotionOfItsOwnLeansNothing) {
    KorvEngine::Scene scene;
    KorvEngine::GameObject& character = scene.CreateObject("Character");
    auto& clips = character.AddComponent<KorvEngine::Animation>();
    auto slide = std::make_shared<KorvEngine::AnimationClip>(KorvEngine::AnimationClip{"Slide", 1.0f, KorvEngine::WrapMode::ClampForever, {}, 0});
    auto motion = std::make_shared<KorvEngine::ClipMotion>();
    motion->clip = "Slide";
    motion->tracks.push_back({"Hips", {{0.0f, glm::quat(glm::radians(glm::vec3(-70.0f, 0.0f, 0.0f)))}}, {}, {}});
    clips.AddClip(slide, motion);
    KorvEngine::GameObject& pose = scene.CreateObject("Pose", &character);
    // The lean is listed for "Slide" on purpose, so a target of zero can come only from the clip's
    // motion.
    auto& leaning = pose.AddComponent<KorvArt::ClipPose>(clips, std::vector<KorvArt::ClipPose::Lean>{{"Slide", -70.0f}});
    clips.Play("Slide");
    // Half a second of a one-second clip: it is still playing, and 70 degrees would have needed
    // just 12 frames.
    for (int frame = 0; frame < 30; ++frame) scene.Tick(kFrame);
    EXPECT_EQ(leaning.TargetLean(), 0.0f);
    EXPECT_NEAR(glm::degrees(glm::angle(pose.transform().localRotation())), 0.0f, 1e-3f);
}

}  // namespace
