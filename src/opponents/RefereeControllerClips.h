#pragma once

#include "core/ControllerClips.h"

#include <array>
#include <string_view>

namespace KorvProject {

// The referee's clips (RefereeController plays one per status) and the clip events of his card
// sequence: the end of his fall, then the whistle inside the card clip.
struct RefereeControllerClips {
    static constexpr std::string_view kFall = "Referee01_Te_01";
    static constexpr std::string_view kCard = "Referee01_Phatthedo_01";

    static constexpr std::array<std::string_view, 5> kClips = {
        "Referee01_Idle_01", "Referee01_Idle_02", "Referee01_Idle_03", kFall, kCard,
    };

    static constexpr std::array<ClipEventUse, 2> kEvents = {{
        {kFall, "FinishAnim", "Fall", true},
        {kCard, "Toot", "", false},
    }};

    static constexpr ControllerClips kUse{"referee", kClips, kEvents};
};

}  // namespace KorvProject
