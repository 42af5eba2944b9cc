#pragma once

#include "platform/render/Texture.h"
#include "platform/scene/SceneService.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace KorvEngine {

class Scene;

// The pictures sprites and interface images show, by sprite name. A sprite is a texture, its
// native size in canvas units, and optionally a border (in texture pixels, left, bottom, right,
// top) that makes it nine-sliced: the corners keep their size and the edges and middle stretch,
// so one rounded panel picture fits panels of any size. Reached through
// scene.GetService<SpriteLibrary>(); registering a sprite also records its native size in the
// scene's SpriteTable.
class SpriteLibrary : public SceneService {
public:
    // One picture.
    struct Sprite {
        std::shared_ptr<Texture> texture;
        glm::vec4 border{0.0f};       // left, bottom, right, top, in texture pixels (0: not sliced)
        float unitsPerPixel = 1.0f;   // canvas units one texture pixel of the border covers

        // Whether it is drawn nine-sliced.
        bool sliced() const { return border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f; }
    };

    explicit SpriteLibrary(Scene& scene) : _scene(scene) {}

    // Records (or replaces) a sprite with its native size in canvas units; false with a warning,
    // nothing recorded, when there is no texture, the size is not positive or the border does not
    // fit inside the texture.
    bool Register(std::string name, Sprite sprite, glm::vec2 nativeSize);
    // A sprite by name, or null for a name never registered.
    const Sprite* Find(std::string_view name) const;

private:
    Scene& _scene;
    std::map<std::string, Sprite, std::less<>> _sprites;
};

}  // namespace KorvEngine
