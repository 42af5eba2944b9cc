/*
 * Runs the footballer into one kind of thing at a time and checks what his forward sensor makes of
 * it. The fixture builds the main character, the footballer and the sensor as a chain of parent
 * and child, so moving the root carries the sensor along. A test places a box with Ahead(), whose
 * layer name decides how the contact is treated, and then calls RunThrough() to start the match
 * and step the physics. The outcome is read from the statuses of the footballer, the main
 * character and, where there is one, the referee.
 */
#include "player/PlayerForwardEvent.h"

#include "opponents/EnemyController.h"
#include "opponents/RefereeController.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/physics/PhysicsFixture.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerClips.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace KorvProject;

namespace {

// The footballer running at 20 units per second with his forward sensor (a kinematic trigger
// box on the "Sensor" layer) in front of him, towards one thing standing 4 units ahead.
struct PlayerForwardEventTest : KorvTest::PhysicsFixture {
    KorvEngine::GameObject& root = Object("MainCharacter", {0, 0, 0});
    MainCharacterController* main = nullptr;
    PlayerController* player = nullptr;

    PlayerForwardEventTest() {
        KorvEngine::AnimationClipLibrary& clips = scene.GetService<KorvEngine::AnimationSystem>().clips();
        for (std::string_view name : PlayerControllerClips::kClips) {
            clips.Add(KorvEngine::AnimationClip{std::string(name), 1.0f, KorvEngine::WrapMode::Once, {}, 0});
        }
        // The batch lives until the constructor returns, so it spans every component added below
        // and the run speed and sinks set on them.
        KorvEngine::Scene::LoadBatch batch(scene);
        main = &root.AddComponent<MainCharacterController>();
        main->SetAllStatusSink([](AllStatus) {});
        KorvEngine::GameObject& body = Object("Player", {0, 0, 0}, "Default", &root);
        body.AddComponent<KorvEngine::Animation>();
        player = &body.AddComponent<PlayerController>();
        player->speed = 20.0f;
        player->SetAllStatusSink([](AllStatus) {});
        // The sensor hangs under the footballer, 0.8 units in front of him, so it meets the box
        // before he does.
        KorvEngine::GameObject& sensor = Object("ForwardSensor", {0, 0.5f, 0.8f}, "Sensor", &body);
        Box(sensor, {0.6f, 1.0f, 0.4f}, true);
        Body(sensor, true, false);
        sensor.AddComponent<PlayerForwardEvent>();
    }

    // A static box 4 units ahead on a layer, under a parent object when one is given.
    KorvEngine::GameObject& Ahead(const char* layer, KorvEngine::GameObject* parent = nullptr) {
        KorvEngine::GameObject& thing = Object(std::string(layer) + "Box", {0, 0.5f, 4.0f}, layer, parent);
        Box(thing, {1, 1, 1});
        return thing;
    }

    // Starts the run and runs half a second: through the box.
    void RunThrough() {
        main->Init();
        main->LoadMission();
        main->StartGame();
        // Half a second at 20 units per second is about 10 units, well past the box at 4. Rounding
        // the step count down costs less than one step, which that margin easily covers.
        Steps(static_cast<int>(0.5f / step()));
    }

    // The boot has to be owned before it can be used: one is added, then spent to arm the shield
    // with its charges.
    void ArmShield() {
        main->AddBoot(ItemType::Shield, 1);
        main->UseBoot(ItemType::Shield);
    }
};

// The box that is touched is a child of the defender, while the EnemyController sits on the
// parent, so the sensor has to find the controller above the object it hits. The defender's status
// here is Running, one that still counts as a threat.
TEST_F(PlayerForwardEventTest, AStandingDefenderBringsHimDown) {
    KorvEngine::GameObject& defender = Object("Defender", {0, 0, 4.0f});
    defender.AddComponent<EnemyController>().SetStatus(EnemyStatus::Running);
    Ahead("Enemy", &defender);
    RunThrough();
    EXPECT_EQ(player->currentStatus, PlayerStatus::Fall);
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::Fall);
}

// Both defenders stand in the same place and are met in a single run, so one that still counted
// would be enough to fail the test.
TEST_F(PlayerForwardEventTest, ADefenderAlreadyHitOrOutNeverBringsHimDown) {
    for (EnemyStatus status : {EnemyStatus::BeHit, EnemyStatus::Dead}) {
        KorvEngine::GameObject& defender = Object("Defender", {0, 0, 4.0f});
        defender.AddComponent<EnemyController>().SetStatus(status);
        Ahead("Enemy", &defender);
    }
    RunThrough();
    EXPECT_EQ(player->currentStatus, PlayerStatus::Running);
}

TEST_F(PlayerForwardEventTest, WaterMakesHimSkid) {
    Ahead("Water");
    RunThrough();
    EXPECT_EQ(player->currentStatus, PlayerStatus::Slide);
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::Slide);
}

// Here the controller sits on the touched box itself, unlike the defender's. One contact has two
// effects: the referee goes down and the footballer is stopped.
TEST_F(PlayerForwardEventTest, AStandingRefereeFallsAndTheFootballerIsStopped) {
    RefereeController& referee = Ahead("Referee").AddComponent<RefereeController>();
    referee.SetStatus(RefereeStatus::Standing);
    RunThrough();
    EXPECT_EQ(referee.currentStatus, RefereeStatus::Fall);
    EXPECT_EQ(player->currentStatus, PlayerStatus::Amercement);
}

// The shield protects the footballer alone. The referee's fall must not depend on whether the hit
// was taken, and the contact may cost no more than one charge.
TEST_F(PlayerForwardEventTest, TheRefereeFallsEvenWhenAShieldTakesTheHit) {
    ArmShield();
    RefereeController& referee = Ahead("Referee").AddComponent<RefereeController>();
    referee.SetStatus(RefereeStatus::Standing);
    RunThrough();
    EXPECT_EQ(referee.currentStatus, RefereeStatus::Fall);
    EXPECT_EQ(player->currentStatus, PlayerStatus::Running);
    EXPECT_EQ(main->GetAmountActiveBoot(ItemType::Shield), MainCharacterController::ChargesWhenArmed(ItemType::Shield) - 1);
}

// After the kick line the root must stand still, so its z is compared exactly across ten more
// steps. A status change that left the forward movement running would fail here.
TEST_F(PlayerForwardEventTest, TheKickLineStopsTheRunForTheKick) {
    Ahead("Kickline");
    RunThrough();
    EXPECT_EQ(player->currentStatus, PlayerStatus::Kick);
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::Kicking);
    const float z = root.transform().position().z;
    Steps(10);
    EXPECT_EQ(root.transform().position().z, z);
}

// A z above 5 puts him beyond the box at 4, so he really passed through it instead of stopping in
// front of it with his status unchanged.
TEST_F(PlayerForwardEventTest, AnythingElseIsRunThrough) {
    Ahead("Ground");
    RunThrough();
    EXPECT_EQ(player->currentStatus, PlayerStatus::Running);
    EXPECT_GT(root.transform().position().z, 5.0f);
}

}  // namespace
