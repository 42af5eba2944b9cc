#pragma once

#include "core/ControllerClips.h"

#include <array>
#include <string_view>

namespace KorvProject {

// The goalkeeper's clips: pacing, the seven dives of the nine zones, and his win and lose clips
// (GoalkeeperController plays one per status; none of them needs a clip event).
struct GoalkeeperControllerClips {
    static constexpr std::array<std::string_view, 16> kClips = {
        "GoalKeeper01_Nhungtaicho_01",     "GoalKeeper01_Buoctrai_01",        "GoalKeeper01_Buoctrai_02",
        "GoalKeeper01_Buocphai_01",        "GoalKeeper01_Buocphai_02",        "GoalKeeper01_Chupgoctrentrai_01",
        "GoalKeeper01_Chupgiuatren_01",    "GoalKeeper01_Chupgoctrenphai_01", "GoalKeeper01_Chupgocduoitrai_01",
        "GoalKeeper01_Chupngangbung_01",   "GoalKeeper01_Chupgocduoiphai_01", "GoalKeeper01_Chupsatdat_01",
        "GoalKeeper01_Thang_01",           "GoalKeeper01_Thang_02",           "GoalKeeper01_Thua_01",
        "GoalKeeper01_Thua_02",
    };

    static constexpr ControllerClips kUse{"goalkeeper", kClips, {}};
};

}  // namespace KorvProject
