/*
 * Tints the object's own graphic with the mix of the two colours, looking it up on each Apply;
 * children are not searched, and a missing graphic is logged once.
 */
#include "platform/ui/UiTweenColor.h"

#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiGraphic.h"

namespace KorvEngine {

void UiTweenColor::Apply(float easedFraction) {
    UiGraphic* graphic = GetComponent<UiGraphic>();
    if (graphic == nullptr) {
        if (!_warnedNoGraphic) {
            _warnedNoGraphic = true;
            Log::Warning("UiTweenColor on '{}' has no image or label to tint", name());
        }
        return;
    }
    graphic->SetColor(Lerp(_from, _to, easedFraction));
}

}  // namespace KorvEngine
