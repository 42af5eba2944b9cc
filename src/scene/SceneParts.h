#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string_view>

namespace KorvEngine {
class GameObject;
}

namespace KorvProject {

// The small steps every assembly of the game scene takes to make its parts: a child placed on a
// layer, and a visible mesh on an object.
class SceneParts {
public:
    // A new child of parent at a local position, on the layer of that name.
    static KorvEngine::GameObject& Child(KorvEngine::GameObject& parent, std::string_view name,
                                         const glm::vec3& localPosition, std::string_view layer);
    // Shows the mesh on the object in a material of its own with that name and colour.
    static void Show(KorvEngine::GameObject& object, KorvEngine::Mesh mesh, std::string_view material,
                     const KorvEngine::Color& color);
    // Shows a mesh on the object in a material shared with other objects.
    static void Show(KorvEngine::GameObject& object, const std::shared_ptr<KorvEngine::Mesh>& mesh,
                     const std::shared_ptr<KorvEngine::Material>& material);
};

}  // namespace KorvProject
