#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace KorvEngine {

class GameObject;
class Scene;

// A recipe for an object with its children and components ("prefab"): building it makes a
// fresh instance in a scene.
class Template {
public:
    using Builder = std::function<GameObject&(Scene& scene)>;

    Template() = default;
    Template(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    // The template's name (its resource path when registered).
    const std::string& name() const { return _name; }
    // Whether the template can build anything.
    bool IsValid() const { return static_cast<bool>(_builder); }
    // Builds a new instance; its components wake after the whole instance is built.
    GameObject* Instantiate(Scene& scene) const;

private:
    std::string _name;
    Builder _builder;
};

// The templates of a scene by resource path ("Prefabs/Gui/Result").
class TemplateRegistry {
public:
    // Registers (or replaces) the template under its name.
    void Register(Template recipe);
    // The template registered under a path, or null.
    const Template* Find(std::string_view path) const;
    // Whether a template is registered under the path.
    bool Contains(std::string_view path) const { return Find(path) != nullptr; }

private:
    std::map<std::string, Template, std::less<>> _templates;
};

}  // namespace KorvEngine
