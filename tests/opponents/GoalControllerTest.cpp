/*
 * Drives a goal that carries a net Animation and a GoalController tied to the base fixture's
 * goalkeeper. Net hits go in through SetStatus and are read back as the clips then playing; a
 * shot, the end of a step and a revive go in through the same controller and are read back as the
 * goalkeeper's status. A hit that ripples the net leaves the goal at Done, so LoadNewMission has
 * to come before the next ripple.
 */
#include "opponents/GoalController.h"

#include "opponents/GoalkeeperFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvProject;
using KorvTest::GoalkeeperFixture;

namespace {

// The goalkeeper's goal with its net clips.
struct GoalControllerTest : GoalkeeperFixture {
    GoalController* controller = nullptr;
    KorvEngine::Animation* net = nullptr;

    GoalControllerTest() {
        KorvTest::AddOneSecondClips(scene, GoalControllerClips::kClips);
        KorvEngine::Scene::LoadBatch batch(scene);
        net = &goal->AddComponent<KorvEngine::Animation>();
        controller = &goal->AddComponent<GoalController>();
        // The goal passes shots, step ends and revives on through this pointer, and its mission
        // load clears the grade there.
        controller->goalKeeperController = keeper;
    }

    // The ripples playing now, in the clip list's order.
    std::vector<std::string> Ripples() const {
        std::vector<std::string> playing;
        for (std::string_view clip : GoalControllerClips::kClips) {
            if (net->IsPlaying(clip)) playing.emplace_back(clip);
        }
        return playing;
    }
};

TEST_F(GoalControllerTest, OnlyTheFirstHitOfAMissionRipplesTheNet) {
    struct Case {
        const char* name;
        std::vector<GoalStatus> hits;
        std::string ripple;
    };
    const std::vector<Case> cases = {
        {"left, then centre", {GoalStatus::NetLeft, GoalStatus::NetCenter}, "khung thanh_trai_01"},
        {"centre", {GoalStatus::NetCenter}, "khung thanh_giua_01"},
        {"right twice", {GoalStatus::NetRight, GoalStatus::NetRight}, "khung thanh_phai_01"},
        {"no part first, then left", {GoalStatus::None, GoalStatus::Done, GoalStatus::NetLeft}, "khung thanh_trai_01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame runs between cases, so the last ripple would still be playing and Ripples would
        // list it too.
        net->Stop();
        controller->LoadNewMission();
        ASSERT_EQ(controller->currentStatus, GoalStatus::None);
        // None and Done, passed in as hits, must not use up the mission's one ripple.
        for (GoalStatus hit : c.hits) controller->SetStatus(hit);
        EXPECT_EQ(Ripples(), std::vector<std::string>{c.ripple});
        EXPECT_EQ(controller->currentStatus, GoalStatus::Done);
    }
}

TEST_F(GoalControllerTest, LoadNewMissionReArmsTheNetAndUngradesTheShot) {
    controller->SetStatus(GoalStatus::NetCenter);
    keeper->currentEnemyDetectScore = EnemyDetectScore::Done;
    Frames(90);  // the ripple is over
    ASSERT_TRUE(Ripples().empty());

    controller->LoadNewMission();
    EXPECT_EQ(keeper->currentEnemyDetectScore, EnemyDetectScore::None);
    controller->SetStatus(GoalStatus::NetRight);
    EXPECT_EQ(Ripples(), std::vector<std::string>{"khung thanh_phai_01"});
}

TEST_F(GoalControllerTest, TheGoalPassesTheShotAndTheEndOfTheStepToTheGoalkeeper) {
    StandAt(0.0f, GoalKeeperStatus::MovingLeft);
    controller->SetPositionBallDetected({-3.0f, 0.4f, 140.0f});
    EXPECT_EQ(keeper->currentStatus, GoalKeeperStatus::ClawBotLeft);
    // True is the player's win, so the goalkeeper loses; after a side dive that is Lose1.
    controller->PlayerWinOrLose(true);
    EXPECT_EQ(keeper->currentStatus, GoalKeeperStatus::Lose1);
    controller->PlayerRevive();
    EXPECT_EQ(keeper->currentStatus, GoalKeeperStatus::Stand);
}

}  // namespace
