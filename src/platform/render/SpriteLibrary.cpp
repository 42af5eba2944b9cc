/*
 * Keeps sprites by name and admits one only after its texture, border and scale pass and the
 * scene's SpriteTable accepts its native size.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/SpriteTable.h"

namespace KorvEngine {

bool SpriteLibrary::Register(std::string name, Sprite sprite, glm::vec2 nativeSize) {
    if (sprite.texture == nullptr) {
        Log::Warning("Sprite '{}' has no texture; it is not registered", name);
        return false;
    }
    const glm::vec4 border = sprite.border;
    // Opposite borders may meet but not overlap: 16 + 16 fits a texture 32 wide, 20 + 16 does not.
    const bool borderFits = border.x >= 0.0f && border.y >= 0.0f && border.z >= 0.0f && border.w >= 0.0f &&
                            border.x + border.z <= static_cast<float>(sprite.texture->width()) &&
                            border.y + border.w <= static_cast<float>(sprite.texture->height());
    if (!borderFits || !(sprite.unitsPerPixel > 0.0f)) {
        Log::Warning("Sprite '{}' has a border that does not fit its {} x {} texture; it is not registered", name,
                     sprite.texture->width(), sprite.texture->height());
        return false;
    }
    // The table goes first, so a refused size leaves _sprites unchanged; name is moved from only
    // afterwards.
    if (!_scene.GetService<SpriteTable>().Register(name, nativeSize)) return false;
    _sprites.insert_or_assign(std::move(name), std::move(sprite));
    return true;
}

const SpriteLibrary::Sprite* SpriteLibrary::Find(std::string_view name) const {
    // The map's transparent comparison takes the string_view directly, and its nodes stay put, so
    // a returned pointer survives later insertions.
    const auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : &found->second;
}

}  // namespace KorvEngine
