/*
 * Turns mission rows into pooled opponents and keeps the list of live ones, which pausing,
 * resuming and releasing walk through. LoadMission empties the old list into the pool, then
 * SpawnEnemy takes a row through Spawn, Hand and Init before listing the character. Release and
 * DespawnImmediate drop the list entry and return the object, while Despawn alone touches only the
 * pool. A list entry can be empty, so the loops test it first. The goal is not in the list: it is
 * reached through goalController, which is checked for null at each use.
 */
#include "opponents/TeamBController.h"

#include "config/ConfigManager.h"
#include "config/ConfigMission.h"
#include "config/ConfigMissionRecord.h"
#include "opponents/EnemyController.h"
#include "opponents/GoalController.h"
#include "opponents/GoalkeeperController.h"
#include "opponents/OpponentPartners.h"
#include "opponents/RefereeController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"
#include "player/CharacterController.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <optional>

namespace KorvProject {
namespace {

// Where DespawnGoal puts the goal: far out of sight.
constexpr glm::vec3 kOutOfSight{1000.0f, 1000.0f, 1000.0f};

}  // namespace

// Only forgets the entries; nothing goes back to the pool here, unlike the clearing done by
// LoadMission.
void TeamBController::Init() { teamBSpawned.clear(); }

void TeamBController::RandomTexture() { indexTexture = scene().random().RangeInclusive(0, 2); }

void TeamBController::LoadMission() {
    while (!teamBSpawned.empty()) DespawnImmediate();
    // Runs after the old opponents are back in the pool, so their instances are free for the new
    // rows, and the new list holds this mission's characters only.
    LoadNewMission();
    currentStatus = TeamBStatus::Start;
    if (GoalController* goal = goalController.get()) goal->PlayerRevive();
}

void TeamBController::SpawnEnemy(const ConfigMissionRecord& record) {
    // Rows of another kind are passed over silently; only a row that should have given a character
    // logs an error.
    if (record.enemyType != EnemyType::Enemy) return;
    KorvEngine::GameObject* spawned = Spawn(record.poolIndex, record.PositionSpawn);
    if (spawned == nullptr) {
        KorvEngine::Log::Error("Mission {} row {}: poolIndex {} names no character template (there are {}); the row is skipped",
                               record.mission, record.iD, record.poolIndex, poolItems.size());
        return;
    }
    CharacterController* character = spawned->GetComponent<CharacterController>();
    if (character == nullptr) {
        KorvEngine::Log::Error("Mission {} row {}: poolIndex {} names '{}', which is no character; the row is skipped",
                               record.mission, record.iD, record.poolIndex, poolItems[static_cast<std::size_t>(record.poolIndex)].name());
        // The object was spawned but never listed, so it must go back here: no later release would
        // find it.
        Despawn(*spawned);
        return;
    }
    // The owner and partners are set before Init and SetWarningObject run, so both can already
    // rely on them.
    Hand(*character);
    character->Init(record.speed, record.rangeAttack, record.rangeSlide, record.speedSlide, record.alphaZSlide);
    character->SetWarningObject();
    teamBSpawned.emplace_back(character);
}

KorvEngine::GameObject* TeamBController::Spawn(int32_t ID, const glm::vec3& position) {
    // The pool is looked up last, so an ID out of range returns null without creating one. The ID
    // goes to the pool unchanged, which relies on the pool keeping its templates in poolItems
    // order.
    if (ID < 0 || static_cast<std::size_t>(ID) >= poolItems.size() || !EnsurePool()) return nullptr;
    return spawnPool->Spawn(ID, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void TeamBController::Despawn(KorvEngine::GameObject& obj) {
    if (KorvEngine::SpawnPool* pool = spawnPool.get()) pool->Despawn(obj);
}

void TeamBController::DespawnEnemy(EnemyController& enemyController) { Release(enemyController); }

void TeamBController::DespawnReferee(RefereeController& refereeController) { Release(refereeController); }

void TeamBController::Pause() {
    // Paused again while paused: the status to go back to stays the one before the first pause.
    if (currentStatus != TeamBStatus::Pause) beforStatus = currentStatus;
    for (const auto& member : teamBSpawned) {
        if (CharacterController* character = member.get()) character->Pause();
    }
    PauseGoalkeeper();
    currentStatus = TeamBStatus::Pause;
}

void TeamBController::Resume() {
    currentStatus = beforStatus;
    for (const auto& member : teamBSpawned) {
        if (CharacterController* character = member.get()) character->Resume();
    }
    ResumeGoalkeeper();
}

void TeamBController::StopSoccer() {
    for (const auto& member : teamBSpawned) {
        // The cast gives null for an empty entry as well as for a referee, so one test skips both.
        // currentStatus is left alone, since this is not a match pause.
        if (auto* defender = dynamic_cast<EnemyController*>(member.get())) defender->Pause();
    }
}

void TeamBController::PlayerWinOrLose(bool isWin) {
    if (GoalController* goal = goalController.get()) goal->PlayerWinOrLose(isWin);
}

glm::vec3 TeamBController::DetectPositionClickOnGoal(const glm::vec3& screenPoint) const {
    const GoalController* goal = goalController.get();
    return goal != nullptr ? goal->MyRayCast(screenPoint) : glm::vec3(0.0f);
}

// Advances at most one state per call: Start to SpawnEnemy, then SpawnEnemy to Waiting with the
// wait timer at zero. It places no opponents itself; those come from the mission rows.
void TeamBController::AutoSpawnEnemy() {
    switch (currentStatus) {
        case TeamBStatus::SpawnGoal: SpawnGoal(); break;
        case TeamBStatus::SpawnEnemy:
            timeWaitingForWave = 0.0f;
            currentStatus = TeamBStatus::Waiting;
            break;
        case TeamBStatus::Start: currentStatus = TeamBStatus::SpawnEnemy; break;
        default: break;
    }
}

void TeamBController::SpawnGoal() {
    const std::optional<float> runZ = Partners().MainCharacterZ(scene());
    // With the run at z 60 and distanceSpawn 140 the goal lands at z 200; with no run position it
    // is measured from 0.
    if (GoalController* goal = goalController.get()) goal->transform().SetPosition({0.0f, 0.0f, runZ.value_or(0.0f) + distanceSpawn});
    currentStatus = TeamBStatus::Pause;
}

void TeamBController::DespawnGoal() {
    if (GoalController* goal = goalController.get()) goal->transform().SetPosition(kOutOfSight);
}

void TeamBController::DespawnEnemy() {
    if (teamBSpawned.empty()) return;
    const std::optional<glm::vec3> player = Partners().PlayerPosition(scene());
    const CharacterController* oldest = teamBSpawned.front().get();
    // With behidLenght 20 and the player at z 50, an opponent at z 29 is released (21 behind) and
    // one at z 30 stays. An empty entry is dropped as soon as the player's position is known;
    // without that position nothing is released.
    if (player && (oldest == nullptr || player->z - oldest->transform().position().z > behidLenght)) DespawnImmediate();
}

void TeamBController::SetPartners(OpponentPartners* partners) { _partners = partners; }

// Gives the oldest live opponent back to the pool, whatever his state.
void TeamBController::DespawnImmediate() {
    // The list must not be empty, because front() and erase need an element; both callers check
    // first. An empty entry is still erased, which lets the loop in LoadMission end.
    if (CharacterController* oldest = teamBSpawned.front().get()) Despawn(oldest->gameObject());
    teamBSpawned.erase(teamBSpawned.begin());
}

void TeamBController::LoadNewMission() {
    // Cleared before the table is looked up, so with no table loaded the mission has no rows and
    // spawns nobody, while the goal is still told of it.
    missionRecords.clear();
    const ConfigMission* table = ConfigManager::instance().configMission();
    if (table != nullptr) {
        const int32_t mission = Partners().Mission(scene());
        missionRecords = table->GetConfigMissionByMission(mission);
    }
    for (const ConfigMissionRecord* record : missionRecords) SpawnEnemy(*record);
    if (GoalController* goal = goalController.get()) goal->LoadNewMission();
}

// Releases one live opponent; one no longer live (released already) is left alone.
void TeamBController::Release(CharacterController& character) {
    const auto found = std::find_if(teamBSpawned.begin(), teamBSpawned.end(),
                                    [&character](const auto& member) { return member.get() == &character; });
    if (found == teamBSpawned.end()) return;
    // The entry goes first, so the opponent is no longer counted as live when the pool takes him.
    // The reference stays usable because it names the character, not the erased list entry.
    teamBSpawned.erase(found);
    Despawn(character.gameObject());
}

// A freshly spawned opponent learns who spawned him and whom to ask about the match.
void TeamBController::Hand(CharacterController& character) {
    if (auto* defender = dynamic_cast<EnemyController*>(&character)) {
        defender->teamBController = this;
        // A null partner is passed on as it is, not replaced by the match that Partners() falls
        // back to.
        defender->SetPartners(_partners);
    } else if (auto* referee = dynamic_cast<RefereeController*>(&character)) {
        referee->teamBController = this;
        referee->SetPartners(_partners);
    }
}

// The pool gets the character templates, in poolIndex order, the first time it is needed.
bool TeamBController::EnsurePool() {
    // A pool set in the scene wins, then one already on this object; a new one is added only when
    // both are absent.
    if (!spawnPool) spawnPool = GetComponent<KorvEngine::SpawnPool>();
    if (!spawnPool) spawnPool = &gameObject().AddComponent<KorvEngine::SpawnPool>();
    KorvEngine::SpawnPool& pool = *spawnPool;
    pool.LearnTemplates(poolItems);
    return true;
}

OpponentPartners& TeamBController::Partners() const { return _partners != nullptr ? *_partners : OpponentPartners::Match(); }

void TeamBController::PauseGoalkeeper() {
    const GoalController* goal = goalController.get();
    if (GoalkeeperController* keeper = goal != nullptr ? goal->goalKeeperController.get() : nullptr) keeper->Pause();
}

void TeamBController::ResumeGoalkeeper() {
    const GoalController* goal = goalController.get();
    if (GoalkeeperController* keeper = goal != nullptr ? goal->goalKeeperController.get() : nullptr) keeper->Resume();
}

}  // namespace KorvProject
