#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace KorvEngine {

class GameObject;
class Transform;

// Keeps instances of templates for reuse: spawn places an instance (a despawned one of the
// same template when there is one), despawn deactivates it and keeps it. Reused instances
// are re-initialised by the game (in OnEnable or by the spawner), not by the pool.
class SpawnPool : public Component {
public:
    // Adds a template; its index is what Spawn takes.
    int AddTemplate(Template recipe);
    // Adds the templates of a list the pool does not know yet (those past its template count),
    // so the list's indexes are the pool's.
    void LearnTemplates(const std::vector<Template>& recipes);
    // How many templates the pool knows.
    int TemplateCount() const { return static_cast<int>(_kinds.size()); }
    // Places an active instance of a template at a world position and rotation (under a
    // parent when given); null for an unknown template index.
    GameObject* Spawn(int templateIndex, const glm::vec3& position, const glm::quat& rotation,
                      Transform* parent = nullptr);
    // Deactivates an instance and keeps it for the next spawn; false when the pool did not spawn it.
    bool Despawn(GameObject& instance);
    // Despawns every instance that is out.
    void DespawnAll();
    // Whether the object is an instance of this pool that is out now.
    bool IsSpawned(const GameObject& instance) const;
    // Instances of a template that are out now.
    int SpawnedCount(int templateIndex) const;
    // Instances of a template waiting to be reused.
    int WaitingCount(int templateIndex) const;

private:
    struct Kind {
        Template recipe;
        std::vector<Ref<GameObject>> spawned;
        std::vector<Ref<GameObject>> waiting;
    };

    GameObject* TakeWaiting(Kind& kind);
    GameObject* Build(Kind& kind);
    static void DropDestroyed(std::vector<Ref<GameObject>>& instances);

    std::vector<Kind> _kinds;
};

}  // namespace KorvEngine
