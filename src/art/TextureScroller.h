#pragma once

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace KorvArt {

// Slides a material's texture steadily (the pitch rolling by under a runner).
class TextureScroller : public KorvEngine::Component {
public:
    TextureScroller(std::shared_ptr<KorvEngine::Material> material, glm::vec2 offsetPerSecond)
        : _material(std::move(material)), _offsetPerSecond(offsetPerSecond) {}

protected:
    void Update(float dt) override;

private:
    std::shared_ptr<KorvEngine::Material> _material;
    glm::vec2 _offsetPerSecond;
};

}  // namespace KorvArt
