/*
 * Plays two clips on a referee and checks, frame by frame through the scene, that a child object
 * is active only while the named clip plays.
 */
#include "art/ShowWhilePlaying.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The referee's card: hidden while he idles, shown while his card clip plays, hidden once it ends.
TEST(ShowWhilePlayingTest, TheObjectShowsOnlyWhileItsClipPlays) {
    KorvEngine::Scene scene;
    // The clips go into the scene's AnimationSystem first; the Animation component then refers to
    // them by name alone.
    scene.GetService<KorvEngine::AnimationSystem>().clips().Add({"Idle", 1.0f, KorvEngine::WrapMode::Loop, {}, 0});
    scene.GetService<KorvEngine::AnimationSystem>().clips().Add({"Card", 0.5f, KorvEngine::WrapMode::Once, {}, 0});
    KorvEngine::GameObject& referee = scene.CreateObject("Referee");
    auto& clips = referee.AddComponent<KorvEngine::Animation>();
    clips.AddClip("Idle");
    clips.AddClip("Card");
    KorvEngine::GameObject& card = scene.CreateObject("Card", &referee);
    referee.AddComponent<KorvArt::ShowWhilePlaying>(clips, "Card", card);
    clips.Play("Idle");
    scene.Tick(kFrame);
    EXPECT_FALSE(card.activeSelf());
    clips.Play("Card");
    scene.Tick(kFrame);
    EXPECT_TRUE(card.activeSelf());
    // Forty frames are about 0.67 s, past the 0.5 s of a clip that plays once.
    for (int frame = 0; frame < 40; ++frame) scene.Tick(kFrame);
    EXPECT_FALSE(card.activeSelf());
}

}  // namespace
