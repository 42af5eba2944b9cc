/*
 * Registers the blocker with the scene's UiInput while enabled; disabling tolerates a scene
 * without that service.
 */
#include "platform/TouchBlocker.h"

#include "platform/Scene.h"
#include "platform/UiInput.h"

namespace KorvEngine {

void TouchBlocker::OnEnable() { scene().GetService<UiInput>().AddBlocker(*this); }

void TouchBlocker::OnDisable() {
    if (UiInput* input = scene().FindService<UiInput>()) input->RemoveBlocker(*this);
}

}  // namespace KorvEngine
