#pragma once

#include "platform/scene/Component.h"

namespace KorvEngine {

// A soft dark disc on the ground straight under its object (the cheap shadow of a phone game):
// its radius in world units, how dark its middle is, and the height of the ground it lies on.
class BlobShadow : public Component {
public:
    // The disc's radius in world units.
    float radius() const { return _radius; }
    // Resizes the disc; a radius that is not positive is refused with a warning.
    void SetRadius(float radius);
    // How dark the middle of the disc is, 0 (none) … 1 (black).
    float darkness() const { return _darkness; }
    // Darkens or lightens the disc (clamped to 0…1).
    void SetDarkness(float darkness);
    // The world height of the ground the disc lies on.
    float groundHeight() const { return _groundHeight; }
    // Puts the disc on ground of another height.
    void SetGroundHeight(float height) { _groundHeight = height; }
    // How much the disc fades as its object rises: at this height above the ground it is gone.
    float fadeHeight() const { return _fadeHeight; }
    // Changes the height at which the disc has faded out; not positive is refused with a warning.
    void SetFadeHeight(float height);
    // The darkness of the disc for the object's present height (fades linearly with height).
    float DarknessNow() const;

private:
    float _radius = 0.5f;
    float _darkness = 0.5f;
    float _groundHeight = 0.0f;
    float _fadeHeight = 6.0f;
};

}  // namespace KorvEngine
