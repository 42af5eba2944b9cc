/*
 * Raises game events directly on an EffectProgress component and checks which effects start, show,
 * hide or stop. EffectScene builds the scene, wires the component's fields by hand and gathers the
 * effect records of the trace, so a test can compare what was announced with how the particle
 * systems, markers and tweens really stand. Time moves only when a test ticks the scene through
 * Frames, which makes the trail fade and the item flights countable frame by frame. The table
 * tests build a new EffectScene for each row, while the others use the one they inherit from the
 * fixture.
 */
#include "core/EffectProgress.h"

#include "core/EffectControlItem.h"
#include "platform/core/Trace.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiTweenPosition.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace KorvEngine;
using KorvProject::AllStatus;
using KorvProject::EffectControlItem;
using KorvProject::EffectProgress;

namespace {

using Effect = std::pair<std::string, std::string>;  // name, action

// The effect table on a small scene: the four particle effects, and the item flights with their
// three kind markers and three flying particles under a boost bar standing at (100, 500). The
// effect records of the trace are collected.
struct EffectScene {
    // The scene stands first because members are initialised in the order they are declared, and
    // the references below are made by calls on it. For the same reason it is destroyed last.
    Scene scene;
    GameObject& holder = scene.CreateObject("GameManager");
    EffectProgress& effects = holder.AddComponent<EffectProgress>();
    ParticleSystem& normalTrail = Particles("EF_BallFire_02");
    ParticleSystem& fireTrail = Particles("EF_BallFire_01");
    ParticleSystem& starFlash = Particles("Ef_StarFlash");
    ParticleSystem& shield = Particles("EF_Shield");
    GameObject& itemsObject = scene.CreateObject("EF_ItemsEffect");
    EffectControlItem& flights = itemsObject.AddComponent<EffectControlItem>();
    GameObject& bar = scene.CreateObject("BoostBar");
    std::vector<Effect> records;

