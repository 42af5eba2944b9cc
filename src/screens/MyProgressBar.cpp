/*
 * Turns a fraction into the fore's x scale and the thumb's local x.
 */
#include "screens/MyProgressBar.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace KorvProject {

void MyProgressBar::SetValue(float value) {
    // NaN is caught first because clamp would let it through; 1.4 becomes 1.
    Value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (KorvEngine::GameObject* bar = fore.get()) bar->transform().SetLocalScale({Value, 1.0f, 1.0f});
    if (KorvEngine::GameObject* marker = thumb.get()) marker->transform().SetLocalPosition({Value, 0.0f, 0.0f});
}

}  // namespace KorvProject
