#pragma once

#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace KorvProject {

// The opposing side: spawns each mission's defenders and referees, pauses and resumes them with
// the match, and fronts the goal for the kick and the end of a step.
class TeamBController : public KorvEngine::Component {
public:
    // Prepares the empty list of live opponents.
    void Init();
    // Draws the kit of the defenders for the coming match.
    void RandomTexture();
    // Clears the last mission's opponents and spawns the current mission's; resets the goal.
    void LoadMission();
    // Freezes every live opponent and the goalkeeper.
    void Pause();
    // Unfreezes every live opponent and the goalkeeper.
    void Resume();
    // Tells the goal (and its keeper) how the step ended.
    void PlayerWinOrLose(bool isWin);
    // The point of the goal under a screen point (pixels, x and y), or the zero vector.
    glm::vec3 DetectPositionClickOnGoal(glm::vec3 screenPoint);
};

}  // namespace KorvProject
