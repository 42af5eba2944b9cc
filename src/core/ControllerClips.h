#pragma once

#include <span>
#include <string_view>

namespace KorvProject {

// A clip event a controller acts on: raised inside its clip (after the start, before the end)
// or at the clip's very end. The events of one clip are listed in the order they come.
struct ClipEventUse {
    std::string_view clip;
    std::string_view message;   // the operation the event calls: "FinishAnimation", "BeginKick", …
    std::string_view argument;  // its argument ("MovingLeft"), empty for none
    bool atEnd;                 // at the clip's end rather than inside it
};

// The clips one kind of controller plays by name and the clip events it waits for; each
// controller keeps its own list next to it, and the clip file must hold all of them.
struct ControllerClips {
    std::string_view player;                // who plays them, in a designer's words: "footballer"
    std::span<const std::string_view> clips;
    std::span<const ClipEventUse> events;
};

}  // namespace KorvProject
