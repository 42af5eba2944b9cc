/*
 * Sorts the physics contacts of the ball's body by layer name and turns them into calls on the
 * ball or its partners. Solid collisions and triggers meet in OnFirstContact, while a lasting
 * contact matters only on the ground. Match and goal calls go through the partner the ball holds
 * at that moment, so none is kept here.
 */
#include "player/BallForwardEvent.h"

#include "core/KorvEnums.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "player/BallController.h"
#include "player/BallPartners.h"

namespace KorvProject {
namespace {

constexpr std::string_view kGround = "Ground";
constexpr std::string_view kGoalKeeper = "GoalKeeper";
constexpr std::string_view kEnroll = "Enroll";
constexpr std::string_view kOutsideGoal = "OutsideGoal";

}  // namespace

void BallForwardEvent::OnFirstContact(std::string_view layer, std::string_view tag) {
    BallController* ball = ballController.get();
    if (ball == nullptr) return;
    if (layer == kGround) {
        ball->MoveOnGround();
    } else if (layer == kGoalKeeper) {
        // The ball hears of every first touch; only the match cue is held back once the step has
        // finished.
        ball->EnterGoalKeeper();
        if (ball->Partners().MatchStatus() != GameStatus::FinishStep) {
            ball->Partners().MatchSetAllStatus(AllStatus::BallBumpGoalKeeper);
        }
    } else if (layer == kEnroll) {
        ball->LoseLoseLose();
    } else if (layer == kOutsideGoal) {
        OnOutsideGoal(*ball, tag);
    }
}

void BallForwardEvent::OnLastingContact(std::string_view layer) {
    BallController* ball = ballController.get();
    // A ball already lying on the ground gets no new first contact, so the lasting one reports it
    // too. MoveOnGround is therefore called repeatedly and has to bear that.
    if (ball != nullptr && layer == kGround) ball->MoveOnGround();
}

void BallForwardEvent::OnCollisionEnter(const KorvEngine::Collision& collision) {
    OnFirstContact(collision.layerName(), collision.tag());
}

void BallForwardEvent::OnCollisionStay(const KorvEngine::Collision& collision) { OnLastingContact(collision.layerName()); }

void BallForwardEvent::OnTriggerEnter(KorvEngine::Collider& other) { OnFirstContact(other.layerName(), other.tag()); }

void BallForwardEvent::OnOutsideGoal(BallController& ball, std::string_view tag) {
    BallPartners& partners = ball.Partners();
    // Frame tags raise a match cue only, while net tags also set the goal's status: "Left" gives
    // BallNetLeft, then NetLeft. An unlisted tag does nothing.
    if (tag == "FrameSide") {
        partners.MatchSetAllStatus(AllStatus::BallFrameSide);
    } else if (tag == "FrameBar") {
        partners.MatchSetAllStatus(AllStatus::BallFrameBar);
    } else if (tag == "Left") {
        partners.MatchSetAllStatus(AllStatus::BallNetLeft);
        partners.GoalSetStatus(GoalStatus::NetLeft);
    } else if (tag == "Right") {
        partners.MatchSetAllStatus(AllStatus::BallNetRight);
        partners.GoalSetStatus(GoalStatus::NetRight);
    } else if (tag == "Center") {
        partners.MatchSetAllStatus(AllStatus::BallNetCenter);
        partners.GoalSetStatus(GoalStatus::NetCenter);
    }
}

}  // namespace KorvProject
