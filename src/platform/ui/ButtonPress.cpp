/*
 * Polls UiInput every update and shows the button smaller and darker while the hovered object is
 * this one or one of its descendants. ShowPressed acts only on changes, and hiding the button
 * releases it.
 */
#include "platform/ui/ButtonPress.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiInput.h"

namespace KorvEngine {

void ButtonPress::Start() { _face = gameObject().GetComponent<UiGraphic>(); }

void ButtonPress::Update(float) { ShowPressed(FingerHoldsThis()); }

void ButtonPress::OnDisable() { ShowPressed(false); }

bool ButtonPress::FingerHoldsThis() const {
    const GameObject* hovered = scene().GetService<UiInput>().HoveredObject();
    if (hovered == nullptr) return false;
    // Climbing the parents lets a caption count as its button.
    for (const Transform* link = &hovered->transform(); link != nullptr; link = link->parent()) {
        if (link == &transform()) return true;
    }
    return false;
}

void ButtonPress::ShowPressed(bool pressed) {
    // Without this check, a held press would save the darkened colour as the released one and
    // darken it again each frame.
    if (pressed == _pressed) return;
    _pressed = pressed;
    transform().SetLocalScale(glm::vec3(pressed ? kPressedScale : 1.0f));
    if (_face == nullptr) return;
    if (pressed) {
        _released = _face->color();
        _face->SetColor({_released.r * kPressedShade, _released.g * kPressedShade, _released.b * kPressedShade,
                         _released.a});
    } else {
        _face->SetColor(_released);
    }
}

}  // namespace KorvEngine
