/*
 * Checks how a touch on the ball's body becomes a status change of the ball and calls to its
 * partners, chosen by the other collider's layer and tag. Contacts are handed straight to the
 * receiver as names, so no frame has to run. Each table row starts from a revived ball in
 * MovePhysic and an emptied recorder; lasting touches are tried after the table.
 */
#include "player/BallForwardEvent.h"

#include "BallFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using KorvProject::AllStatus;
using KorvProject::BallStatus;
using KorvProject::GameStatus;
using KorvProject::GoalStatus;

using BallForwardEventTest = KorvTest::BallFixture;

// What each first touch does, by the other collider's layer and tag.
TEST_F(BallForwardEventTest, TheContactTable) {
    struct Case {
        const char* layer;
        const char* tag;
        GameStatus match;
        std::vector<AllStatus> wantEvents;
        std::optional<GoalStatus> wantNet;
        bool wantKeeper;
        int wantLoses;
        BallStatus wantStatus;  // from MovePhysic
    };
    // The tag counts only together with the layer: FrameBar gives an event on OutsideGoal but none
    // on Default. The two GoalKeeper rows differ in match status alone: under FinishStep the event
    // is dropped, yet enterGoalKeeper is still set.
    const std::vector<Case> cases = {
        {"Ground", "Untagged", GameStatus::Run, {}, std::nullopt, false, 0, BallStatus::MoveOnGround},
        {"GoalKeeper", "Untagged", GameStatus::Run, {AllStatus::BallBumpGoalKeeper}, std::nullopt, true, 0,
         BallStatus::MovePhysic},
        {"GoalKeeper", "Untagged", GameStatus::FinishStep, {}, std::nullopt, true, 0, BallStatus::MovePhysic},
        {"Enroll", "Untagged", GameStatus::Run, {}, std::nullopt, false, 1, BallStatus::Lose},
        {"OutsideGoal", "FrameSide", GameStatus::Run, {AllStatus::BallFrameSide}, std::nullopt, false, 0,
         BallStatus::MovePhysic},
        {"OutsideGoal", "FrameBar", GameStatus::Run, {AllStatus::BallFrameBar}, std::nullopt, false, 0,
         BallStatus::MovePhysic},
        {"OutsideGoal", "Left", GameStatus::Run, {AllStatus::BallNetLeft}, GoalStatus::NetLeft, false, 0,
         BallStatus::MovePhysic},
        {"OutsideGoal", "Right", GameStatus::Run, {AllStatus::BallNetRight}, GoalStatus::NetRight, false, 0,
         BallStatus::MovePhysic},
        {"OutsideGoal", "Center", GameStatus::Run, {AllStatus::BallNetCenter}, GoalStatus::NetCenter, false, 0,
         BallStatus::MovePhysic},
        {"OutsideGoal", "Untagged", GameStatus::Run, {}, std::nullopt, false, 0, BallStatus::MovePhysic},
        {"Default", "FrameBar", GameStatus::Run, {}, std::nullopt, false, 0, BallStatus::MovePhysic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " " + c.tag + " " + std::string(KorvProject::ToString(c.match)));
        // Assigning in place keeps the address the ball was given in the fixture. It also puts
        // matchStatus back to Run, so the row's value must be set afterwards.
        partners = {};
        partners.matchStatus = c.match;
        // The row before may have left the ball in Lose or MoveOnGround, or with enterGoalKeeper
        // set.
        ball.PlayerRevive();
        ball.SetStatus(BallStatus::MovePhysic);
        forwardEvent.OnFirstContact(c.layer, c.tag);
        EXPECT_EQ(partners.events, c.wantEvents);
        EXPECT_EQ(partners.netStatuses.size(), c.wantNet ? 1u : 0u);
        // A failed EXPECT doesn't stop the test, so the index needs its own guard.
        if (c.wantNet && !partners.netStatuses.empty()) {
            EXPECT_EQ(partners.netStatuses[0], *c.wantNet);
        }
        EXPECT_EQ(ball.enterGoalKeeper, c.wantKeeper);
        EXPECT_EQ(partners.loses, c.wantLoses);
        EXPECT_EQ(ball.currentStatus, c.wantStatus);
    }
    // A lasting touch counts only for the ground.
    ball.PlayerRevive();
    ball.SetStatus(BallStatus::MovePhysic);
    forwardEvent.OnLastingContact("Enroll");
    EXPECT_EQ(ball.currentStatus, BallStatus::MovePhysic);
    forwardEvent.OnLastingContact("Ground");
    EXPECT_EQ(ball.currentStatus, BallStatus::MoveOnGround);
}

}  // namespace
