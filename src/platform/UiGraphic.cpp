/*
 * Keeps the graphic listed with the scene's UiInput while it is enabled, skipping the removal when
 * the service is not found.
 */
#include "platform/UiGraphic.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/UiInput.h"

namespace KorvEngine {

RectTransform* UiGraphic::rectTransform() const { return GetComponent<RectTransform>(); }

void UiGraphic::OnEnable() { scene().GetService<UiInput>().AddGraphic(*this); }

void UiGraphic::OnDisable() {
    if (UiInput* input = scene().FindService<UiInput>()) input->RemoveGraphic(*this);
}

}  // namespace KorvEngine
