/*
 * Compile-time table of the clip names for the ball, offered to other code as one ControllerClips
 * entry keyed "ball".
 */
#pragma once

#include "core/ControllerClips.h"

#include <array>
#include <string_view>

namespace KorvProject {

// The ball's clips: BallController plays the one that matches the footballer's status.
struct BallControllerClips {
    // The size is fixed by hand: an extra name fails to compile, but a removed one leaves an empty
    // name at the end.
    static constexpr std::array<std::string_view, 13> kClips = {
        "Player01@Player01_Chay_01",          "Player01@Player01_QuaTrai_01",
        "Player01@Player01_QuaPhai_01",       "Player01@Player01_Bidonnga_01_Phai",
        "Player01@Player01_Truotte_01",       "Player01@Player01_Dungtrongtai_01",
        "Player01@Player01_DunglainhinTT_01", "Player01@Player01_Sut_01",
        "Player01@Player01_Sut_02",           "Player01@Player01_Sut_03",
        "Player01@Player01_Sut_04",           "Player01@Player01_Sut_05",
        "Player01@Player01_Thatvong_01",
    };

    static constexpr ControllerClips kUse{"ball", kClips, {}};
};

}  // namespace KorvProject
