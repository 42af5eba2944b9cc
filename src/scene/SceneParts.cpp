/*
 * Creates placed and layered child objects, and makes objects visible by giving them a mesh filter
 * and a mesh renderer. The Show that takes a plain mesh wraps it and a new material in shared
 * pointers and passes them on to the other one.
 */
#include "scene/SceneParts.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <string>

namespace KorvProject {

KorvEngine::GameObject& SceneParts::Child(KorvEngine::GameObject& parent, std::string_view name,
                                          const glm::vec3& localPosition, std::string_view layer) {
    // The child is made in the scene its parent belongs to, so callers need not pass a scene.
    KorvEngine::GameObject& child = parent.scene().CreateObject(std::string(name), &parent);
    child.transform().SetLocalPosition(localPosition);
    child.SetLayer(layer);
    return child;
}

void SceneParts::Show(KorvEngine::GameObject& object, KorvEngine::Mesh mesh, std::string_view material,
                      const KorvEngine::Color& color) {
    // The mesh came in by value and is moved on, so its data is not copied again here.
    Show(object, std::make_shared<KorvEngine::Mesh>(std::move(mesh)),
         std::make_shared<KorvEngine::Material>(std::string(material), color));
}

void SceneParts::Show(KorvEngine::GameObject& object, const std::shared_ptr<KorvEngine::Mesh>& mesh,
                      const std::shared_ptr<KorvEngine::Material>& material) {
    object.AddComponent<KorvEngine::MeshFilter>(mesh);
    object.AddComponent<KorvEngine::MeshRenderer>(material);
}

}  // namespace KorvProject
