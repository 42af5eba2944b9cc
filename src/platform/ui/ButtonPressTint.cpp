/*
 * Darkens the object's graphic while UiInput's hovered object is this one or a descendant, checked
 * every update, and restores the colour on release or disabling.
 */
#include "platform/ui/ButtonPressTint.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiInput.h"

namespace KorvEngine {

void ButtonPressTint::Start() { _graphic = gameObject().GetComponent<UiGraphic>(); }

void ButtonPressTint::Update(float) { ShowPressed(FingerHoldsThis()); }

void ButtonPressTint::OnDisable() { ShowPressed(false); }

bool ButtonPressTint::FingerHoldsThis() const {
    const GameObject* hovered = scene().GetService<UiInput>().HoveredObject();
    if (hovered == nullptr) return false;
    for (const Transform* link = &hovered->transform(); link != nullptr; link = link->parent()) {
        if (link == &transform()) return true;
    }
    return false;
}

void ButtonPressTint::ShowPressed(bool pressed) {
    // Without a graphic the state never changes, so IsPressed stays false.
    if (_graphic == nullptr || pressed == _pressed) return;
    if (pressed) {
        // The colour is read at the moment of pressing, so earlier changes to it survive. A red of
        // 0.5 shows as 0.36, and alpha is kept.
        _released = _graphic->color();
        _graphic->SetColor({_released.r * kPressedShade, _released.g * kPressedShade, _released.b * kPressedShade,
                            _released.a});
    } else {
        _graphic->SetColor(_released);
    }
    _pressed = pressed;
}

}  // namespace KorvEngine
