/*
 * Plays by turning what it knows into short action texts, one gesture at a time. Trace records
 * arrive through OnRecord and only update the state: the screen moment, the kick under way, the
 * answers of the attack. Poll, once per frame, reads that state and the pitch view, lets a running
 * gesture go on, or else tries a tap, a kick and a dodge in that order. Whichever is due ends in
 * Act, which parses the text into a script and gives it to _hand for the frames that follow.
 */
#include "bot/AutoPlayer.h"

#include "core/KorvDefine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>

namespace KorvProject {
namespace {

// How long a swipe's lane counts as the footballer's while he moves over to it, in seconds.
constexpr double kSwipeSettle = 0.3;
// How still the goal must stand on screen between two frames for the camera to count as turned
// to it, in pixels.
constexpr float kSettledPixels = 1.0f;

// Gives null for a missing key, so callers test the pointer before they use it.
const std::string* TextField(const KorvEngine::TraceRecord& record, std::string_view key) {
    const KorvEngine::TraceValue* value = record.Find(key);
    return value != nullptr ? value->text() : nullptr;
}

// Rounds to the nearest whole pixel with halves away from zero, so 412.5 is written as "413".
std::string Pixel(float value) { return fmt::format("{}", std::lround(value)); }

}  // namespace

AutoPlayer::AutoPlayer(KorvEngine::Scene& scene, float skill, uint64_t seed, const BotTuning& tuning)
    : _scene(scene),
      _trace(scene.GetService<KorvEngine::Trace>()),
      _tuning(tuning),
      _skill(skill, tuning, seed),
      _view(scene, tuning),
      _dodge(tuning),
      _kick(tuning),
      _tapper(tuning, _skill) {
    // The handler captures this, so the subscription must end with the object, which the
    // destructor sees to.
    _recordSubscription = _trace.onRecord.Subscribe([this](const KorvEngine::TraceRecord& record) { OnRecord(record); });
}

AutoPlayer::~AutoPlayer() { _trace.onRecord.Unsubscribe(_recordSubscription); }

void AutoPlayer::Poll(KorvEngine::InputReport& report) {
    const double now = _scene.time().timeSinceLevelLoad();
    _screen.now = now;
    // The old attack is forgotten before Look runs, so what Look gathers in this frame belongs to
    // the new one.
    if (_newAttack) {
        _view.Forget();
        _newAttack = false;
    }
    // Looking comes before the test for a running gesture, so the view keeps up with the pitch
    // while the finger is still moving.
    if (InMatch()) _view.Look(now);
    if (_hand && !_hand->IsFinished()) {
        _hand->Poll(report);
        return;
    }
    _hand.reset();
    // Screens are tried in every status, while the kick and the dodge need a match. Kick also
    // returns true while it merely waits, which keeps the bot from swiping during a wind-up.
    if (TapScreens(now, report)) return;
    if (!InMatch()) return;
    if (Kick(now, report)) return;
    // A hint on screen holds the run: the footballer moves only as it asks.
    if (_screen.hint.empty()) Dodge(now, report);
}

void AutoPlayer::OnRecord(const KorvEngine::TraceRecord& record) {
    const std::string* value = TextField(record, "value");
    if (record.kind == "status" && value != nullptr) {
        OnStatus(*value, record.time);
    } else if (record.kind == "event" && value != nullptr) {
        OnEvent(*value, record.time);
    } else if (record.kind == "screen") {
        const std::string* name = TextField(record, "name");
        const std::string* action = TextField(record, "action");
        if (name != nullptr && action != nullptr) OnScreen(*name, *action, record.time);
    } else if (record.kind == "notice") {
        _screen.noticeSince = record.time;
    } else if (record.kind == "advert") {
        const std::string* type = TextField(record, "type");
        const std::string* action = TextField(record, "action");
        if (type != nullptr && action != nullptr && *action == "show" && *type != "banner") {
            _screen.advertRewarded = *type == "rewarded";
        }
    } else if (record.kind == "mission") {
        // Poll acts on the flag in its next call; the answers, the kick and the swiped lane belong
        // to the attack that is over and go at once.
        _newAttack = true;
        _answers.clear();
        _kickState.reset();
        _swipedTo.reset();
    }
}

void AutoPlayer::OnStatus(const std::string& status, double now) {
    // A repeated status returns here, so it neither restarts the time spent in that status nor
    // tells the tapper of a change.
    if (status == _screen.status) return;
    _screen.status = status;
    _screen.statusSince = now;
    _tapper.StatusChanged();
    if (status != "Run" && status != "Finish") _kickState.reset();
}

void AutoPlayer::OnScreen(const std::string& name, const std::string& action, double now) {
    if (!name.starts_with("Tutorial/")) return;
    if (action == "show") {
        _screen.hint = name;
        _screen.hintSince = now;
    } else if (name == _screen.hint) {
        _screen.hint.clear();
    }
}

void AutoPlayer::OnEvent(const std::string& event, double now) {
    if (event == "PlayerBeginKick") {
        _kickState = KickState{now};
    } else if (event == "PlayerKickDone" || event == "PlayerSuperKickDone" || event == "PlayerWin" || event == "PlayerLose") {
        _kickState.reset();
    }
}

bool AutoPlayer::InMatch() const { return _screen.status == "Run" || _screen.status == "Finish"; }

bool AutoPlayer::TapScreens(double now, KorvEngine::InputReport& report) {
    const KorvEngine::Canvas& canvas = _scene.GetService<KorvEngine::Canvas>();
    const auto visible = [&canvas](std::string_view name) { return canvas.ScreenCentreOf(name).has_value(); };
    // A full-screen advert counts from the frame its close button is first seen.
    const bool advertUp = visible("HouseAdvertClose");
    // The time is taken once, while advertSince is still negative, and goes back to -1 when the
    // button is gone, so each advert is timed afresh.
    if (advertUp && _screen.advertSince < 0.0) _screen.advertSince = now;
    if (!advertUp) _screen.advertSince = -1.0;
    // A notice whose buttons are all out of sight is dropped a second after its wait: with a
    // noticeWait of 0.5, one from 10.0 goes after 11.5.
    if (_screen.noticeSince >= 0.0 && now > _screen.noticeSince + _tuning.noticeWait + 1.0 &&
        !visible("Question/ButtonCancel") && !visible("OKBtnOnly/ButtonOk") && !visible("Information/ButtonOk")) {
        _screen.noticeSince = -1.0;
    }
    const std::optional<std::string> tap = _tapper.Next(_screen, visible, ScreenCentreText());
    if (!tap) return false;
    _tapper.Tapped(now);
    Act(*tap, report);
    return true;
}

// At the kick line: once the camera has turned to the goal and the bot's wait is over, a trail
// from the footballer to its target in the goal; drawn again when it kicked nothing.
bool AutoPlayer::Kick(double now, KorvEngine::InputReport& report) {
    if (!_kickState) return false;
    KickState& kick = *_kickState;
    // A negative drawnAt means no trail yet. With a wait of 0.3 and a retry of 1.5 seconds, a kick
    // begun at 10.0 is drawn from 10.3 on, once the camera is settled, and again from 11.8 if no
    // event has ended it; the retry doesn't check the camera.
    if (kick.drawnAt >= 0.0) {
        if (now < kick.drawnAt + _tuning.kickRetrySeconds) return true;
    } else {
        // The goal is watched through the wait, so the camera may count as settled when it ends.
        const bool settled = CameraSettled();
        if (now < kick.since + _skill.KickWait() || !settled) return true;
    }
    const std::string action = KickAction();
    // Without an action drawnAt stays as it was, so the next frame tries again instead of waiting
    // out the retry time.
    if (action.empty()) return true;
    kick.drawnAt = now;
    Act(action, report);
    return true;
}

// Compares the middle of the goal on screen with its place at the last successful call, so the
// first call of a kick can't report a settled camera.
bool AutoPlayer::CameraSettled() {
    KickState& kick = *_kickState;
    const std::optional<GoalMouth> goal = _view.Goal();
    if (!goal) return false;
    const std::optional<glm::vec2> pixel = _view.ScreenPoint({goal->centreX, goal->bottomY + goal->height * 0.5f, goal->z});
    if (!pixel) return false;
    const bool settled = kick.lastGoalPixelKnown && glm::length(*pixel - kick.lastGoalPixel) < kSettledPixels;
    kick.lastGoalPixel = *pixel;
    kick.lastGoalPixelKnown = true;
    return settled;
}

std::string AutoPlayer::KickAction() {
    const std::optional<GoalMouth> goal = _view.Goal();
    const std::optional<float> keeperX = _view.KeeperX();
    const std::optional<glm::vec2> start = _view.ScreenPointOf("Player");
    // Checked before the draws, so a frame without goal, goalkeeper or footballer uses up none of
    // the bot's random numbers.
    if (!goal || !keeperX || !start) return {};
    ShotChoice shot;
    shot.keeperX = *keeperX;
    shot.reach = _skill.AimReach();
    shot.error = _skill.AimError();
    shot.errorX = _skill.DrawSigned();
    shot.errorY = _skill.DrawSigned();
    // The top row's chance grows with skill, and the fallback picks among rows 0 to 2, so row 2
    // can come from either draw.
    shot.row = _skill.DrawChance(_tuning.topRowChance * _skill.level()) ? 2 : _skill.DrawIndex(0, 2);
    shot.sideDraw = _skill.DrawSigned();
    const std::optional<glm::vec2> end = _view.ScreenPoint(_kick.Target(*goal, shot));
    if (!end) return {};
    std::string action = fmt::format("drag @Player {} {} {}", Pixel(end->x), Pixel(end->y), _tuning.dragSeconds);
    if (_skill.DrawChance(_tuning.bowChance)) {
        const glm::vec2 chord = *end - *start;
        const float length = glm::length(chord);
        // The length divides below, so a trail of a pixel or less stays straight.
        if (length > 1.0f) {
            const float pixelsPerUnit = _scene.GetService<KorvEngine::Canvas>().PixelsPerUnit();
            const float side = _skill.DrawSigned() < 0.0f ? -1.0f : 1.0f;
            // Turns the chord a quarter and scales it to the bow's size. For a chord of (0, -300),
            // side 1, bowCanvas 40 and 2 pixels per unit this is (80, 0), so the trail passes 80
            // pixels beside its middle.
            const glm::vec2 across = glm::vec2(-chord.y, chord.x) / length * (side * _tuning.bowCanvas * pixelsPerUnit);
            const glm::vec2 via = (*start + *end) * 0.5f + across;
            action += fmt::format(" via {} {}", Pixel(via.x), Pixel(via.y));
        }
    }
    return action;
}

// On the run: a swipe towards the lane the planner chooses, once the bot has noticed the threat
// that makes it move (if it notices it in time at all).
bool AutoPlayer::Dodge(double now, KorvEngine::InputReport& report) {
    const std::optional<RunnerView>& seen = _view.runner();
    if (!seen || !_view.RunnerAdvancing()) return false;
    const RunnerView runner = Runner(now);
    _dodge.UseFrameTime(_scene.time().deltaTime());
    const std::vector<PitchThreat>& threats = _view.threats();
    const DodgePlan plan = _dodge.Plan(runner, threats, _skill.SeeksNearMisses());
    if (plan.lane == runner.lane) return false;
    const Answer& answer = AnswerTo(plan.threatId, now);
    if (!answer.reacts || now < answer.at) return false;
    const bool right = plan.lane > runner.lane;
    // One swipe moves one lane: a plan from lane 0 to lane 2 swipes to 1 first, and a later frame
    // plans the rest.
    _swipedTo = runner.lane + (right ? 1 : -1);
    _swipedUntil = now + kSwipeSettle;
    Act(right ? "swipe right" : "swipe left", report);
    return true;
}

// Reports the swiped lane while he is still more than 0.2 units from its centre and the settle
// time runs; his x stays as seen. Otherwise the planner would start from the lane he is leaving
// and could ask for the same swipe again.
RunnerView AutoPlayer::Runner(double now) const {
    RunnerView runner = *_view.runner();
    if (_swipedTo && now < _swipedUntil && std::fabs(runner.x - KorvDefine::LaneX(*_swipedTo)) > 0.2f) runner.lane = *_swipedTo;
    return runner;
}

// Draws once per threat and keeps the result. A new draw each frame would let even a poor bot
// react sooner or later. The delay counts from the first frame the threat calls for a move; at
// skill 0.5 with the default tuning it is at most 0.185 seconds.
const AutoPlayer::Answer& AutoPlayer::AnswerTo(int threatId, double now) {
    const auto found = _answers.find(threatId);
    if (found != _answers.end()) return found->second;
    Answer answer;
    answer.reacts = _skill.DrawReacts();
    answer.at = now + (answer.reacts ? _skill.DrawDelay() : 0.0f);
    return _answers.emplace(threatId, answer).first->second;
}

// Replaces the gesture in _hand and polls it at once, so the finger moves in the same frame. The
// locator must be set before that poll, since an action may name its place, as "@Player" does.
// Text that doesn't parse leaves a warning and isn't counted.
void AutoPlayer::Act(const std::string& action, KorvEngine::InputReport& report) {
    KorvEngine::InputScript script;
    std::string error;
    if (!KorvEngine::InputScript::Parse(action + "\n", "bot", script, error)) {
        KorvEngine::Log::Warning("Bot: {}", error);
        return;
    }
    _hand.emplace(_scene, std::move(script));
    const KorvEngine::Canvas& canvas = _scene.GetService<KorvEngine::Canvas>();
    _hand->SetLocator([&canvas](std::string_view name) { return canvas.ScreenCentreOf(name); });
    _hand->Poll(report);
    ++_actions;
}

const std::string& AutoPlayer::ScreenCentreText() {
    glm::vec2 size{KorvEngine::Device::DEFAULT_SCREEN_WIDTH, KorvEngine::Device::DEFAULT_SCREEN_HEIGHT};
    if (KorvEngine::Engine* engine = KorvEngine::Engine::Current()) {
        size = {engine->device().ScreenWidth(), engine->device().ScreenHeight()};
    }
    // The empty text forces the first writing; after that only a new size does. A screen of 1080
    // by 1920 gives "540 960".
    if (_centreText.empty() || size != _centreOf) {
        _centreOf = size;
        _centreText = Pixel(size.x * 0.5f) + " " + Pixel(size.y * 0.5f);
    }
    return _centreText;
}

}  // namespace KorvProject
