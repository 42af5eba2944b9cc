#include "platform/ui/ButtonPress.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiInput.h"

namespace KorvEngine {

void ButtonPress::Update(float dt) {
    (void)dt;
    const bool pressed = scene().GetService<UiInput>().HoveredObject() == &gameObject();
    if (pressed == _pressed) return;
    _pressed = pressed;
    transform().SetLocalScale(glm::vec3(pressed ? pressedScale : 1.0f));
}

}  // namespace KorvEngine
