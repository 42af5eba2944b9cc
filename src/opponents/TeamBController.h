#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

namespace KorvProject {

class GoalController;

// The opposing side: spawns each mission's defenders and referees, pauses and resumes them with
// the match, and fronts the goal for the kick and the end of a step.
class TeamBController : public KorvEngine::Component {
public:
    // Prepares the empty list of live opponents.
    void Init();
    // Draws the kit of the defenders for the coming match.
    void RandomTexture();
    // Clears the last mission's opponents and spawns the current mission's; resets the goal and
    // puts the goalkeeper back in his place.
    void LoadMission();
    // Freezes every live opponent and the goalkeeper.
    void Pause();
    // Unfreezes every live opponent and the goalkeeper.
    void Resume();
    // Tells the goal (and its keeper) how the step ended.
    void PlayerWinOrLose(bool isWin);
    // The point of the goal's kick surface under a screen point (pixels, x and y), or the zero
    // vector: a drag that ends there does not kick.
    glm::vec3 DetectPositionClickOnGoal(const glm::vec3& screenPoint) const;

    // The goal of the pitch (set in the scene).
    KorvEngine::Ref<GoalController> goalController;
    // Start at every mission load, Pause while the match is paused.
    TeamBStatus currentStatus = TeamBStatus::None;
    // The status saved by Pause.
    TeamBStatus beforStatus = TeamBStatus::None;

private:
    void LoadNewMission();
    void PauseGoalkeeper();
    void ResumeGoalkeeper();
};

}  // namespace KorvProject
