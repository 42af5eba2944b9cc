/*
 * Runs two timers per update: one steps the texture offset, the other flips the step's sign, which
 * takes effect from the next step that falls due.
 */
#include "pitch/AnimTexStadium.h"

#include "platform/render/Material.h"

namespace KorvProject {

void AnimTexStadium::Update(float dt) {
    StepOffset(dt);
    FlipDirection(dt);
}

void AnimTexStadium::StepOffset(float dt) {
    tempTime += dt;
    if (tempTime <= kStepInterval) return;
    temp.x += addStep;
    if (TextureAnim) TextureAnim->SetMainTextureOffset(temp);
    tempTime = 0.0f;
}

void AnimTexStadium::FlipDirection(float dt) {
    negativeTime -= dt;
    if (negativeTime >= 0.0f) return;
    negativeTime = kFlipInterval;
    addStep = -addStep;
}

}  // namespace KorvProject
