#pragma once

#include "core/ControllerClips.h"

#include <array>
#include <string_view>

namespace KorvProject {

// A defender's clips, one per EnemyController status (two idles drawn at random while he stands).
struct EnemyControllerClips {
    static constexpr std::array<std::string_view, 5> kClips = {
        "Soccer01_Idle_01", "Soccer01_Idle_02", "Soccer01_Idle_03", "Soccer01_Chay_01", "Soccer01_Donchan_03",
    };

    static constexpr ControllerClips kUse{"defender", kClips, {}};
};

}  // namespace KorvProject
