#include "opponents/WarningController.h"

#include "platform/scene/GameObject.h"

namespace KorvProject {

void WarningController::DisableAll() {
    for (const auto& marker : warningObjectSpawned) {
        if (KorvEngine::GameObject* object = marker.get()) object->SetActive(false);
    }
}

WarningObjectController* WarningController::SpawnWarnigObject(Warning type) {
    (void)type;
    return nullptr;
}

}  // namespace KorvProject
