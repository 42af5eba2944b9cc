/*
 * Checks the effects of an assembled match scene: the ball's two trails, the star flash, the
 * shield bubble and the item flights on the HUD. The tests reach them through the game manager's
 * EffectProgress and look at parents, active flags and live particles. One test builds its own
 * game to feed in scene values, and the last plays through to a run with a shield armed.
 */
#include "scene/EffectAssembly.h"

#include "scene/GameSceneFixture.h"

#include "core/EffectControlItem.h"
#include "core/EffectProgress.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweenPosition.h"
#include "player/MainCharacterController.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>

using KorvTest::GameSceneFixture;
using namespace KorvProject;

namespace {

struct EffectAssemblyTest : ::testing::Test {
    GameSceneFixture game;
    // Bound once while the fixture is being built, so it must stay below game, and the scene must
    // already have its EffectProgress by then.
    EffectProgress& effects = *game.gm().effectProgress.get();

    // The parent is not checked for null, so pass only effects that hang under another object.
    KorvEngine::GameObject& Parent(const KorvEngine::ParticleSystem& effect) {
        return effect.transform().parent()->gameObject();
    }
};

TEST_F(EffectAssemblyTest, TheTrailsRideTheBallTheBurstTheGoalAndTheBubbleTheFootballer) {
    ASSERT_NE(effects.EF_BallFire_01.get(), nullptr);
    ASSERT_NE(effects.EF_BallFire_02.get(), nullptr);
    ASSERT_NE(effects.Ef_StarFlash.get(), nullptr);
    ASSERT_NE(effects.EF_Shield.get(), nullptr);
    EXPECT_EQ(Parent(*effects.EF_BallFire_01).name(), "Ball");
    EXPECT_EQ(Parent(*effects.EF_BallFire_02).name(), "Ball");
    EXPECT_EQ(Parent(*effects.EF_Shield).name(), "Player");
    game.Tick();
    EXPECT_EQ(effects.temPar.get(), effects.EF_BallFire_01.get()) << "the fire trail until a kick";
    // The extra ticks give an effect that wrongly plays from the start time to show itself;
    // without them a count of zero would prove little.
    game.Tick(4);
    for (KorvEngine::ParticleSystem* effect :
         {effects.EF_BallFire_01.get(), effects.EF_BallFire_02.get(), effects.Ef_StarFlash.get()}) {
        EXPECT_FALSE(effect->isPlaying()) << effect->name() << " waits for its event";
        EXPECT_EQ(effect->particleCount(), 0u) << effect->name();
    }
    // The bubble waits with its whole object switched off, while the three effects above are
    // judged by whether they play and hold particles.
    EXPECT_FALSE(effects.EF_Shield->gameObject().activeSelf()) << "no shield armed";
    EXPECT_TRUE(effects.EF_Shield->followsObject());
}

TEST_F(EffectAssemblyTest, TheItemFlightsAreOnTheHudAndFlyForTheirSceneDuration) {
    KorvEngine::GameObject* holder = effects.EF_ItemsEffect.get();
    ASSERT_NE(holder, nullptr);
    EffectControlItem* flights = holder->GetComponent<EffectControlItem>();
    ASSERT_NE(flights, nullptr);
    EXPECT_FLOAT_EQ(flights->moveDuration, 0.6f) << "the default (the test's scene values leave it out)";
    ASSERT_NE(flights->ScreenPosition.get(), nullptr);
    // The list holds the addresses of the reference members, so the loop reads those members
    // themselves and not copies.
    for (const auto* particle : {&flights->S_ExtraScore, &flights->S_FireBall, &flights->S_Shield}) {
        KorvEngine::GameObject* flying = particle->get();
        ASSERT_NE(flying, nullptr);
        EXPECT_FALSE(flying->activeSelf()) << flying->name();
        EXPECT_NE(flying->GetComponent<KorvEngine::RectTransform>(), nullptr) << "drawn with the interface";
        EXPECT_NE(flying->GetComponent<KorvEngine::ParticleSystem>(), nullptr);
        EXPECT_NE(flying->GetComponent<KorvEngine::UiTweenPosition>(), nullptr);
        EXPECT_EQ(&flying->transform().parent()->gameObject(), flights->ScreenPosition.get());
    }
    for (const auto* marker : {&flights->ExtraScore, &flights->FireBall, &flights->Shield}) {
        ASSERT_NE(marker->get(), nullptr);
        EXPECT_FALSE((*marker)->activeSelf()) << "no item out on the pitch yet";
    }
}

// A plain TEST, because the options must be set before the game is built and the fixture above
// would already have built one with defaults. The value 1.25 differs from the default 0.6, so a
// match shows that the scene value was read.
TEST(EffectAssemblySceneValuesTest, TheFlightTimeComesFromTheSceneValues) {
    GameSceneFixture::Options options;
    options.sceneValues = R"({"EF_ItemsEffect": {"moveDuration": 1.25}})";
    GameSceneFixture game(options);
    EXPECT_FLOAT_EQ(game.gm().effectProgress->EF_ItemsEffect->GetComponent<EffectControlItem>()->moveDuration, 1.25f);
}

// A mission loaded with a shield armed shows the bubble, which runs with the footballer; the
// match's end drops the shield and hides it.
TEST_F(EffectAssemblyTest, AnArmedShieldShowsTheBubbleRoundTheRunningFootballer) {
    game.Tick();
    game.gm().SetStatus(GameStatus::BoostShop);
    // The order matters: one shield is added to the stock, then used, and only then does the
    // replay load the mission that starts with it armed.
    game.gm().AddBoot(ItemType::Shield, 1);
    game.gm().UseBoot(ItemType::Shield);
    game.gm().PlayerReplay();
    // Stops the test if the run is never reached, since the bubble checks below depend on it.
    ASSERT_TRUE(game.TickUntil(GameStatus::Run));
    KorvEngine::ParticleSystem& bubble = *effects.EF_Shield.get();
    ASSERT_TRUE(bubble.gameObject().activeInHierarchy());
    game.Tick(4);
    // Guards the loop below, which would pass without checking anything if there were no
    // particles.
    ASSERT_GT(bubble.particleCount(), 100u);
    // Taken after the ticks, while the footballer is running. Particles left behind where they
    // were born would no longer be 1.05 from this centre, so the loop also shows that they travel
    // with him.
    const glm::vec3 centre = bubble.transform().position();
    for (const auto& particle : bubble.particles()) {
        EXPECT_NEAR(glm::length(particle.position - centre), 1.05f, 1e-3f) << "on the bubble's shell";
    }
    // Called directly instead of playing the match out, and with no Tick after it, so the bubble
    // must be hidden within the call itself.
    game.gm().mainCharacterController->ClearUsedBoots();
    EXPECT_FALSE(bubble.gameObject().activeSelf());
}

}  // namespace