    // All fields are filled in before the single frame at the end, so the components run that
    // frame with their wiring complete. The subscription is also made before it, so records of
    // that frame would be collected too.
    EffectScene() {
        effects.EF_BallFire_02 = &normalTrail;
        effects.EF_BallFire_01 = &fireTrail;
        effects.Ef_StarFlash = &starFlash;
        effects.EF_Shield = &shield;
        effects.EF_ItemsEffect = &itemsObject;
        // The shield starts hidden, so that PlayerUsedShield has something to show and
        // PlayerUnUseShield on its own has nothing to hide and leaves no record.
        shield.gameObject().SetActive(false);
        // The bar stands away from the origin so that a place measured from the bar differs from
        // one measured in the scene: the FireBall marker at (0, -200) lies at (-100, -700) as seen
        // from the bar.
        bar.transform().SetPosition({100.0f, 500.0f, 0.0f});
        flights.ScreenPosition = &bar;
        flights.moveDuration = 0.5f;
        flights.ExtraScore = &Marker("ExtraScore", {-100.0f, 0.0f, 0.0f});
        flights.FireBall = &Marker("FireBall", {0.0f, -200.0f, 0.0f});
        flights.Shield = &Marker("Shield", {50.0f, 50.0f, 0.0f});
        flights.S_ExtraScore = &Flying("S_ExtraScore");
        flights.S_FireBall = &Flying("S_FireBall");
        flights.S_Shield = &Flying("S_Shield");
        // The handler captures this, so records go to the object that subscribed. Other kinds of
        // record are dropped before the fields are read, because name and action are dereferenced
        // unchecked and only effect records are expected to carry both as text.
        scene.GetService<Trace>().onRecord.Subscribe([this](const TraceRecord& record) {
            if (record.kind != "effect") return;
            records.emplace_back(*record.Find("name")->text(), *record.Find("action")->text());
        });
        scene.Tick(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60.0f;

    // The system is left stopped and does not play by itself, so a test that later finds it
    // playing knows that an event started it. The burst of 5 gives a known particle count right
    // after a start.
    ParticleSystem& Particles(const char* name) {
        auto& system = scene.CreateObject(name).AddComponent<ParticleSystem>();
        system.SetPlayOnAwake(false);
        system.Stop();
        system.SetBurstCount(5);
        return system;
    }
    GameObject& Marker(const char* name, glm::vec3 position) {
        GameObject& marker = scene.CreateObject(name);
        marker.transform().SetPosition(position);
        marker.SetActive(false);
        return marker;
    }
    // The particle is a child of the bar, so its tween works in the bar's own space and a target
    // of zero is the bar's middle. Tween, glow and object all start switched off, so whatever is
    // found on was switched on by a flight.
    GameObject& Flying(const char* name) {
        GameObject& particle = scene.CreateObject(name, &bar);
        auto& glow = particle.AddComponent<ParticleSystem>();
        glow.SetPlayOnAwake(false);
        glow.Stop();
        particle.AddComponent<UiTweenPosition>().SetEnabled(false);
        particle.SetActive(false);
        return particle;
    }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) scene.Tick(dt);
    }
    // Any name other than the first two gives the shield particle, so callers must pass one of the
    // three S_ names.
    GameObject& FlyingNamed(const std::string& name) {
        if (name == "S_ExtraScore") return *flights.S_ExtraScore.get();
        if (name == "S_FireBall") return *flights.S_FireBall.get();
        return *flights.S_Shield.get();
    }
};

// GoogleTest creates a new fixture object for each test, so no test sees the scene or the records
// of another.
struct EffectProgressTest : ::testing::Test, EffectScene {};

// Each row of the effect table: what an event starts, shows or hides, as the trace records it,
// and how the effects then stand. Events before the row's event set the scene up.
TEST_F(EffectProgressTest, EachEventPlaysItsRowOfTheTable) {
    struct Case {
        const char* name;
        std::vector<const char*> markersShown;  // kind markers active before the events
        std::vector<AllStatus> before;          // raised first, their records not checked
        AllStatus event;
        std::vector<Effect> expected;
    };
    // In the item rows the showing markers decide what flies, not the kind named by the event:
    // BallBumpItemFireBall with Shield and ExtraScore showing flies those two and no fire ball.
    // The markers are listed there in the opposite order to the expected records, which proves
    // that the order comes from the kinds. An empty expected list means that the event must leave
    // no effect record at all.
    const std::vector<Case> cases = {
        {"a kick starts the pale trail", {}, {}, AllStatus::PlayerKickDone, {{"EF_BallFire_02", "start"}}},
        {"a fire-ball kick starts the fire trail", {}, {}, AllStatus::PlayerSuperKickDone, {{"EF_BallFire_01", "start"}}},
        {"a won step plays the star burst", {}, {}, AllStatus::PlayerWin, {{"Ef_StarFlash", "start"}}},
        {"an armed shield shows the bubble", {}, {}, AllStatus::PlayerUsedShield, {{"EF_Shield", "show"}}},
        {"a spent shield hides it", {}, {AllStatus::PlayerUsedShield}, AllStatus::PlayerUnUseShield,
         {{"EF_Shield", "hide"}}},
        {"no shield shown: nothing to hide", {}, {}, AllStatus::PlayerUnUseShield, {}},
        {"an extra-score item flies its particle", {"ExtraScore"}, {}, AllStatus::BallBumpItemExtraScore,
         {{"S_ExtraScore", "show"}}},
        {"every showing kind flies, in kind order", {"Shield", "ExtraScore"}, {}, AllStatus::BallBumpItemFireBall,
         {{"S_ExtraScore", "show"}, {"S_Shield", "show"}}},
        {"a shield item with its marker showing", {"Shield"}, {}, AllStatus::BallBumpItemShield,
         {{"S_Shield", "show"}}},
        {"the end of a mission hides the flown particles", {"FireBall"}, {AllStatus::BallBumpItemFireBall},
         AllStatus::EndMission, {{"S_FireBall", "hide"}}},
        {"the match's end hides them too: no mission ends after the last step", {"ExtraScore"},
         {AllStatus::BallBumpItemExtraScore}, AllStatus::TimeOut, {{"S_ExtraScore", "hide"}}},
        {"leaving the match for the menu hides them", {"Shield"}, {AllStatus::BallBumpItemShield},
         AllStatus::ButtonExitRound, {{"S_Shield", "hide"}}},
        {"events without a row change nothing", {"FireBall"}, {}, AllStatus::SoccerRun, {}},
        {"creating an item changes nothing", {}, {}, AllStatus::CreateItem, {}},
        {"the match clock running out changes nothing", {}, {}, AllStatus::GameTimeOut, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene per row keeps a trail or flight started by one row from leaking into the next.
        EffectScene fresh;
        for (const char* marker : c.markersShown) fresh.scene.Find(marker, true)->SetActive(true);
        for (AllStatus event : c.before) fresh.effects.EffectProgessEvent(event);
        // Clearing here leaves just the records of the row's own event. For the spent shield, the
        // "show" from PlayerUsedShield is dropped and only "hide" is compared.
        fresh.records.clear();
        fresh.effects.EffectProgessEvent(c.event);
        EXPECT_EQ(fresh.records, c.expected);
        for (const Effect& effect : c.expected) {
            // Only the flying particles are looked up again here, since for them show and hide
            // mean the object's active flag. The trails and the star burst are recorded as
            // started, which says nothing about that flag.
            if (effect.first.starts_with("S_")) {
                EXPECT_EQ(fresh.FlyingNamed(effect.first).activeSelf(), effect.second == "show");
            }
        }
    }
}

TEST_F(EffectProgressTest, AKickTrailPlaysFromTheStartWithAFreshTrail) {
    // Trail time and trail are put out first, so the values checked below can only come from the
    // kick event and not from the defaults.
    normalTrail.SetTrailTime(0.0f);
    normalTrail.SetTrailEnabled(false);
    effects.EffectProgessEvent(AllStatus::PlayerKickDone);
    EXPECT_EQ(effects.temPar.get(), &normalTrail);
    EXPECT_TRUE(effects.parEnable);
    EXPECT_FLOAT_EQ(effects.trailDuration, EffectProgress::kTrailDuration);
    EXPECT_TRUE(normalTrail.isPlaying());
    EXPECT_TRUE(normalTrail.trailEnabled());
    EXPECT_FLOAT_EQ(normalTrail.trailTime(), 0.3f);
    EXPECT_EQ(normalTrail.particleCount(), 5u) << "played again from the start: its burst again";
    EXPECT_FALSE(fireTrail.isPlaying());
}

TEST_F(EffectProgressTest, TheStarBurstAndTheShieldPlayWhenShown) {
    effects.EffectProgessEvent(AllStatus::PlayerWin);
    EXPECT_TRUE(starFlash.isPlaying());
    EXPECT_EQ(starFlash.particleCount(), 5u);
    effects.EffectProgessEvent(AllStatus::PlayerUsedShield);
    EXPECT_TRUE(shield.gameObject().activeSelf());
    EXPECT_TRUE(shield.isPlaying());
    EXPECT_FLOAT_EQ(shield.lifetime(), EffectProgress::kShieldLifetime);
    effects.EffectProgessEvent(AllStatus::PlayerUnUseShield);
    EXPECT_FALSE(shield.gameObject().activeSelf());
}

// The trail runs 2.5 s; on every frame that leaves 0.5 s or less it loses 0.005 s of trail time,
// so the fade depends on the frame rate; the frame after the time has run out switches it off.
TEST_F(EffectProgressTest, TheTrailFadesOverItsLastHalfSecondThenGoesOff) {
    struct Case {
        float dt;
        int framesBeforeFade;  // frames that leave more than 0.5 s
        int fadeFrames;        // frames that leave 0.5 s or less, down to 0
    };
    // With steps of 0.125 s, 15 frames leave 0.625 s, the 16th leaves exactly 0.5 s and is the
    // first to fade, and the 20th leaves 0, which makes 5 fade frames. The steps are powers of
    // two, so the subtraction has no rounding error and the limits at 0.5 and 0 are hit exactly; a
    // step such as 0.1 could shift a count by one.
    const Case cases[] = {{0.125f, 15, 5}, {0.0625f, 31, 9}, {0.25f, 7, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        EffectScene fresh;
        fresh.effects.EffectProgessEvent(AllStatus::PlayerKickDone);
        fresh.records.clear();
        fresh.Frames(c.framesBeforeFade, c.dt);
        EXPECT_FLOAT_EQ(fresh.normalTrail.trailTime(), 0.3f);
        fresh.Frames(c.fadeFrames, c.dt);
        // The loss is per frame and not per second: 5 frames end at 0.275, 9 at 0.255 and 3 at
        // 0.285, although the same half second has passed.
        EXPECT_NEAR(fresh.normalTrail.trailTime(), 0.3f - 0.005f * static_cast<float>(c.fadeFrames), 1e-6f);
        EXPECT_TRUE(fresh.normalTrail.trailEnabled());
        EXPECT_TRUE(fresh.effects.parEnable);
        EXPECT_TRUE(fresh.records.empty());
        // Having exactly 0 s left still counts as running, so it takes one more frame to switch
        // the trail off and record the stop.
        fresh.Frames(1, c.dt);
        EXPECT_FALSE(fresh.normalTrail.trailEnabled());
        EXPECT_FALSE(fresh.effects.parEnable);
        EXPECT_EQ(fresh.records, (std::vector<Effect>{{"EF_BallFire_02", "stop"}}));
        fresh.Frames(10, c.dt);
        EXPECT_EQ(fresh.records.size(), 1u) << "switched off once";
    }
}

TEST_F(EffectProgressTest, TheSwitchedOffTrailLeavesNoTrailPointsBehindItsParticles) {
    // A steady emission adds particles after the opening burst, so there are some to examine a
    // second later.
    normalTrail.SetEmissionRate(30.0f);
    effects.EffectProgessEvent(AllStatus::PlayerKickDone);
    Frames(60);
    // An assertion that ends the test, because back() on an empty list would be undefined.
    ASSERT_GT(normalTrail.particleCount(), 0u);
    EXPECT_FALSE(normalTrail.particles().back().trail.empty());
    // Together with the first 60 frames this makes 160 frames of 1/60 s, about 2.67 s, which is
    // past the 2.5 s of the trail.
    Frames(100);
    ASSERT_FALSE(effects.parEnable);
    for (const ParticleSystem::Particle& particle : normalTrail.particles()) EXPECT_TRUE(particle.trail.empty());
}

// A new trail takes over the fade; the old effect keeps the trail time it had reached, and its
// trail stays on. The same kick trail started again starts afresh.
TEST_F(EffectProgressTest, ANewTrailReplacesTheRunningOne) {
    effects.EffectProgessEvent(AllStatus::PlayerKickDone);
    // 31 frames leave more than 0.5 s, so frames 32 to 36 fade: 0.3 - 5 * 0.005 = 0.275.
    Frames(36, 0.0625f);  // five frames into the fade
    ASSERT_NEAR(normalTrail.trailTime(), 0.275f, 1e-6f);
    effects.EffectProgessEvent(AllStatus::PlayerSuperKickDone);
    EXPECT_EQ(effects.temPar.get(), &fireTrail);
    EXPECT_FLOAT_EQ(effects.trailDuration, EffectProgress::kTrailDuration);
    EXPECT_FLOAT_EQ(fireTrail.trailTime(), 0.3f);
    // 40 steps of 0.0625 s use up the new trail's 2.5 s and the 41st switches it off. The pale
    // trail must come through them unchanged, as only the effect in temPar fades.
    Frames(41, 0.0625f);
    EXPECT_FALSE(effects.parEnable);
    EXPECT_FALSE(fireTrail.trailEnabled());
    EXPECT_NEAR(normalTrail.trailTime(), 0.275f, 1e-6f);
    EXPECT_TRUE(normalTrail.trailEnabled());
    EXPECT_EQ(records, (std::vector<Effect>{{"EF_BallFire_02", "start"}, {"EF_BallFire_01", "start"},
                                            {"EF_BallFire_01", "stop"}}));

    // The fire trail is first run down to 0.275 again, so that the second start has a partly faded
    // trail to bring back to 0.3.
    effects.EffectProgessEvent(AllStatus::PlayerSuperKickDone);
    Frames(36, 0.0625f);
    effects.EffectProgessEvent(AllStatus::PlayerSuperKickDone);
    EXPECT_FLOAT_EQ(fireTrail.trailTime(), 0.3f);
    EXPECT_FLOAT_EQ(effects.trailDuration, EffectProgress::kTrailDuration);
}

TEST_F(EffectProgressTest, BeforeAnyKickTheFireTrailIsTheRunningEffectAndNothingFades) {
    EXPECT_EQ(effects.temPar.get(), &fireTrail);
    EXPECT_FALSE(effects.parEnable);
    // 200 frames are about 3.3 s, longer than a whole trail, so a fade running by mistake would
    // have recorded its stop by now.
    Frames(200);
    EXPECT_TRUE(records.empty());
}

TEST_F(EffectProgressTest, AnItemWithNoKindMarkerShowingFliesNothing) {
    effects.EffectProgessEvent(AllStatus::BallBumpItemShield);
    effects.EffectProgessEvent(AllStatus::BallBumpItemExtraScore);
    for (const char* name : {"S_ExtraScore", "S_FireBall", "S_Shield"}) {
        GameObject& particle = FlyingNamed(name);
        EXPECT_FALSE(particle.activeSelf()) << name;
        EXPECT_FALSE(particle.GetComponent<ParticleSystem>()->isPlaying()) << name;
        EXPECT_FALSE(particle.GetComponent<UiTweenPosition>()->enabled()) << name;
    }
    EXPECT_TRUE(records.empty());
}

// The particle starts where the marker stands, seen from the boost bar, and reaches the bar's
// middle after moveDuration, glowing on the way; it stays there until the mission ends.
TEST_F(EffectProgressTest, AFlightGoesFromTheMarkerToTheBoostBarInItsDuration) {
    // The marker has to be showing before the event is raised, otherwise nothing flies.
    flights.FireBall->SetActive(true);
    effects.EffectProgessEvent(AllStatus::BallBumpItemFireBall);
    GameObject& particle = *flights.S_FireBall.get();
    auto& tween = *particle.GetComponent<UiTweenPosition>();
    // The start is the marker's place minus the bar's: (0, -200) - (100, 500) = (-100, -700).
    EXPECT_EQ(tween.from(), glm::vec3(-100.0f, -700.0f, 0.0f));
    EXPECT_EQ(tween.to(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(tween.duration(), 0.5f);
    // No frame has run since the event, so the particle is already moved onto the marker when the
    // flight starts and does not appear at the bar first.
    EXPECT_EQ(particle.transform().position(), glm::vec3(0.0f, -200.0f, 0.0f));
    EXPECT_TRUE(particle.GetComponent<ParticleSystem>()->isPlaying());
    // 31 frames are about 0.517 s, just over the 0.5 s of the flight.
    Frames(31);
    EXPECT_NEAR(glm::length(particle.transform().position() - glm::vec3(100.0f, 500.0f, 0.0f)), 0.0f, 1e-3f);
    // Two more seconds show that arriving does not hide the particle; EndMission does.
    Frames(120);
    EXPECT_TRUE(particle.activeSelf());
    effects.EffectProgessEvent(AllStatus::EndMission);
    EXPECT_FALSE(particle.activeSelf());
    EXPECT_EQ(records, (std::vector<Effect>{{"S_FireBall", "show"}, {"S_FireBall", "hide"}}));
}

TEST_F(EffectProgressTest, EndMissionWithNothingFlownHidesNothing) {
    effects.EffectProgessEvent(AllStatus::EndMission);
    EXPECT_TRUE(records.empty());
    for (const char* name : {"S_ExtraScore", "S_FireBall", "S_Shield"}) EXPECT_FALSE(FlyingNamed(name).activeSelf());
}

// An effect missing from the scene leaves its row silent; the others still play.
TEST_F(EffectProgressTest, AMissingEffectLeavesItsRowSilent) {
    // Two ways of being missing are covered: the star burst's object is destroyed while the
    // component's field still refers to it, and the items field is emptied while its object lives
    // on. The flush carries out the destruction before the events are raised.
    scene.Destroy(starFlash.gameObject());
    scene.FlushDestroyed();
    effects.EF_ItemsEffect.reset();
    effects.EffectProgessEvent(AllStatus::PlayerWin);
    effects.EffectProgessEvent(AllStatus::BallBumpItemShield);
    effects.EffectProgessEvent(AllStatus::EndMission);
    // The kick comes last to show that the silent rows before it have not stopped the component
    // from handling later events.
    effects.EffectProgessEvent(AllStatus::PlayerKickDone);
    EXPECT_EQ(records, (std::vector<Effect>{{"EF_BallFire_02", "start"}}));
}

}  // namespace
