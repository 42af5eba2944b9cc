#pragma once

#include "platform/scene/SceneService.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace KorvEngine {

class Scene;

// The native sizes of the interface's sprites by name, in canvas units, so an image can take the
// size of the sprite it shows (a cup icon, a flag). Reached through scene.GetService<SpriteTable>().
class SpriteTable : public SceneService {
public:
    explicit SpriteTable(Scene&) {}

    // Records (or replaces) the native size of a sprite; a size that is not positive and finite
    // is refused with a warning.
    bool Register(std::string name, glm::vec2 size);
    // The native size of a sprite, or nothing for a name that was never registered.
    std::optional<glm::vec2> SizeOf(std::string_view name) const;

private:
    std::map<std::string, glm::vec2, std::less<>> _sizes;
};

}  // namespace KorvEngine
