#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

namespace KorvEngine {
class Image;
class UiCamera;
struct Color;
}  // namespace KorvEngine

namespace KorvProject {

// One HUD warning marker: an exclamation sign that floats over its defender on the HUD and
// takes the colour of the defender's threat (white) or of a perfect pass (yellow).
class WarningObjectController : public KorvEngine::Component {
public:
    // Shows or hides the marker.
    void EnableWarningObject(bool enabled);
    // Puts the marker on the HUD over a point of the pitch (world position), as the match camera
    // shows that point.
    void UpdatePosition(const glm::vec3& position);
    // Tints the marker's sign.
    void SetColor(const KorvEngine::Color& color);

    // The marker's sign.
    KorvEngine::Ref<KorvEngine::Image> A2;

private:
    const KorvEngine::UiCamera* HudCamera() const;
};

}  // namespace KorvProject
