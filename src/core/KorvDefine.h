#pragma once

#include <cstdint>

namespace KorvProject {

// The lane constants of the seven-lane pitch.
class KorvDefine {
public:
    // Leftmost lane index.
    static constexpr int32_t MIN_LANE = -3;
    // Rightmost lane index.
    static constexpr int32_t MAX_LANE = 3;
    // Sideways distance between the centres of two neighbouring lanes, in world units.
    static constexpr float LANE_WIDTH = 2.25f;
    // A spacing constant shared by the game's components.
    static constexpr float MIN_DISTANCE = 2.0f;

    // Sideways world position of the centre of a lane.
    static constexpr float LaneX(int32_t lane) { return static_cast<float>(lane) * LANE_WIDTH; }
    // Whether a lane index lies on the pitch.
    static constexpr bool IsLane(int32_t lane) { return lane >= MIN_LANE && lane <= MAX_LANE; }
};

}  // namespace KorvProject
