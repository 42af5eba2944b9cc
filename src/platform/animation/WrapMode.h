#pragma once

#include "platform/core/EnumNames.h"

#include <cstdint>
#include <string_view>

namespace KorvEngine {

// What a clip does when its playhead reaches the end.
enum class WrapMode : int32_t {
    Default,       // as the clip's own wrap mode says (a clip without one plays once)
    Once,          // stops at the end
    Loop,          // starts over from the beginning
    ClampForever,  // holds its last pose and keeps playing until stopped or faded out
};

// The names wrap modes go by in the clip file and in logs.
inline constexpr auto kWrapModeNames = MakeEnumNames<WrapMode>({
    {WrapMode::Default, "Default"},
    {WrapMode::Once, "Once"},
    {WrapMode::Loop, "Loop"},
    {WrapMode::ClampForever, "ClampForever"},
});
static_assert(kWrapModeNames.IsOneToOne());

// The wrap mode's name ("Loop", …).
constexpr std::string_view WrapModeName(WrapMode mode) { return kWrapModeNames.Name(mode); }
// Finds the wrap mode with exactly this name; false and `out` untouched otherwise.
constexpr bool ParseWrapMode(std::string_view name, WrapMode& out) { return kWrapModeNames.Parse(name, out); }

}  // namespace KorvEngine
