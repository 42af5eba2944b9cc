#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

namespace KorvEngine {
class Camera;
class GameObject;
}

namespace KorvArt {

// Shows a character's detailed body while the match camera is near and its plain far body when
// it is farther than a distance, so the many defenders up the pitch cost few triangles.
class DetailByDistance : public KorvEngine::Component {
public:
    // The two bodies it switches between and the distance at which it switches.
    DetailByDistance(KorvEngine::GameObject& nearBody, KorvEngine::GameObject& farBody, float distance)
        : _near(&nearBody), _far(&farBody), _distance(distance) {}

    // Whether the far body is the one shown now.
    bool showingFar() const { return _showingFar; }
    // Shows the body that suits the distance from this point of view.
    void Choose(const glm::vec3& eye);

protected:
    void Start() override;
    void Update(float dt) override;

private:
    KorvEngine::Ref<KorvEngine::GameObject> _near;
    KorvEngine::Ref<KorvEngine::GameObject> _far;
    KorvEngine::Ref<KorvEngine::Camera> _camera;
    float _distance;
    bool _showingFar = false;
};

}  // namespace KorvArt
