/*
 * Gives one interpolated opacity to a set of graphics gathered anew on each Apply, so images and
 * labels added or removed between frames are picked up. Children are visited depth first.
 */
#include "platform/ui/UiTweenAlpha.h"

#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiGraphic.h"

namespace KorvEngine {
namespace {

void CollectGraphicsBelow(const GameObject& object, std::vector<UiGraphic*>& into) {
    const Transform& placement = object.transform();
    for (int i = 0; i < placement.childCount(); ++i) {
        const GameObject& child = placement.GetChild(i).gameObject();
        child.GetComponents(into);
        CollectGraphicsBelow(child, into);
    }
}

}  // namespace

void UiTweenAlpha::Apply(float easedFraction) {
    const std::vector<UiGraphic*>& faded = Faded();
    if (faded.empty() && !_warnedNoGraphic) {
        _warnedNoGraphic = true;
        Log::Warning("UiTweenAlpha on '{}' has no image or label to fade", name());
    }
    // Fading from 1 to 0, an eased fraction of 0.25 gives 0.75.
    const float alpha = _from + (_to - _from) * easedFraction;
    for (UiGraphic* graphic : faded) graphic->SetAlpha(alpha);
}

const std::vector<UiGraphic*>& UiTweenAlpha::Faded() {
    _faded.clear();
    gameObject().GetComponents(_faded);
    // Descendants are searched only when the object has no graphic of its own; otherwise the
    // children keep their opacity.
    if (_faded.empty()) CollectGraphicsBelow(gameObject(), _faded);
    return _faded;
}

}  // namespace KorvEngine
