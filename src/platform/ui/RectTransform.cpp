#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <array>
#include <limits>

namespace KorvEngine {

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    ChangeLayout([&] { _anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    ChangeLayout([&] { _anchorMax = anchor; });
}

void RectTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    ChangeLayout([&] {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
    });
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    ChangeLayout([&] { _pivot = pivot; });
}

glm::vec2 RectTransform::anchoredPosition() const {
    Refresh();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Refresh();
    _anchoredPosition = position;
    Place();  // the children hang on the pivot: they move with it by themselves
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    ChangeLayout([&] { _sizeDelta = sizeDelta; });
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    ChangeLayout([&] {
        const glm::vec2 shift = offset - (_anchoredPosition - _sizeDelta * _pivot);
        _sizeDelta -= shift;
        _anchoredPosition += shift * (glm::vec2(1.0f) - _pivot);
    });
}

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    ChangeLayout([&] {
        const glm::vec2 shift = offset - (_anchoredPosition + _sizeDelta * (glm::vec2(1.0f) - _pivot));
        _sizeDelta += shift;
        _anchoredPosition += shift * _pivot;
    });
}

void RectTransform::SetSize(glm::vec2 size) {
    ChangeLayout([&] { _sizeDelta = size - ParentRect().size() * (_anchorMax - _anchorMin); });
}

UiRect RectTransform::rect() const {
    const glm::vec2 size = ParentRect().size() * (_anchorMax - _anchorMin) + _sizeDelta;
    const glm::vec2 corner = -_pivot * size;
    return {corner.x, corner.y, size.x, size.y};
}

UiRect RectTransform::WorldRect() const {
    RefreshWithAncestors();
    const UiRect local = rect();
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    if (!(local.width > 0.0f) || !(local.height > 0.0f)) {
        const glm::vec4 pivotInWorld = toWorld * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        return {pivotInWorld.x, pivotInWorld.y, 0.0f, 0.0f};
    }
    const std::array<glm::vec2, 4> corners{local.min(), glm::vec2(local.max().x, local.y),
                                           glm::vec2(local.x, local.max().y), local.max()};
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const glm::vec2& corner : corners) {
        const glm::vec4 inWorld = toWorld * glm::vec4(corner, 0.0f, 1.0f);
        low = glm::min(low, glm::vec2(inWorld));
        high = glm::max(high, glm::vec2(inWorld));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Awake() { scene().GetService<Canvas>().Add(*this); }

void RectTransform::OnDestroy() {
    if (Canvas* canvas = scene().FindService<Canvas>()) canvas->Remove(*this);
}

UiRect RectTransform::ParentRect() const {
    if (const RectTransform* parent = parentRect()) return parent->rect();
    return Canvas::CanvasRect();
}

glm::vec2 RectTransform::AnchorReference(const UiRect& parentRect) const {
    const glm::vec2 anchorPoint = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return parentRect.min() + parentRect.size() * anchorPoint;
}

// Keeps the stored anchored position and the Transform in step: a Transform moved from outside
// since the last layout gives a new anchored position; otherwise the anchored position is put
// back in place, which follows a parent rect that changed or a new parent. The first time, the
// Transform is placed at the anchored position.
void RectTransform::Refresh() const {
    if (!_placedLocal) {
        Place();
        return;
    }
    const glm::vec3 local = transform().localPosition();
    const glm::vec2 standing{local.x, local.y};
    const glm::vec2 reference = AnchorReference(ParentRect());
    if (*_placedLocal != standing) {
        _anchoredPosition = standing - reference;
        _placedLocal = standing;
        return;
    }
    const glm::vec2 wanted = reference + _anchoredPosition;
    if (wanted != standing) transform().SetLocalPosition({wanted.x, wanted.y, local.z});
    _placedLocal = wanted;
}

void RectTransform::RefreshWithAncestors() const {
    for (const Transform* link = &transform(); link != nullptr; link = link->parent()) {
        if (const RectTransform* rect = link->gameObject().GetComponent<RectTransform>()) rect->Refresh();
    }
}

void RectTransform::RefreshSubtree() const {
    Refresh();
    RefreshDescendants();
}

void RectTransform::RefreshDescendants() const {
    const Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        if (const RectTransform* child = own.GetChild(i).gameObject().GetComponent<RectTransform>()) {
            child->RefreshSubtree();
        }
    }
}

void RectTransform::Place() const {
    const glm::vec3 local = transform().localPosition();
    const glm::vec2 wanted = AnchorReference(ParentRect()) + _anchoredPosition;
    transform().SetLocalPosition({wanted.x, wanted.y, local.z});
    _placedLocal = wanted;
}

// Changes the rect's layout: outside moves of it and its children are taken in under the old
// layout first, then it and its children are placed under the new one.
template <typename Change>
void RectTransform::ChangeLayout(Change&& change) {
    RefreshSubtree();
    change();
    Place();
    RefreshDescendants();
}

}  // namespace KorvEngine
