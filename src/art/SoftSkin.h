#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace KorvEngine {
class GameObject;
}

namespace KorvArt {

// Bends a see-through surface after bones on the CPU: it copies a skinned mesh, posed by its
// bones, into the plain mesh its object shows (the goal net's strings over whatever lies behind
// them, which the GPU's skinning would draw solid). The copy is rewritten only on frames when a
// bone has moved, so a net hanging still costs nothing.
class SoftSkin : public KorvEngine::Component {
public:
    // Poses `skinned` (its bind poses and weights) by `bones` into `shown`, in this object's space.
    SoftSkin(std::shared_ptr<const KorvEngine::Mesh> skinned, std::vector<KorvEngine::Ref<KorvEngine::GameObject>> bones,
             std::shared_ptr<KorvEngine::Mesh> shown);
    // Rewrites the shown mesh when a bone has moved since the last rewrite (or on the first call).
    void Refresh();

protected:
    void Update(float dt) override;

private:
    void PoseMatrices();

    std::shared_ptr<const KorvEngine::Mesh> _skinned;
    std::vector<KorvEngine::Ref<KorvEngine::GameObject>> _bones;
    std::shared_ptr<KorvEngine::Mesh> _shown;
    std::vector<glm::mat4> _matrices;
    std::vector<glm::mat4> _posedFor;
    std::vector<KorvEngine::Vertex> _corners;
    bool _posed = false;
};

}  // namespace KorvArt
