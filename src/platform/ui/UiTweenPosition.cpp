/*
 * Mixes the two end positions and writes the result to the RectTransform or the Transform, as the
 * chosen space asks.
 */
#include "platform/ui/UiTweenPosition.h"

#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Transform.h"

namespace KorvEngine {

void UiTweenPosition::Apply(float easedFraction) {
    const glm::vec3 position = glm::mix(_from, _to, easedFraction);
    // Null both for Local and for a missing RectTransform, so the two cases share the local path
    // below.
    RectTransform* rect = _space == Space::Anchored ? GetComponent<RectTransform>() : nullptr;
    if (_space == Space::Anchored && rect == nullptr && !_warnedNoRect) {
        _warnedNoRect = true;
        Log::Warning("UiTweenPosition on '{}' moves an anchored position but the object has no RectTransform; "
                     "it moves the local position",
                     name());
    }
    if (rect == nullptr) {
        transform().SetLocalPosition(position);
        return;
    }
    rect->SetAnchoredPosition({position.x, position.y});
    // Read after the anchored position is set, so that writing z keeps the x and y that now stand
    // there.
    const glm::vec3 local = transform().localPosition();
    transform().SetLocalPosition({local.x, local.y, position.z});
}

}  // namespace KorvEngine
