#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

#include <glm/vec3.hpp>

#include <vector>

namespace KorvEngine {
class GameObject;
class SpawnPool;
}  // namespace KorvEngine

namespace KorvProject {

class CharacterController;
class EnemyController;
class GoalController;
class OpponentPartners;
class RefereeController;
struct ConfigMissionRecord;

// The opposing side: spawns each mission's defenders and referees from the mission rows, pauses
// and resumes them with the match, freezes the defenders for the kick, and fronts the goal for
// the kick and the end of a step.
class TeamBController : public KorvEngine::Component {
public:
    // Prepares the empty list of live opponents.
    void Init();
    // Draws the kit of the defenders for the coming match.
    void RandomTexture();
    // Clears the last mission's opponents and spawns the current mission's; resets the goal and
    // puts the goalkeeper back in his place.
    void LoadMission();
    // Spawns the opponent of one mission row of the character kind; a row naming no character
    // template is skipped with one error line.
    void SpawnEnemy(const ConfigMissionRecord& record);
    // Spawns the character template of this poolIndex at a world position; null when there is none.
    KorvEngine::GameObject* Spawn(int32_t ID, const glm::vec3& position);
    // Gives a spawned object back to the pool.
    void Despawn(KorvEngine::GameObject& obj);
    // Releases a defender that has finished his slide.
    void DespawnEnemy(EnemyController& enemyController);
    // Releases a referee the player has left behind.
    void DespawnReferee(RefereeController& refereeController);
    // Freezes every live opponent and the goalkeeper.
    void Pause();
    // Unfreezes every live opponent and the goalkeeper.
    void Resume();
    // Freezes every live defender for the kick (the referees go on).
    void StopSoccer();
    // Tells the goal (and its keeper) how the step ended.
    void PlayerWinOrLose(bool isWin);
    // The point of the goal's kick surface under a screen point (pixels, x and y), or the zero
    // vector: a drag that ends there does not kick.
    glm::vec3 DetectPositionClickOnGoal(const glm::vec3& screenPoint) const;

    // For scene bindings: moves the wave on by one step of its status.
    void AutoSpawnEnemy();
    // For scene bindings: puts the goal distanceSpawn ahead of the player's run.
    void SpawnGoal();
    // For scene bindings: puts the goal out of sight.
    void DespawnGoal();
    // For scene bindings: releases the oldest opponent once the player is behidLenght past him.
    void DespawnEnemy();

    // Sends the opponents' calls to the match to this partner (null: the scene's match).
    void SetPartners(OpponentPartners* partners);
    // How many opponents are live.
    int LiveCount() const { return static_cast<int>(teamBSpawned.size()); }

    // The character templates by a mission row's poolIndex (set in the scene).
    std::vector<KorvEngine::Template> poolItems;
    // The live opponents, oldest first.
    std::vector<KorvEngine::Ref<CharacterController>> teamBSpawned;
    // The pool the templates are spawned from (this object's, unless the scene gives another).
    KorvEngine::Ref<KorvEngine::SpawnPool> spawnPool;
    // How far ahead of the player's run SpawnGoal puts the goal.
    float distanceSpawn = 140.0f;
    // How far behind the player DespawnEnemy() releases the oldest opponent.
    float behidLenght = 20.0f;
    // The rows of the current mission.
    std::vector<const ConfigMissionRecord*> missionRecords;
    // Start at every mission load, Pause while the match is paused.
    TeamBStatus currentStatus = TeamBStatus::None;
    // The goal of the pitch (set in the scene).
    KorvEngine::Ref<GoalController> goalController;
    // The kit of every defender of this match, 0 to 2.
    int indexTexture = 0;
    // The wave's wait timer.
    float timeWaitingForWave = 0.0f;
    // The status saved by Pause.
    TeamBStatus beforStatus = TeamBStatus::None;

private:
    void DespawnImmediate();
    void LoadNewMission();
    void Release(CharacterController& character);
    void Hand(CharacterController& character);
    bool EnsurePool();
    void PauseGoalkeeper();
    void ResumeGoalkeeper();
    OpponentPartners& Partners() const;

    OpponentPartners* _partners = nullptr;
};

}  // namespace KorvProject
