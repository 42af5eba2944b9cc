#include "opponents/WarningObjectController.h"

#include "platform/core/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace KorvProject {

void WarningObjectController::EnableWarningObject(bool enabled) { gameObject().SetActive(enabled); }

void WarningObjectController::UpdatePosition(const glm::vec3& position) { (void)position; }

void WarningObjectController::SetColor(const KorvEngine::Color& color) {
    if (KorvEngine::Image* sign = A2.get()) sign->SetColor(color);
}

}  // namespace KorvProject
