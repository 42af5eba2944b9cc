/*
 * Guards the two changes to an image that can fail: a bad fill amount or a missing rect or sprite
 * size leaves everything as it was, with a warning.
 */
#include "platform/ui/Image.h"

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/SpriteTable.h"

#include <algorithm>
#include <cmath>

namespace KorvEngine {

void Image::SetFillAmount(float amount) {
    // Tested before the clamp, whose comparisons are all false for NaN and would let it through;
    // infinities simply clamp to 0 or 1.
    if (std::isnan(amount)) {
        Log::Warning("Image '{}' cannot be filled to a value that is not a number; it stays at {}", name(),
                     _fillAmount);
        return;
    }
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

bool Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (rect == nullptr) {
        Log::Warning("Image '{}' has no RectTransform to size to its sprite '{}'", name(), _sprite);
        return false;
    }
    const auto size = scene().GetService<SpriteTable>().SizeOf(_sprite);
    if (!size) {
        Log::Warning("Image '{}' cannot take the native size of sprite '{}': its size is not known", name(),
                     _sprite);
        return false;
    }
    rect->SetSize(*size);
    return true;
}

}  // namespace KorvEngine
