/*
 * Places a marker by carrying a pitch point through two cameras: the match camera turns it into a
 * screen point, and the HUD camera turns that into a HUD position.
 */
#include "opponents/WarningObjectController.h"

#include "platform/camera/Camera.h"
#include "platform/core/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiCamera.h"
#include "screens/GuiManager.h"

namespace KorvProject {

void WarningObjectController::EnableWarningObject(bool enabled) { gameObject().SetActive(enabled); }

void WarningObjectController::UpdatePosition(const glm::vec3& position) {
    const KorvEngine::Camera* matchCamera = KorvEngine::Camera::main(scene());
    const KorvEngine::UiCamera* hudCamera = HudCamera();
    // If either camera is missing the marker keeps its last position.
    if (matchCamera == nullptr || hudCamera == nullptr) return;
    const glm::vec3 onScreen = matchCamera->WorldToScreenPoint(position);
    const glm::vec3 onHud = hudCamera->ScreenToWorldPoint(onScreen);
    // Depth from the projection is dropped, so the marker stays in the HUD plane at z 0 however
    // far away the point is.
    transform().SetPosition({onHud.x, onHud.y, 0.0f});
}

void WarningObjectController::SetColor(const KorvEngine::Color& color) {
    if (KorvEngine::Image* sign = A2.get()) sign->SetColor(color);
}

const KorvEngine::UiCamera* WarningObjectController::HudCamera() const {
    // Only the scene's own screen manager: a marker never makes one.
    const GuiManager* gui = GuiManager::Existing(scene());
    return gui != nullptr ? gui->uICamera : nullptr;
}

}  // namespace KorvProject
