/*
 * Lists the graphic with UiInput while it is enabled, so touches can find it; disabling does
 * nothing more when that service is not there.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiInput.h"

namespace KorvEngine {

RectTransform* UiGraphic::rectTransform() const { return GetComponent<RectTransform>(); }

void UiGraphic::OnEnable() { scene().GetService<UiInput>().AddGraphic(*this); }

void UiGraphic::OnDisable() {
    if (UiInput* input = scene().FindService<UiInput>()) input->RemoveGraphic(*this);
}

}  // namespace KorvEngine
