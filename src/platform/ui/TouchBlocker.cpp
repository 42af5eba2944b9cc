/*
 * Registers the blocker with UiInput while it is enabled; disabling looks the service up without
 * assuming it exists.
 */
#include "platform/ui/TouchBlocker.h"

#include "platform/scene/Scene.h"
#include "platform/ui/UiInput.h"

namespace KorvEngine {

void TouchBlocker::OnEnable() { scene().GetService<UiInput>().AddBlocker(*this); }

void TouchBlocker::OnDisable() {
    if (UiInput* input = scene().FindService<UiInput>()) input->RemoveBlocker(*this);
}

}  // namespace KorvEngine
