/*
 * Answers the opponents' questions and passes on their events through the scene's GameManager, and
 * through its GuiManager for HUD markers. The player's state and place are read from the main
 * character the GameManager refers to. Nothing is kept between calls, so one shared partner serves
 * whichever scene is passed in. Where a link is missing, events are dropped and questions get a
 * neutral answer.
 */
#include "opponents/OpponentPartners.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"
#include "screens/GuiManager.h"
#include "screens/MainUIController.h"

namespace KorvProject {
namespace {

// One of the scene's single components, only if the scene has one: the opponents never make a
// game manager or screen manager of their own.
template <typename T>
T* Existing(const KorvEngine::Scene& scene) {
    // T must have a static Existing that takes the scene; the qualified name calls that one, not
    // this template again.
    return T::Existing(scene);
}

// Null both without a game manager and when the manager's reference is empty, so callers need a
// single test.
MainCharacterController* MainCharacter(const KorvEngine::Scene& scene) {
    GameManager* manager = Existing<GameManager>(scene);
    return manager != nullptr ? manager->mainCharacterController.get() : nullptr;
}

}  // namespace

OpponentPartners& OpponentPartners::Match() {
    // Built on the first call and shared by all callers, who get a reference and must not delete
    // it.
    static OpponentPartners match;
    return match;
}

void OpponentPartners::SetAllStatus(KorvEngine::Scene& scene, AllStatus status) {
    if (GameManager* manager = Existing<GameManager>(scene)) manager->SetAllStatus(status);
}

void OpponentPartners::PlayerPlusScore(KorvEngine::Scene& scene, EnemyDetectScore kind) {
    if (GameManager* manager = Existing<GameManager>(scene)) manager->PlayerPlusScore(kind);
}

bool OpponentPartners::PlayerAlive(KorvEngine::Scene& scene) {
    const MainCharacterController* main = MainCharacter(scene);
    return main != nullptr && main->PlayerAlive();
}

bool OpponentPartners::PlayerInAmercement(KorvEngine::Scene& scene) {
    const MainCharacterController* main = MainCharacter(scene);
    return main != nullptr && main->currentStatus == MainCharacterStatus::Amercement;
}

void OpponentPartners::Revet(KorvEngine::Scene& scene) {
    if (MainCharacterController* main = MainCharacter(scene)) main->Revet();
}

std::optional<glm::vec3> OpponentPartners::PlayerPosition(KorvEngine::Scene& scene) {
    const MainCharacterController* main = MainCharacter(scene);
    const PlayerController* player = main != nullptr ? main->playerController.get() : nullptr;
    // Only the main character's playerController is consulted; its children are not searched.
    if (player == nullptr) return std::nullopt;
    return player->transform().position();
}

std::optional<float> OpponentPartners::MainCharacterZ(KorvEngine::Scene& scene) {
    const MainCharacterController* main = MainCharacter(scene);
    if (main == nullptr) return std::nullopt;
    // Read from the main character's own transform, not the footballer's as in PlayerPosition, so
    // the two z values can differ.
    return main->transform().position().z;
}

WarningObjectController* OpponentPartners::SpawnWarningObject(KorvEngine::Scene& scene, Warning type) {
    GuiManager* gui = Existing<GuiManager>(scene);
    MainUIController* hud = gui != nullptr ? gui->mainUIController.get() : nullptr;
    return hud != nullptr ? hud->SpawnWarningObjectController(type) : nullptr;
}

int32_t OpponentPartners::Mission(KorvEngine::Scene& scene) {
    const GameManager* manager = Existing<GameManager>(scene);
    return manager != nullptr ? manager->mission() : 0;
}

DefenderModifiers OpponentPartners::Modifiers(KorvEngine::Scene& scene) {
    const GameManager* manager = Existing<GameManager>(scene);
    if (manager == nullptr) return {};
    // Filled by position, so the order must stay that of the DefenderModifiers fields; swapping
    // two values of the same type would still compile.
    return {manager->SpeedRunModify, manager->RangeAttackModify, manager->RangerSlideModify, manager->SpeedSlideModify};
}

}  // namespace KorvProject
