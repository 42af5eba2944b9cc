/*
 * Holds the footballer's animation tables as compile-time constants, with no code that runs. One
 * table lists clip names, the second ties some of those clips to the calls expected from their
 * events, and the last entry bundles both under one label. The strings must agree exactly with the
 * clip names and method names in PlayerController.
 */
#pragma once

#include "core/ControllerClips.h"

#include <array>
#include <string_view>

namespace KorvProject {

// The footballer's clips (PlayerController plays one per status) and the clip events his kick
// sequence and his status changes wait for.
struct PlayerControllerClips {
    // A numbered clip appears here in full, while PlayerController keeps only its prefix:
    // "Player01_Sut_0" with kick number 3 is "Player01_Sut_03". The array size must follow the
    // list, since a size too large would leave empty names at the end.
    static constexpr std::array<std::string_view, 18> kClips = {
        "Player01_Idle_01",          "Player01_Chay_01",         "Player01_QuaTrai_01",
        "Player01_QuaPhai_01",       "Player01_Bidonnga_01_Phai", "Player01_Truotte_01",
        "Player01_Dungtrongtai_01",  "Player01_DunglainhinTT_01", "Player01_Sut_01",
        "Player01_Sut_02",           "Player01_Sut_03",          "Player01_Sut_04",
        "Player01_Sut_05",           "Player01_Saukhisut_01",    "Player01_ChienThang_01",
        "Player01_ChienThang_02",    "Player01_Thua_01",         "Player01_Thatvong_01",
    };

    // The five kick clips share one pattern, BeginKick, KickDone, then FinishAnimation with Kick,
    // so whichever number is played drives the same sequence. Clips such as idle, run, win and
    // lose have no row here.
    static constexpr std::array<ClipEventUse, 21> kEvents = {{
        {"Player01_QuaTrai_01", "FinishAnimation", "MovingLeft", true},
        {"Player01_QuaPhai_01", "FinishAnimation", "MovingRight", true},
        {"Player01_Bidonnga_01_Phai", "FinishAnimation", "Fall", true},
        {"Player01_Truotte_01", "FinishAnimation", "Slide", true},
        {"Player01_Dungtrongtai_01", "FinishAnimation", "Amercement", true},
        {"Player01_DunglainhinTT_01", "FinishAnimation", "Revet", true},
        {"Player01_Sut_01", "BeginKick", "", false},
        {"Player01_Sut_01", "KickDone", "", false},
        {"Player01_Sut_01", "FinishAnimation", "Kick", true},
        {"Player01_Sut_02", "BeginKick", "", false},
        {"Player01_Sut_02", "KickDone", "", false},
        {"Player01_Sut_02", "FinishAnimation", "Kick", true},
        {"Player01_Sut_03", "BeginKick", "", false},
        {"Player01_Sut_03", "KickDone", "", false},
        {"Player01_Sut_03", "FinishAnimation", "Kick", true},
        {"Player01_Sut_04", "BeginKick", "", false},
        {"Player01_Sut_04", "KickDone", "", false},
        {"Player01_Sut_04", "FinishAnimation", "Kick", true},
        {"Player01_Sut_05", "BeginKick", "", false},
        {"Player01_Sut_05", "KickDone", "", false},
        {"Player01_Sut_05", "FinishAnimation", "Kick", true},
    }};

    // Must stay below both arrays, because its initializer reads them.
    static constexpr ControllerClips kUse{"footballer", kClips, kEvents};
};

}  // namespace KorvProject
