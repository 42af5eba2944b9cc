#pragma once

#include "platform/core/Event.h"
#include "platform/input/GestureSource.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScreenPointFinder.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <queue>
#include <string_view>
#include <vector>

namespace KorvEngine {

class Scene;
class Trace;
struct TraceRecord;

// Plays an input script as the player's touches and keys of a headless run: hand it to
// Input::SetSource. Polled in the input phase of every frame, it runs each line once its trigger
// has come (after the line before it ran) and writes an "input" trace record with the line's
// action for every line it runs.
//
// Timing, pinned:
//   - "at T" runs on the first frame whose game time (time since the scene was loaded) is T or
//     more, "+D" on the first frame at least D seconds after the frame the previous line ran on
//     (the first line counts from time 0); both to a microsecond. Lines that are due together
//     run on the same frame, in order.
//   - "when status NAME" / "when event NAME" runs in the first input phase after a trace record
//     of that kind with that "value" is written; for a record written by game code in Update,
//     that is the next frame. Records written before the previous line ran do not count.
// Gestures:
//   - A drag (and a swipe) puts its finger down at its start on the frame its line runs, moves
//     it along its path (start, via points, end) at constant speed one step a frame, and lifts
//     it at the end on the first frame at least its time after that. Later lines do not wait for
//     it: they run on their own triggers, and a gesture started while another goes on uses the
//     next free finger.
//   - "tap" puts a finger down and lifts it on the same frame; "click" taps the centre of the
//     object the locator finds ("error" trace record, and the script goes on, when it finds none).
//   - "down" keeps its finger down until the next line runs, which first lifts it where it went
//     down; after the last line it stays down.
//   - "quit" asks the quit handler (by default the engine's device) to end the run.
// Named points: a line's "@NAME" points are found in the scene when the line runs (see
// ScreenPointFinder), once: a drag aimed at a moving object keeps the point it had when the
// line ran. The line's "input" record then also carries "points", the pixels it used
// ("405 720" or, for a drag, start, via points and end). When a name finds nothing (no active
// object of that name, no main camera, behind the camera), the line is skipped: its "input"
// record is followed by an "error" record saying why, and the script goes on.
// The runner lives no longer than its scene.
class ScriptRunner : public GestureSource {
public:
    // Finds the centre, in screen pixels, of the first active UI object with this name.
    using ObjectLocator = std::function<std::optional<glm::vec2>(std::string_view name)>;

    // How close to its time a timed line or a drag's end counts as due, in seconds.
    static constexpr double kTimeTolerance = 1e-6;

    // A runner of the script in this scene, listening to the scene's trace for its triggers.
    ScriptRunner(Scene& scene, InputScript script);
    ~ScriptRunner() override;
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Chooses how "click NAME" finds its UI object (none set: every click finds nothing).
    void SetLocator(ObjectLocator locator) { _locator = std::move(locator); }
    // Chooses what "quit" does (none set: asks the engine's device to quit).
    void SetQuitHandler(std::function<void()> quit) { _quit = std::move(quit); }

    // Runs the lines that are due and moves the gestures on (the input service calls it).
    void Poll(InputReport& report) override;

    // How many lines have run.
    size_t StepsRun() const { return _next; }
    // Whether every line has run and no gesture is still going on.
    bool IsFinished() const { return _next == _script.steps().size() && _gestures.empty(); }

private:
    struct Gesture {
        int finger = 0;
        std::vector<glm::vec2> path;
        float seconds = 0.0f;
        double startedAt = 0.0;
    };
    struct HeldFinger {
        int finger = 0;
        glm::vec2 position{0.0f};
    };

    void OnRecord(const TraceRecord& record);
    bool IsDue(const ScriptTrigger& trigger, double now) const;
    void RunStep(const ScriptStep& step, double now, InputReport& report);
    bool FindPoints(const ScriptStep& step);
    std::string PointsText() const;
    void Perform(const ScriptAction& action, double now, InputReport& report);
    void AdvanceGestures(double now, InputReport& report);
    void StartGesture(std::vector<glm::vec2> path, float seconds, double now, InputReport& report);
    void Tap(glm::vec2 position, InputReport& report);
    void Hold(glm::vec2 position, InputReport& report);
    void ReleaseHeld(InputReport& report);
    void Click(const std::string& objectName, InputReport& report);
    void Quit();
    glm::vec2 ScreenCentre() const;
    int TakeFinger();
    void ReleaseFinger(int finger);
    static glm::vec2 PointAlong(const std::vector<glm::vec2>& path, float fraction);

    Scene& _scene;
    Trace& _trace;
    ScreenPointFinder _finder;
    InputScript _script;
    std::vector<glm::vec2> _points;  // the pixels of the running line's points
    size_t _next = 0;
    double _previousRanAt = 0.0;
    bool _awaitedRecordSeen = false;
    std::vector<Gesture> _gestures;
    std::optional<HeldFinger> _held;
    // Fingers below _fingersUsed that are free again, lowest on top: a gesture takes the lowest
    // free finger without looking at the others.
    std::priority_queue<int, std::vector<int>, std::greater<>> _freeFingers;
    int _fingersUsed = 0;
    ObjectLocator _locator;
    std::function<void()> _quit;
    EventHandle _recordSubscription;
};

}  // namespace KorvEngine
