#pragma once

#include "platform/input/InputEvents.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KorvEngine {

// When a line of a script runs. Each line waits for its trigger only after the line before it
// has run.
struct ScriptTrigger {
    enum class Kind {
        AfterPrevious,  // "+D", or no trigger (D = 0): D seconds after the previous line ran
        AtTime,         // "at T": once the game time is T seconds
        WhenStatus,     // "when status NAME": a trace record of kind "status" with value NAME
        WhenEvent,      // "when event NAME": a trace record of kind "event" with value NAME
    };
    Kind kind = Kind::AfterPrevious;
    double seconds = 0.0;  // AfterPrevious, AtTime
    std::string name;      // WhenStatus, WhenEvent

    bool operator==(const ScriptTrigger&) const = default;
};

// A point a script line aims at: fixed pixels ("405 200"), or the screen point of a named scene
// object moved by a pixel offset ("@Goal+60,20"), which is found when the line runs.
struct ScriptPoint {
    std::string objectName;  // empty: a fixed point
    glm::vec2 pixels{0.0f};  // the point itself, or the offset from the named object's point

    ScriptPoint() = default;
    // A fixed point.
    ScriptPoint(glm::vec2 point) : pixels(point) {}
    ScriptPoint(float x, float y) : pixels(x, y) {}
    // The point of a named object, moved by an offset.
    ScriptPoint(std::string name, glm::vec2 offset) : objectName(std::move(name)), pixels(offset) {}

    // Whether the point is found from a scene object when the line runs.
    bool IsNamed() const { return !objectName.empty(); }
    bool operator==(const ScriptPoint&) const = default;
};

// What a line of a script does.
struct ScriptAction {
    enum class Kind { Key, Down, Tap, Swipe, Drag, Click, Quit };
    Kind kind = Kind::Quit;
    Key key = Key::Space;           // Key
    std::vector<ScriptPoint> path;  // Down, Tap: the point; Drag: start, via points…, end
    glm::vec2 direction{0.0f};      // Swipe: unit vector (left = (-1, 0); y grows upwards)
    float seconds = 0.0f;           // Drag, Swipe: how long the finger moves
    std::string objectName;         // Click
    std::string text;               // the action as written (single spaces), for the trace

    // Whether any point of the line names a scene object.
    bool HasNamedPoints() const;
    bool operator==(const ScriptAction&) const = default;
};

// One line of a script.
struct ScriptStep {
    int line = 0;
    ScriptTrigger trigger;
    ScriptAction action;

    bool operator==(const ScriptStep&) const = default;
};

// The names a game's trace records carry, which "when status NAME" and "when event NAME" lines
// may wait for (the engine knows none of them: the game hands them in).
struct ScriptTriggerNames {
    std::vector<std::string> statuses;
    std::vector<std::string> events;
};

// The input of a headless run, read from a script file: one action a line, each with the
// trigger it waits for (see README.md, "Scripts"). Pixel coordinates have their origin at the
// bottom left of the screen. Wherever a line takes X Y, one word "@NAME" may stand instead for
// the screen point of the scene object NAME, "@NAME+DX,DY" or "@NAME-DX,DY" for that point
// moved by DX, DY pixels (the sign belongs to DX; DY may carry its own: "@Goal+60,-20"). The
// name runs up to the first "+" or "-" and is kept as written: the script knows no scene, the
// runner finds the point when the line runs. A script with any bad line is refused as a whole.
class InputScript {
public:
    // How long a drag takes when its line gives no time.
    static constexpr float kDefaultDragSeconds = 0.2f;
    // A swipe: a drag of this many pixels from the centre of the screen…
    static constexpr float kSwipeLength = 240.0f;
    // …that takes this long.
    static constexpr float kSwipeSeconds = 0.1f;

    // Reads a script's text; on a bad line, false with `error` as "SOURCE:LINE: what is wrong"
    // and `out` untouched.
    static bool Parse(std::string_view text, std::string_view sourceName, InputScript& out, std::string& error);
    // Reads a script file; false with a one-line `error` when it cannot be read or has a bad line.
    static bool Load(const std::filesystem::path& file, InputScript& out, std::string& error);

    // Whether every "when" line waits for a name the game knows; false with `error` as
    // "SOURCE:LINE: unknown status 'NAME' (statuses: …)" for the first line that does not, since
    // such a line would wait for ever.
    bool CheckTriggerNames(const ScriptTriggerNames& known, std::string_view sourceName, std::string& error) const;

    // The lines that do something, in order.
    const std::vector<ScriptStep>& steps() const { return _steps; }
    // Whether the last line is "quit" (a run with such a script ends there).
    bool EndsWithQuit() const;

private:
    std::vector<ScriptStep> _steps;
};

}  // namespace KorvEngine
