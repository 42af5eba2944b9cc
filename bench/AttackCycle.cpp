/*
 * Plays a running match through attacks, one part at a time, by ticking whole frames until the
 * footballer, the ball or the match changes status. The parts follow a fixed order: PlayRun to the
 * kick line, Kick to launch the ball, PlayFlight to its outcome, then NextAttack to the next run.
 * Every wait is bounded by kMaxFramesOfAPart, so a match that hangs ends in a failure or a capped
 * count instead of an endless loop. Steps that can fail return false and leave the reason through
 * Fail.
 */
#include "AttackCycle.h"

#include "RunningMatch.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptRunner.h"
#include "player/BallController.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"

#include <spdlog/fmt/fmt.h>

#include <optional>
#include <utility>

namespace KorvBench {

using KorvProject::BallStatus;
using KorvProject::GameStatus;
using KorvProject::PlayerStatus;

AttackCycle::AttackCycle(RunningMatch& match) : _match(match) {
    if (KorvProject::MainCharacterController* main = match.manager().mainCharacterController.get()) {
        _footballer = main->playerController.get();
    }
    _ball = match.engine().scene().FindObjectOfType<KorvProject::BallController>();
}

int AttackCycle::PlayRun() {
    int frames = 0;
    while (Running() && frames < kMaxFramesOfAPart) {
        _match.Tick();
        ++frames;
    }
    return frames;
}

bool AttackCycle::Kick() {
    if (!AtTheKick()) return Fail("the footballer is not at the kick line");
    if (!WaitForTheWindUp()) return Fail("the footballer's wind-up did not come to its hold");
    KorvEngine::InputScript script;
    std::string error;
    // High in the middle of the goal, over the goalkeeper's head: the flight ends in the net.
    const std::string text = fmt::format("drag @Player @Goal+0,40 {}", kDragSeconds);
    if (!KorvEngine::InputScript::Parse(text, "the kick", script, error)) return Fail(error);
    KorvEngine::Scene& scene = _match.engine().scene();
    KorvEngine::Input& input = scene.GetService<KorvEngine::Input>();
    // The scripted drag takes over the input only while it plays. The old source goes back before
    // the drag is destroyed, so the input is not left pointing at a dead runner.
    KorvEngine::GestureSource* before = input.source();
    std::optional<KorvEngine::ScriptRunner> drag;
    drag.emplace(scene, std::move(script));
    input.SetSource(&*drag);
    // The wait also stops at an outcome, but only a ball still in flight counts as kicked, since
    // PlayFlight would otherwise have no frames to play.
    for (int frame = 0; frame < kMaxFramesOfAPart && !BallFlying() && !BallOutcome(); ++frame) _match.Tick();
    input.SetSource(before);
    drag.reset();
    return BallFlying() ? true : Fail("the drag from the footballer to the goal did not kick the ball");
}

int AttackCycle::PlayFlight() {
    int frames = 0;
    while (BallFlying() && frames < kMaxFramesOfAPart) {
        _match.Tick();
        ++frames;
    }
    return frames;
}

bool AttackCycle::NextAttack() {
    if (AtTheKick() && !Kick()) return false;
    int frames = 0;
    // First waits for the match to leave its running part, then for it to come back; the second
    // loop alone would stop at once in the old attack. Both share one count, so together they take
    // at most kMaxFramesOfAPart frames.
    for (; frames < kMaxFramesOfAPart && _match.running(); ++frames) _match.Tick();
    for (; frames < kMaxFramesOfAPart && !_match.running(); ++frames) _match.Tick();
    return Running() ? true : Fail(fmt::format("the next attack's run did not start (status {})",
                                               KorvProject::ToString(_match.manager().currentStatus())));
}

bool AttackCycle::PlayWholeAttack() {
    PlayRun();
    if (!AtTheKick()) return Fail("the run did not reach the kick line");
    if (!Kick()) return false;
    PlayFlight();
    if (!BallOutcome()) return Fail("the ball's flight did not end in a goal or a lost ball");
    return NextAttack();
}

bool AttackCycle::Running() const {
    return _match.running() && _footballer != nullptr &&
           (_footballer->currentStatus == PlayerStatus::Running || _footballer->currentStatus == PlayerStatus::MovingLeft ||
            _footballer->currentStatus == PlayerStatus::MovingRight);
}

bool AttackCycle::AtTheKick() const {
    return _match.running() && _footballer != nullptr && _footballer->currentStatus == PlayerStatus::Kick;
}

bool AttackCycle::WaitForTheWindUp() {
    for (int frame = 0; frame < kMaxFramesOfAPart && AtTheKick() && _footballer->currentAnimationSpeed != 0.0f; ++frame) {
        _match.Tick();
    }
    // A speed of zero marks the hold; running out of frames or leaving the kick line first gives
    // false.
    return AtTheKick() && _footballer->currentAnimationSpeed == 0.0f;
}

bool AttackCycle::BallFlying() const {
    if (_ball == nullptr) return false;
    const BallStatus status = _ball->currentStatus;
    return status == BallStatus::MoveRoute || status == BallStatus::MovePhysic || status == BallStatus::MoveOnGround;
}

bool AttackCycle::BallOutcome() const {
    return _ball != nullptr && (_ball->currentStatus == BallStatus::Goal || _ball->currentStatus == BallStatus::Lose);
}

bool AttackCycle::Fail(std::string problem) {
    _problem = std::move(problem);
    return false;
}

}  // namespace KorvBench
