/*
 * Adds up elapsed time and sets the image's fill from a cosine wave; without an image nothing
 * happens.
 */
#include "art/FillPulse.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace KorvArt {

float FillPulse::FillAt(float seconds) const {
    // The negated test also catches NaN, which gives a full bar like a zero or negative period.
    if (!(_period > 0.0f)) return 1.0f;
    return 0.5f - 0.5f * std::cos(seconds / _period * glm::two_pi<float>());
}

void FillPulse::Start() { Apply(); }

void FillPulse::Update(float dt) {
    _elapsed += dt;
    Apply();
}

void FillPulse::Apply() {
    if (auto* image = GetComponent<KorvEngine::Image>()) image->SetFillAmount(FillAt(_elapsed));
}

}  // namespace KorvArt
