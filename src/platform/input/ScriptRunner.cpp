/*
 * Turns script lines into pointer samples and key presses, one Poll at a time. A Poll moves the
 * running gestures on, then runs lines from _next until it meets one that is not due. Trace
 * records only set a flag, which IsDue reads for the line at _next. Running a line clears that
 * flag, lifts a held finger, resolves the line's points into _points and performs its action.
 */
#include "platform/input/ScriptRunner.h"

#include "platform/device/Device.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/scene/Scene.h"
#include "platform/core/Trace.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace KorvEngine {
namespace {

PointerSample Sample(PointerSample::Phase phase, int finger, glm::vec2 position) {
    return PointerSample{phase, finger, position};
}

}  // namespace

ScriptRunner::ScriptRunner(Scene& scene, InputScript script)
    : _scene(scene), _trace(scene.GetService<Trace>()), _finder(scene), _script(std::move(script)) {
    _recordSubscription = _trace.onRecord.Subscribe([this](const TraceRecord& record) { OnRecord(record); });
}

// The subscribed lambda holds this, so it has to go before the runner does, while the trace still
// exists.
ScriptRunner::~ScriptRunner() { _trace.onRecord.Unsubscribe(_recordSubscription); }

void ScriptRunner::Poll(InputReport& report) {
    const double now = _scene.time().timeSinceLevelLoad();
    // Gestures go first: a finger freed here can serve a line of the same frame, and a gesture
    // started below gets its first Move on the next Poll.
    AdvanceGestures(now, report);
    const std::vector<ScriptStep>& steps = _script.steps();
    // With lines "at 1", "+0" and "+0.5", a Poll at 1.0 runs the first two; the third waits for
    // 1.5.
    while (_next < steps.size() && IsDue(steps[_next].trigger, now)) {
        // _next moves on before the line runs, so a record heard meanwhile is compared with the
        // following line's trigger.
        const ScriptStep& step = steps[_next++];
        RunStep(step, now, report);
    }
}

void ScriptRunner::OnRecord(const TraceRecord& record) {
    if (_next >= _script.steps().size()) return;
    const ScriptTrigger& trigger = _script.steps()[_next].trigger;
    if (trigger.kind == ScriptTrigger::Kind::WhenStatus && record.Matches("status", trigger.name)) {
        _awaitedRecordSeen = true;
    } else if (trigger.kind == ScriptTrigger::Kind::WhenEvent && record.Matches("event", trigger.name)) {
        _awaitedRecordSeen = true;
    }
}

bool ScriptRunner::IsDue(const ScriptTrigger& trigger, double now) const {
    switch (trigger.kind) {
        // The tolerance absorbs rounding in summed frame times: at 0.9999995 a line due at 1
        // already runs.
        case ScriptTrigger::Kind::AfterPrevious: return now >= _previousRanAt + trigger.seconds - kTimeTolerance;
        case ScriptTrigger::Kind::AtTime: return now >= trigger.seconds - kTimeTolerance;
        case ScriptTrigger::Kind::WhenStatus:
        case ScriptTrigger::Kind::WhenEvent: return _awaitedRecordSeen;
    }
    return false;
}

void ScriptRunner::RunStep(const ScriptStep& step, double now, InputReport& report) {
    // This is the frame's time, not the time the line was due: if a line due at 2.0 runs at 2.01,
    // a following "+1" is due at 3.01.
    _previousRanAt = now;
    _awaitedRecordSeen = false;
    // Lifting comes before the points are looked up, so even a skipped line ends a "down", and the
    // finger is free for this line's action.
    ReleaseHeld(report);
    if (!FindPoints(step)) return;
    if (step.action.HasNamedPoints()) {
        _trace.Add("input", {{"action", step.action.text}, {"points", PointsText()}});
    } else {
        _trace.Add("input", {{"action", step.action.text}});
    }
    Perform(step.action, now, report);
}

bool ScriptRunner::FindPoints(const ScriptStep& step) {
    _points.clear();
    for (const ScriptPoint& point : step.action.path) {
        if (!point.IsNamed()) {
            _points.push_back(point.pixels);
            continue;
        }
        const ScreenPointFinder::Answer found = _finder.Find(point.objectName);
        if (!found.pixel) {
            const std::string text = fmt::format("line {}: @{}: {}; the line is skipped", step.line,
                                                 QuotedText(point.objectName), found.problem);
            Log::Warning("Script: {}", text);
            // RunStep returns without a record of its own when this fails, so the action is
            // recorded here, ahead of the error.
            _trace.Add("input", {{"action", step.action.text}});
            _trace.Add("error", {{"text", text}});
            return false;
        }
        // For a named point, pixels is an offset: an object at (400, 700) with (5, 20) gives (405,
        // 720).
        _points.push_back(*found.pixel + point.pixels);
    }
    return true;
}

std::string ScriptRunner::PointsText() const {
    std::string text;
    for (const glm::vec2& point : _points) {
        if (!text.empty()) text += ' ';
        text += fmt::format("{} {}", point.x, point.y);
    }
    return text;
}

void ScriptRunner::Perform(const ScriptAction& action, double now, InputReport& report) {
    using Kind = ScriptAction::Kind;
    switch (action.kind) {
        case Kind::Key: report.keysDown.push_back(action.key); break;
        case Kind::Down: Hold(_points.front(), report); break;
        case Kind::Tap: Tap(_points.front(), report); break;
        case Kind::Swipe: {
            const glm::vec2 centre = ScreenCentre();
            StartGesture({centre, centre + action.direction * InputScript::kSwipeLength}, action.seconds, now, report);
            break;
        }
        case Kind::Drag: StartGesture(_points, action.seconds, now, report); break;
        case Kind::Click: Click(action.objectName, report); break;
        case Kind::Quit: Quit(); break;
    }
}

