#pragma once

#include "core/ControllerClips.h"

#include <array>
#include <string_view>

namespace KorvProject {

// The net's ripples: GoalController plays one when the ball hits the centre, the right or the
// left of the net.
struct GoalControllerClips {
    static constexpr std::string_view kNetCenter = "khung thanh_giua_01";
    static constexpr std::string_view kNetRight = "khung thanh_phai_01";
    static constexpr std::string_view kNetLeft = "khung thanh_trai_01";

    static constexpr std::array<std::string_view, 3> kClips = {kNetCenter, kNetRight, kNetLeft};

    static constexpr ControllerClips kUse{"goal net", kClips, {}};
};

}  // namespace KorvProject
