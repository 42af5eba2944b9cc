/*
 * Checks a new font size before storing it, so the stored size stays at least 1.
 */
#include "platform/ui/Label.h"

#include "platform/core/Log.h"

namespace KorvEngine {

void Label::SetFontSize(int size) {
    if (size < 1) {
        Log::Warning("Label '{}' cannot have font size {}; it keeps {}", name(), size, _fontSize);
        return;
    }
    _fontSize = size;
}

}  // namespace KorvEngine
