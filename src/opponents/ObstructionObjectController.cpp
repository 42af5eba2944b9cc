/*
 * Follows the footballer's position and pays at most one near miss for each time the patch is
 * readied. Each Update finds him, lets DetectNearMiss advance currentEnemyDetectScore, then lets
 * AwardNearMiss pay what was reached once he is level. Detection moves that state only from None
 * to Good to Perfect, and payment closes it with Done, which neither step leaves; Init puts it
 * back to None. Without a main character or footballer the update does nothing.
 */
#include "opponents/ObstructionObjectController.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <utility>

namespace KorvProject {

namespace {
// The way the cone opens: back down the pitch, towards the oncoming footballer.
constexpr glm::vec3 kBackward{0.0f, 0.0f, -1.0f};

// The scene's own game manager, or null: a patch never makes one.
GameManager* SceneGameManager(const KorvEngine::Scene& scene) {
    return GameManager::Existing(scene);
}
}  // namespace

void ObstructionObjectController::Init() { currentEnemyDetectScore = EnemyDetectScore::None; }

// Null is allowed: MainCharacter then takes the one the game manager holds.
void ObstructionObjectController::SetMainCharacter(MainCharacterController* mainCharacter) {
    _mainCharacter = mainCharacter;
}

void ObstructionObjectController::SetScoreSink(ScoreSink sink) { _scoreSink = std::move(sink); }

bool ObstructionObjectController::InCone(const glm::vec3& offset, float angleDegrees) {
    const float length = glm::length(offset);
    // Standing on the patch's own spot counts as in front of it.
    if (length <= 0.0f) return true;
    // Rounding can push the cosine just past 1, where acos gives NaN and the test below would
    // fail. An offset of (0, 0, -2) gives 0 degrees and is inside; (3, 0, 0) gives 90 and is
    // outside a half-angle of 70.
    const float cosine = std::clamp(glm::dot(offset / length, kBackward), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine)) <= angleDegrees;
}

void ObstructionObjectController::Update(float dt) {
    (void)dt;
    MainCharacterController* mainCharacter = MainCharacter();
    if (mainCharacter == nullptr) return;
    const KorvEngine::Transform* footballer = Footballer(*mainCharacter);
    if (footballer == nullptr) return;
    const glm::vec3 player = footballer->position();
    DetectNearMiss(player);
    AwardNearMiss(player, *mainCharacter);
}

void ObstructionObjectController::DetectNearMiss(const glm::vec3& player) {
    const glm::vec3 offset = player - transform().position();
    const float distance = glm::length(offset);
    // One call advances one stage at most: a footballer first seen at 2 units becomes Good now and
    // Perfect on the next update, if he is still in range and in the cone.
    if (currentEnemyDetectScore == EnemyDetectScore::None) {
        if (distance <= rangeGood && InCone(offset, angle)) currentEnemyDetectScore = EnemyDetectScore::Good;
    } else if (currentEnemyDetectScore == EnemyDetectScore::Good) {
        if (distance <= rangePerfect && InCone(offset, angle)) currentEnemyDetectScore = EnemyDetectScore::Perfect;
    }
}

void ObstructionObjectController::AwardNearMiss(const glm::vec3& player, const MainCharacterController& mainCharacter) {
    // With the patch at z 20 nothing is paid at player z 19.5, but it is at 20 or beyond. While
    // the player is not alive the recorded stage is kept, not cleared.
    if (!mainCharacter.PlayerAlive() || transform().position().z > player.z) return;
    if (currentEnemyDetectScore != EnemyDetectScore::Good && currentEnemyDetectScore != EnemyDetectScore::Perfect) return;
    const EnemyDetectScore paid = currentEnemyDetectScore;
    // Closed before paying, so a sink that leads back here cannot be paid twice.
    currentEnemyDetectScore = EnemyDetectScore::Done;
    PayScore(paid);
}

void ObstructionObjectController::PayScore(EnemyDetectScore score) {
    if (_scoreSink) {
        _scoreSink(score);
        return;
    }
    if (GameManager* manager = SceneGameManager(scene())) manager->PlayerPlusScore(score);
}

MainCharacterController* ObstructionObjectController::MainCharacter() {
    if (MainCharacterController* known = _mainCharacter.get()) return known;
    // Tried again on each call until a main character is found, since the manager may get one
    // later.
    if (GameManager* manager = SceneGameManager(scene())) _mainCharacter = manager->mainCharacterController;
    return _mainCharacter.get();
}

const KorvEngine::Transform* ObstructionObjectController::Footballer(MainCharacterController& mainCharacter) const {
    if (const PlayerController* player = mainCharacter.playerController.get()) return &player->transform();
    // The result is not stored, so this search runs on each update while playerController is
    // empty.
    const PlayerController* found = mainCharacter.gameObject().GetComponentInChildren<PlayerController>(true);
    return found != nullptr ? &found->transform() : nullptr;
}

}  // namespace KorvProject
