#pragma once

#include "platform/ui/UiTween.h"

#include <glm/glm.hpp>

namespace KorvEngine {

// A UI tween of its object's local scale (a count-down label popping up, an icon growing in).
class UiTweenScale : public UiTween {
public:
    // The scale at the beginning.
    const glm::vec3& from() const { return _from; }
    // Changes the scale at the beginning.
    void SetFrom(const glm::vec3& scale) { _from = scale; }
    // The scale at the end.
    const glm::vec3& to() const { return _to; }
    // Changes the scale at the end.
    void SetTo(const glm::vec3& scale) { _to = scale; }

protected:
    void Apply(float easedFraction) override;

private:
    glm::vec3 _from{1.0f};
    glm::vec3 _to{1.0f};
};

}  // namespace KorvEngine
