/*
 * Aims a shot by starting from the goalkeeper's x at middle-row height and moving towards a corner
 * by the shot's reach. The scaled error is added last, and the clamp follows it.
 */
#include "bot/KickPlanner.h"

#include <algorithm>

namespace KorvProject {

glm::vec3 KickPlanner::Target(const GoalMouth& goal, const ShotChoice& shot) const {
    const float halfReach = std::max(0.0f, goal.width * 0.5f - _tuning.postMargin);
    const bool keeperLeft = shot.keeperX < goal.centreX || (shot.keeperX == goal.centreX && shot.sideDraw >= 0.0f);
    const float cornerX = goal.centreX + (keeperLeft ? halfReach : -halfReach);
    const float reach = std::clamp(shot.reach, 0.0f, 1.0f);
    const float keeperY = RowHeight(goal, 1);
    const float aimX = shot.keeperX + (cornerX - shot.keeperX) * reach + shot.errorX * shot.error;
    const float aimY = keeperY + (RowHeight(goal, shot.row) - keeperY) * reach + shot.errorY * shot.error;
    const float top = goal.bottomY + std::max(0.0f, goal.height - _tuning.postMargin);
    const float bottom = goal.bottomY + std::min(_tuning.postMargin, goal.height);
    // In a goal lower than two margins, bottom would exceed top, and std::clamp needs ordered
    // limits.
    return {std::clamp(aimX, goal.centreX - halfReach, goal.centreX + halfReach), std::clamp(aimY, bottom, std::max(bottom, top)),
            goal.z};
}

float KickPlanner::RowHeight(const GoalMouth& goal, int row) const {
    const float third = goal.height / 3.0f;
    // With a height of 3, the rows' middles lie 0.5, 1.5 and 2.5 above the bottom.
    return goal.bottomY + third * (static_cast<float>(std::clamp(row, 0, 2)) + 0.5f);
}

}  // namespace KorvProject
