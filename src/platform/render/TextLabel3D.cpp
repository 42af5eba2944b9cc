/*
 * Guards the label's line height: zero, negative, infinite or NaN values leave the old one in
 * place.
 */
#include "platform/render/TextLabel3D.h"

#include "platform/core/Log.h"

#include <cmath>

namespace KorvEngine {

void TextLabel3D::SetSize(float size) {
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Warning("Text label '{}' cannot have a line height of {}; it stays {}", name(), size, _size);
        return;
    }
    _size = size;
}

}  // namespace KorvEngine
