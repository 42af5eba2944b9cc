/*
 * Holds a material's starting values and keeps its texture offset finite and within one repeat.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

#include <cmath>

namespace KorvEngine {

Material::Material(std::string name, Color color) : _name(std::move(name)), _color(color) {}

void Material::SetMainTextureOffset(glm::vec2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Log::Warning("Material '{}' cannot take a texture offset that is not a number; it keeps ({}, {})", _name,
                     _mainTextureOffset.x, _mainTextureOffset.y);
        return;
    }
    // Floor rounds down, so 2.25 becomes 0.25 and -0.25 becomes 0.75.
    _mainTextureOffset = offset - glm::floor(offset);
}

}  // namespace KorvEngine
