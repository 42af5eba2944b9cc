#pragma once

#include <glm/glm.hpp>

namespace KorvEngine {

// An axis-aligned rectangle of the interface: lower-left corner and size, in canvas units
// (or in the space of the rect transform it belongs to).
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // The lower-left corner.
    glm::vec2 min() const { return {x, y}; }
    // The upper-right corner.
    glm::vec2 max() const { return {x + width, y + height}; }
    // The width and height.
    glm::vec2 size() const { return {width, height}; }
    // The middle point.
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Whether a point lies inside or on the edge; an empty rectangle (no width or no height)
    // contains nothing.
    bool Contains(glm::vec2 point) const {
        return width > 0.0f && height > 0.0f && point.x >= x && point.x <= x + width && point.y >= y &&
               point.y <= y + height;
    }

    bool operator==(const UiRect&) const = default;
};

}  // namespace KorvEngine
