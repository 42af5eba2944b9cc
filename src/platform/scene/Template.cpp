/*
 * Builds objects through a template's stored builder and looks templates up by name.
 */
#include "platform/scene/Template.h"

#include "platform/scene/Scene.h"

namespace KorvEngine {

GameObject* Template::Instantiate(Scene& scene) const {
    if (!_builder) return nullptr;
    // Components the builder adds wake as this returns, or later if a caller holds its own batch.
    Scene::LoadBatch batch(scene);
    return &_builder(scene);
}

void TemplateRegistry::Register(Template recipe) {
    // Copied out before the recipe is moved from; registering a name again replaces its template.
    std::string key = recipe.name();
    _templates.insert_or_assign(std::move(key), std::move(recipe));
}

const Template* TemplateRegistry::Find(std::string_view path) const {
    const auto found = _templates.find(path);
    return found == _templates.end() ? nullptr : &found->second;
}

}  // namespace KorvEngine
