#pragma once

#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace KorvEngine {
class Material;
}

namespace KorvProject {

// Makes the crowd in the stands move: the stadium texture jumps sideways by a step about three
// times a second, and every few seconds the jumps turn round.
class AnimTexStadium : public KorvEngine::Component {
public:
    // Seconds between two jumps of the texture.
    static constexpr float kStepInterval = 0.3f;
    // Seconds between two turns of the jump direction.
    static constexpr float kFlipInterval = 5.0f;

    // The stadium material whose main texture offset is stepped.
    std::shared_ptr<KorvEngine::Material> TextureAnim;
    // Horizontal offset of one jump (its sign is the direction).
    float addStep = 0.1f;
    // Seconds until the jump direction turns.
    float negativeTime = kFlipInterval;
    // Seconds since the last jump.
    float tempTime = 0.0f;
    // The current offset.
    glm::vec2 temp{0.0f};

protected:
    void Update(float dt) override;

private:
    void StepOffset(float dt);
    void FlipDirection(float dt);
};

}  // namespace KorvProject
