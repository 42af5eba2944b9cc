/*
 * Default routing of the ball's match calls to the scene's GameManager, looked up afresh on each
 * call so that no stale pointer is kept. Without a manager the calls do nothing and the status
 * reads None.
 */
#include "player/BallPartners.h"

#include "core/GameManager.h"
#include "platform/scene/Scene.h"

namespace KorvProject {
namespace {

// The scene's game manager, only if it has one: the ball never makes a match of its own.
GameManager* ExistingGameManager() {
    if (GameManager::IsInstanceValid()) return GameManager::instance();
    const KorvEngine::Scene* scene = KorvEngine::Scene::Current();
    // During teardown the lookup ends here, so a late contact does not reach for a manager in a
    // dying scene.
    if (scene == nullptr || scene->IsTearingDown()) return nullptr;
    return GameManager::Existing(*scene);
}

}  // namespace

BallPartners& BallPartners::None() {
    static BallPartners none;
    return none;
}

void BallPartners::MatchPlayerGoal() {
    if (GameManager* manager = ExistingGameManager()) manager->PlayerGoal();
}

void BallPartners::MatchPlayerLose() {
    if (GameManager* manager = ExistingGameManager()) manager->PlayerLose();
}

void BallPartners::MatchSetAllStatus(AllStatus allStatus) {
    if (GameManager* manager = ExistingGameManager()) manager->SetAllStatus(allStatus);
}

GameStatus BallPartners::MatchStatus() {
    GameManager* manager = ExistingGameManager();
    return manager != nullptr ? manager->currentStatus() : GameStatus::None;
}

}  // namespace KorvProject
