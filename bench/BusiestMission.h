#pragma once

#include "core/KorvEnums.h"

#include <cstdint>
#include <vector>

namespace KorvBench {

// The mission of the shipped table with the most rows (the first of them in the table on a tie).
struct BusiestMission {
    int32_t mission = 0;
    KorvProject::MissionType type = KorvProject::MissionType::Easy;
    int rows = 0;

    // The busiest mission of the shipped mission table.
    static BusiestMission Find();
    // Goal-count thresholds that keep every draw of a match in this mission's difficulty band.
    std::vector<int> OnlyItsBand() const;
};

}  // namespace KorvBench
