#pragma once

#include "platform/scene/Component.h"

namespace KorvEngine {
class GameObject;
}

namespace KorvProject {

// A blob shadow on the ground under a moving object (the ball, a character) that shrinks as the
// object rises, vanishes at height 1 and shows mirrored and growing above it.
class ShadowPos : public KorvEngine::Component {
public:
    // Height of the shadow above the world origin.
    float Ground = 0.1f;
    // Shadow scale while the object stands at height 0.
    float StartScale = 1.0f;
    // The object that casts the shadow.
    KorvEngine::GameObject* moveObj = nullptr;
    // The shadow itself.
    KorvEngine::GameObject* ShadowObj = nullptr;

    // The shadow's ground scale across x and z for an object at this height.
    static float FlatScale(float startScale, float height) { return startScale * (1.0f - height); }

protected:
    void Update(float dt) override;

private:
    void FollowOnGround() const;
};

}  // namespace KorvProject
