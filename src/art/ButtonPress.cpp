/*
 * Compares, at each update, whether the hovered UI object belongs to this button with the look now
 * shown, and changes scale and colour only when the two differ. ShowPressed saves the image's
 * colour on a press and restores it on release.
 */
#include "art/ButtonPress.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInput.h"

namespace KorvArt {

void ButtonPress::Start() {
    if (const KorvEngine::Image* face = gameObject().GetComponent<KorvEngine::Image>()) _colour = face->color();
}

void ButtonPress::Update(float) {
    const bool down = FingerIsOnIt();
    if (down != _pressed) ShowPressed(down);
}

void ButtonPress::OnDisable() {
    if (_pressed) ShowPressed(false);
}

bool ButtonPress::FingerIsOnIt() const {
    const KorvEngine::GameObject* hovered = scene().GetService<KorvEngine::UiInput>().HoveredObject();
    // The hovered object may be a child of the button, so its parents are searched as well.
    for (const KorvEngine::Transform* link = hovered ? &hovered->transform() : nullptr; link != nullptr;
         link = link->parent()) {
        if (&link->gameObject() == &gameObject()) return true;
    }
    return false;
}

void ButtonPress::ShowPressed(bool pressed) {
    _pressed = pressed;
    gameObject().transform().SetLocalScale(glm::vec3(pressed ? kPressedScale : 1.0f));
    KorvEngine::Image* face = gameObject().GetComponent<KorvEngine::Image>();
    if (face == nullptr) return;
    if (!pressed) {
        face->SetColor(_colour);
        return;
    }
    // Read again at each press, so a colour set after Start survives. Calling this twice while
    // pressed would save the darkened colour.
    _colour = face->color();
    face->SetColor({_colour.r * kPressedShade, _colour.g * kPressedShade, _colour.b * kPressedShade, _colour.a});
}

}  // namespace KorvArt
