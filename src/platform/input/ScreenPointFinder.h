#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace KorvEngine {

class Scene;

// Finds the screen point a script's "@NAME" stands for, in pixels with the origin at the bottom
// left: the first active object of the scene with that name; an interface object (one with a
// RectTransform) at the centre of its rect on the canvas, any other object through the main
// camera, at the centre of its first collider when it has one, else at its position.
class ScreenPointFinder {
public:
    // The point found, or what keeps it from being found.
    struct Answer {
        std::optional<glm::vec2> pixel;
        std::string problem;  // when there is no pixel: "no active object is named 'Goal'", …
    };

    explicit ScreenPointFinder(Scene& scene) : _scene(scene) {}

    // The screen point of the named object now.
    Answer Find(std::string_view objectName) const;

private:
    Scene& _scene;
};

}  // namespace KorvEngine
