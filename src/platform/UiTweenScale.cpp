/*
 * Blends the local scale linearly: fraction 0 gives _from, 1 gives _to.
 */
#include "platform/UiTweenScale.h"

#include "platform/Transform.h"

namespace KorvEngine {

void UiTweenScale::Apply(float easedFraction) { transform().SetLocalScale(glm::mix(_from, _to, easedFraction)); }

}  // namespace KorvEngine
