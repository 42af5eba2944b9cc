/*
 * Draws an on/off state kept in _stt, which changes only through SetStt so that captions and knob
 * are redrawn with it. When a toggle is followed, Update takes over its state whenever the two
 * differ.
 */
#include "screens/SettingSwitch.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace KorvProject {

void SettingSwitch::SetStt(bool value) {
    _stt = value;
    Refresh();
}

void SettingSwitch::ClickMe() {
    if (GameManager* gameManager = GameManager::instance()) gameManager->SetAllStatus(AllStatus::ButtonSound);
    SetStt(!_stt);
}

void SettingSwitch::Update(float dt) {
    (void)dt;
    if (const KorvEngine::Toggle* toggle = follow.get(); toggle != nullptr && toggle->isOn() != _stt) {
        SetStt(toggle->isOn());
    }
}

void SettingSwitch::Refresh() {
    if (lbOn) lbOn->gameObject().SetActive(_stt);
    if (lbOff) lbOff->gameObject().SetActive(!_stt);
    KorvEngine::GameObject* knob = goSwitch.get();
    if (knob == nullptr) return;
    const glm::vec3 position = _stt ? posOn : posOff;
    // A knob with a RectTransform is placed by its anchored position, using x and y only; one
    // without it takes all three coordinates.
    if (auto* rect = knob->GetComponent<KorvEngine::RectTransform>()) {
        rect->SetAnchoredPosition({position.x, position.y});
    } else {
        knob->transform().SetLocalPosition(position);
    }
}

}  // namespace KorvProject
