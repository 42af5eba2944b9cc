#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/core/TypeName.h"

namespace KorvEngine {

// Base of a scene component of which exactly one is used (the game manager, the screen
// manager, the sound manager…). instance() returns the registered one, else finds one in the
// current scene (also one attached but not yet awoken), else creates an object carrying a new
// T. While the scene is being torn down it never creates: it answers null instead.
template <typename T>
class SceneSingleton : public Component {
public:
    // The one component of type T (null only when no scene is playing or it is being torn down).
    static T* instance() {
        if (s_registered != nullptr) return s_registered;
        Scene* scene = Scene::Current();
        if (scene == nullptr) return nullptr;
        if (T* found = scene->template FindObjectOfType<T>(true)) return Register(found);
        if (scene->IsTearingDown()) return nullptr;
        return Register(&scene->CreateObject(KorvEngine::TypeName<T>()).template AddComponent<T>());
    }

    // The one component of type T if this scene has one (registered, or attached and found);
    // never creates one.
    static T* Existing(const Scene& scene) {
        if (s_registered != nullptr) return s_registered;
        if (T* found = scene.template FindObjectOfType<T>(true)) return Register(found);
        return nullptr;
    }

    // Whether a component is registered; never creates one.
    static bool IsInstanceValid() { return s_registered != nullptr; }

protected:
    SceneSingleton() = default;
    ~SceneSingleton() override {
        if (s_registered == this) s_registered = nullptr;
    }

private:
    static T* Register(T* component) {
        s_registered = component;
        return component;
    }

    static inline T* s_registered = nullptr;
};

}  // namespace KorvEngine
