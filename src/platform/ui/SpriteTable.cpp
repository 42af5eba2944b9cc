/*
 * Maps sprite names to sizes, letting in only finite, positive ones, so that Image::SetNativeSize
 * never gets an unusable size from a lookup.
 */
#include "platform/ui/SpriteTable.h"

#include "platform/core/Log.h"

#include <cmath>

namespace KorvEngine {

bool SpriteTable::Register(std::string name, glm::vec2 size) {
    const bool usable = std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f;
    if (!usable) {
        Log::Warning("Sprite '{}' cannot have the size {} x {}; it is not registered", name, size.x, size.y);
        return false;
    }
    // Registering a name again replaces its size; a refused size leaves the earlier entry
    // standing.
    _sizes.insert_or_assign(std::move(name), size);
    return true;
}

std::optional<glm::vec2> SpriteTable::SizeOf(std::string_view name) const {
    const auto found = _sizes.find(name);
    if (found == _sizes.end()) return std::nullopt;
    return found->second;
}

}  // namespace KorvEngine
