/*
 * Paints a white texture whose opacity depends only on distance from the centre.
 */
#include "platform/render/SoftDisc.h"

#include <glm/glm.hpp>

namespace KorvEngine {

std::shared_ptr<Texture> MakeSoftDisc(int size) {
    auto disc = std::make_shared<Texture>(size, size);
    disc->Fill([](float u, float v) {
        // Distance is 0 at the centre and 1 at the edge midpoints; corners lie beyond 1, where
        // smoothstep clamps.
        const float distance = glm::length(glm::vec2(u, v) * 2.0f - 1.0f);
        const float opacity = 1.0f - glm::smoothstep(0.35f, 1.0f, distance);
        return Color{1.0f, 1.0f, 1.0f, opacity};
    });
    return disc;
}

}  // namespace KorvEngine
