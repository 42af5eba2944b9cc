#pragma once

#include "platform/core/Color.h"
#include "platform/scene/SceneService.h"

#include <glm/glm.hpp>

namespace KorvEngine {

class Scene;

// How the 3-D world is lit and what lies behind it: one directional light (a sun) plus ambient
// light, linear fog between two distances from the camera, and a sky that runs from one colour
// at the top of the screen to another at the bottom. Reached through scene.GetService<RenderSettings>().
class RenderSettings : public SceneService {
public:
    explicit RenderSettings(Scene&) {}

    // The direction the light shines in, in the world (unit length).
    glm::vec3 lightDirection() const { return _lightDirection; }
    // Turns the light; a zero or non-finite direction is refused with a warning.
    void SetLightDirection(glm::vec3 direction);
    // The light's colour and strength.
    const Color& lightColor() const { return _lightColor; }
    // Colours the light.
    void SetLightColor(const Color& color) { _lightColor = color; }
    // The light every surface gets from all around.
    const Color& ambientColor() const { return _ambientColor; }
    // Changes the light from all around.
    void SetAmbientColor(const Color& color) { _ambientColor = color; }

    // Whether far things fade into the fog colour.
    bool fogEnabled() const { return _fogEnabled; }
    // Turns the fog on or off.
    void SetFogEnabled(bool enabled) { _fogEnabled = enabled; }
    // The colour far things fade into.
    const Color& fogColor() const { return _fogColor; }
    // Colours the fog.
    void SetFogColor(const Color& color) { _fogColor = color; }
    // The distance from the camera where the fog begins.
    float fogStart() const { return _fogStart; }
    // The distance from the camera where everything is fog.
    float fogEnd() const { return _fogEnd; }
    // Sets where the fog begins and where it is whole; refused with a warning unless 0 ≤ start < end.
    void SetFogRange(float start, float end);

    // The sky's colour at the top of the screen.
    const Color& skyTopColor() const { return _skyTop; }
    // The sky's colour at the bottom of the screen.
    const Color& skyBottomColor() const { return _skyBottom; }
    // Colours the sky from top to bottom.
    void SetSkyColors(const Color& top, const Color& bottom) {
        _skyTop = top;
        _skyBottom = bottom;
    }

private:
    glm::vec3 _lightDirection = glm::normalize(glm::vec3(-0.3f, -1.0f, 0.4f));
    Color _lightColor{1.0f, 0.97f, 0.9f, 1.0f};
    Color _ambientColor{0.38f, 0.4f, 0.45f, 1.0f};
    bool _fogEnabled = true;
    Color _fogColor{0.78f, 0.86f, 0.95f, 1.0f};
    float _fogStart = 30.0f;
    float _fogEnd = 120.0f;
    Color _skyTop{0.3f, 0.55f, 0.9f, 1.0f};
    Color _skyBottom{0.78f, 0.86f, 0.95f, 1.0f};
};

}  // namespace KorvEngine
