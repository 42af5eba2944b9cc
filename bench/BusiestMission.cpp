/*
 * Counts the mission table's rows per mission to find the fullest one, and supplies a threshold
 * list for that mission's type.
 */
#include "BusiestMission.h"

#include "config/ConfigMission.h"

#include <climits>
#include <map>

namespace KorvBench {

using namespace KorvProject;

BusiestMission BusiestMission::Find() {
    ConfigMission table;
    table.LoadFromAssetPath("Config/ConfigMission");
    std::map<int32_t, int> rows;
    BusiestMission busiest;
    for (const ConfigMissionRecord& row : table.records()) {
        const int count = ++rows[row.mission];
        // Strictly greater, so on a tie the mission that reached the count first stays.
        if (count > busiest.rows) busiest = {row.mission, row.missionType, count};
    }
    return busiest;
}

std::vector<int> BusiestMission::OnlyItsBand() const {
    switch (type) {
        case MissionType::Easy: return {INT_MAX};
        case MissionType::Normal: return {-1, INT_MAX};
        default: return {};
    }
}

}  // namespace KorvBench
