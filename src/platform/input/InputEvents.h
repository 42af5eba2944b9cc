#pragma once

#include "platform/core/EnumNames.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>

namespace KorvEngine {

// Positions are screen pixels with the origin at the bottom left of the screen.

// A finger (or the mouse button) touched the screen.
struct FingerDownGesture {
    int finger = 0;
    glm::vec2 position{0.0f};
};

// A finger that is down moved past the drag threshold: a drag begins.
struct DragBeginGesture {
    int finger = 0;
    glm::vec2 position{0.0f};       // where the finger is now
    glm::vec2 startPosition{0.0f};  // where it went down
};

// A dragging finger moved; one per frame in which it moved.
struct DragMoveGesture {
    int finger = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement since the previous drag event of this finger
};

// A dragging finger was lifted.
struct DragEndGesture {
    int finger = 0;
    glm::vec2 position{0.0f};
};

// A finger was lifted (after a drag or not); UI clicks and taps are read from it.
struct FingerUpGesture {
    int finger = 0;
    glm::vec2 position{0.0f};
    bool wasDrag = false;
};

// One raw pointer report of a frame, as an input source gives it.
struct PointerSample {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    int finger = 0;
    glm::vec2 position{0.0f};
};

// The keys the game reads: arrows, letters for debug keys, the back key and window keys.
enum class Key : int32_t { Left, Right, Up, Down, Space, D, P, U, Back, Enter, F3, F11, Count };

// The names keys go by in scripts and logs; the back key is "Escape", the key that gives it on
// a desktop.
inline constexpr auto kKeyNames = MakeEnumNames<Key>({
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Space, "Space"},
    {Key::D, "D"},
    {Key::P, "P"},
    {Key::U, "U"},
    {Key::Back, "Escape"},
    {Key::Enter, "Enter"},
    {Key::F3, "F3"},
    {Key::F11, "F11"},
});
static_assert(kKeyNames.IsOneToOne());
static_assert(kKeyNames.Values().size() == static_cast<size_t>(Key::Count), "every key has a name");

// The key's name ("Left", "Escape", …); empty for Key::Count.
constexpr std::string_view KeyName(Key key) { return kKeyNames.Name(key); }
// Finds the key with exactly this name (case counts); false and `out` untouched otherwise.
constexpr bool ParseKeyName(std::string_view name, Key& out) { return kKeyNames.Parse(name, out); }

}  // namespace KorvEngine
