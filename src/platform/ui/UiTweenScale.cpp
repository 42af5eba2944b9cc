/*
 * Sets the object's local scale to the mix of both ends.
 */
#include "platform/ui/UiTweenScale.h"

#include "platform/scene/Transform.h"

namespace KorvEngine {

void UiTweenScale::Apply(float easedFraction) { transform().SetLocalScale(glm::mix(_from, _to, easedFraction)); }

}  // namespace KorvEngine
