#pragma once

#include "core/ControllerClips.h"

#include <array>
#include <string_view>

namespace KorvProject {

// The clips of the info button of a shop row: BoostItemViewController plays one to open the
// boost's info and the other to close it.
struct BoostItemViewControllerClips {
    static constexpr std::string_view kInfoShow = "AnimBtnInfoShow";
    static constexpr std::string_view kInfoHide = "AnimBtnInfoHide";

    static constexpr std::array<std::string_view, 2> kClips = {kInfoShow, kInfoHide};

    static constexpr ControllerClips kUse{"shop info button", kClips, {}};
};

}  // namespace KorvProject
