#pragma once

namespace KorvEngine {

// An engine service that lives as long as its scene (tasks, tweens, input, trace, UI…).
// A service is made on first use by Scene::GetService<T>() from the scene itself, and is
// torn down after every object of the scene is gone.
class SceneService {
public:
    virtual ~SceneService() = default;
};

}  // namespace KorvEngine