void ScriptRunner::AdvanceGestures(double now, InputReport& report) {
    for (const Gesture& gesture : _gestures) {
        const double elapsed = now - gesture.startedAt;
        // A gesture of zero seconds is done at once, so the division below never sees a zero. One
        // of 2 s begun at 1.0 has fraction 0.25 at 1.5 and gets its last Move and its Up at 3.0.
        const bool done = elapsed >= gesture.seconds - kTimeTolerance;
        const float fraction = done ? 1.0f : static_cast<float>(elapsed / gesture.seconds);
        const glm::vec2 position = PointAlong(gesture.path, fraction);
        report.pointers.push_back(Sample(PointerSample::Phase::Move, gesture.finger, position));
        if (done) report.pointers.push_back(Sample(PointerSample::Phase::Up, gesture.finger, position));
    }
    // The same test with the same now picks exactly the gestures lifted above. The predicate runs
    // once per gesture, so each finger goes back once.
    std::erase_if(_gestures, [this, now](const Gesture& gesture) {
        const bool done = now - gesture.startedAt >= gesture.seconds - kTimeTolerance;
        if (done) ReleaseFinger(gesture.finger);
        return done;
    });
}

void ScriptRunner::StartGesture(std::vector<glm::vec2> path, float seconds, double now, InputReport& report) {
    const int finger = TakeFinger();
    report.pointers.push_back(Sample(PointerSample::Phase::Down, finger, path.front()));
    _gestures.push_back(Gesture{finger, std::move(path), seconds, now});
}

void ScriptRunner::Tap(glm::vec2 position, InputReport& report) {
    const int finger = TakeFinger();
    report.pointers.push_back(Sample(PointerSample::Phase::Down, finger, position));
    report.pointers.push_back(Sample(PointerSample::Phase::Up, finger, position));
    // Given back at once, the number can be reused in the same frame: two taps due together may
    // both use finger 0, down, up, down, up.
    ReleaseFinger(finger);
}

void ScriptRunner::Hold(glm::vec2 position, InputReport& report) {
    const int finger = TakeFinger();
    report.pointers.push_back(Sample(PointerSample::Phase::Down, finger, position));
    // Overwriting _held loses no finger, because RunStep has already released the previous one.
    _held = HeldFinger{finger, position};
}

void ScriptRunner::ReleaseHeld(InputReport& report) {
    if (!_held) return;
    report.pointers.push_back(Sample(PointerSample::Phase::Up, _held->finger, _held->position));
    ReleaseFinger(_held->finger);
    _held.reset();
}

void ScriptRunner::Click(const std::string& objectName, InputReport& report) {
    const std::optional<glm::vec2> centre = _locator ? _locator(objectName) : std::nullopt;
    if (!centre) {
        const std::string text = "click: no active UI object named '" + QuotedText(objectName) + "'";
        Log::Warning("Script: {}", text);
        // RunStep has already written the "input" record, so only the error is added.
        _trace.Add("error", {{"text", text}});
        return;
    }
    Tap(*centre, report);
}

void ScriptRunner::Quit() {
    if (_quit) {
        _quit();
    } else if (Engine* engine = Engine::Current()) {
        engine->device().Quit();
    } else {
        Log::Warning("Script: 'quit' has nothing to quit here");
    }
}

glm::vec2 ScriptRunner::ScreenCentre() const {
    if (Engine* engine = Engine::Current()) {
        const Device& device = engine->device();
        return {device.ScreenWidth() * 0.5f, device.ScreenHeight() * 0.5f};
    }
    return {Device::DEFAULT_SCREEN_WIDTH * 0.5f, Device::DEFAULT_SCREEN_HEIGHT * 0.5f};
}

int ScriptRunner::TakeFinger() {
    // New numbers are made only when none is free: with 0 to 2 handed out and 0 and 2 returned,
    // the next three takes give 0, 2 and 3.
    if (_freeFingers.empty()) return _fingersUsed++;
    const int finger = _freeFingers.top();
    _freeFingers.pop();
    return finger;
}

// Call it once per taken finger; a second push would let two gestures share a number.
void ScriptRunner::ReleaseFinger(int finger) { _freeFingers.push(finger); }

// Needs a path with at least one point. For (0, 0), (100, 0), (100, 300) and fraction 0.5, the
// total is 400 and 200 remain; the first leg uses 100, and 100 of the second leg's 300 gives (100,
// 100).
glm::vec2 ScriptRunner::PointAlong(const std::vector<glm::vec2>& path, float fraction) {
    float total = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) total += glm::distance(path[i - 1], path[i]);
    if (fraction >= 1.0f) return path.back();
    float remaining = std::max(fraction, 0.0f) * total;
    for (size_t i = 1; i < path.size(); ++i) {
        const float length = glm::distance(path[i - 1], path[i]);
        // Legs without length are passed over, which keeps repeated points from dividing by zero.
        if (remaining <= length && length > 0.0f) return path[i - 1] + (path[i] - path[i - 1]) * (remaining / length);
        remaining -= length;
    }
    // Reached when no leg has length, or when rounding leaves a little distance over.
    return path.back();
}

}  // namespace KorvEngine
