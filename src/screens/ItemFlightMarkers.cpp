/*
 * Each frame, moves every HUD marker onto its pitch item by projecting the item's position through
 * the match camera to the screen and from there through the HUD camera. A marker is hidden when
 * its item or a camera is not available.
 */
#include "screens/ItemFlightMarkers.h"

#include "opponents/ItemObjectController.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiCamera.h"
#include "screens/GuiManager.h"

namespace KorvProject {

void ItemFlightMarkers::Update(float) {
    for (const Pair& pair : pairs) Follow(pair);
}

void ItemFlightMarkers::Follow(const Pair& pair) {
    KorvEngine::GameObject* marker = pair.marker.get();
    if (marker == nullptr) return;
    const ItemObjectController* item = pair.item.get();
    const KorvEngine::Camera* matchCamera = KorvEngine::Camera::main(scene());
    const KorvEngine::UiCamera* hudCamera = GuiManager::IsInstanceValid() ? GuiManager::instance()->uICamera : nullptr;
    bool seen = item != nullptr && item->gameObject().activeInHierarchy() && matchCamera != nullptr && hudCamera != nullptr;
    if (seen) {
        const glm::vec3 onScreen = matchCamera->WorldToScreenPoint(item->transform().position());
        // A point behind the camera still projects to screen coordinates, so only positive depth
        // counts as seen.
        seen = onScreen.z > 0.0f;
        if (seen) {
            const glm::vec3 onHud = hudCamera->ScreenToWorldPoint(onScreen);
            marker->transform().SetPosition({onHud.x, onHud.y, 0.0f});
        }
    }
    // Runs after the move, so a marker never appears at its old place, and switches only on a
    // change.
    if (marker->activeSelf() != seen) marker->SetActive(seen);
}

}  // namespace KorvProject
