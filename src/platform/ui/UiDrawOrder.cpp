/*
 * Builds the key that orders interface objects from the outermost rect's sort order and the path
 * of sibling indices.
 */
#include "platform/ui/UiDrawOrder.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace KorvEngine {
namespace {

uint64_t SiblingIndex(const Transform& parent, const Transform& child) {
    for (int i = 0; i < parent.childCount(); ++i) {
        if (&parent.GetChild(i) == &child) return static_cast<uint64_t>(i);
    }
    return 0;
}

}  // namespace

UiDrawOrder UiDrawOrder::Of(const GameObject& object) {
    UiDrawOrder order;
    order.Refill(object);
    return order;
}

void UiDrawOrder::Refill(const GameObject& object) {
    path.clear();
    const RectTransform* nearest = RectTransform::NearestTo(&object.transform());
    const RectTransform* outermost = nearest != nullptr ? &nearest->topRect() : nullptr;
    for (const Transform* link = &object.transform(); link != nullptr; link = link->parent()) {
        const Transform* parent = link->parent();
        // The top object has no parent to give it an index, so its id takes that place.
        path.push_back(parent ? SiblingIndex(*parent, *link) : link->gameObject().id());
    }
    // The walk went upwards, but comparison must start at the top. A parent {7} then sorts before
    // its child {7, 0}, being its prefix.
    std::reverse(path.begin(), path.end());
    sortOrder = outermost ? outermost->sortOrder() : 0;
}

}  // namespace KorvEngine
