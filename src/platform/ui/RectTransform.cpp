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

void RectTransform::FillParent(float pastEachEdge) {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsetMin(glm::vec2(-pastEachEdge));
    SetOffsetMax(glm::vec2(pastEachEdge));
}

void RectTransform::SetSize(glm::vec2 size) {
    ChangeLayout([&] { _sizeDelta = size - ParentRect().size() * (_anchorMax - _anchorMin); });
}

UiRect RectTransform::rect() const {
    UpdateGeometry();
    return _rect;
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
    if (_parentKnown) return _parentRect;
    const Transform* parent = transform().parent();
    _parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    // A parent rect that is not awake yet cannot tell when it goes: it is looked up again.
    _parentKnown = _parentRect == nullptr || _parentRect->_canvas != nullptr;
    return _parentRect;
}

const RectTransform& RectTransform::topRect() const {
    const RectTransform* top = this;
    for (const RectTransform* above = this; above != nullptr;) {
        top = above;
        const RectTransform* parent = above->parentRect();
        above = parent != nullptr ? parent : NearestTo(above->transform().parent());
    }
    return *top;
}

const RectTransform* RectTransform::NearestTo(const Transform* placement) {
    for (const Transform* link = placement; link != nullptr; link = link->parent()) {
        if (const RectTransform* rect = link->gameObject().GetComponent<RectTransform>()) return rect;
    }
    return nullptr;
}

void RectTransform::Awake() {
    _canvas = &scene().GetService<Canvas>();
    _canvas->Add(*this);
    Queue();
    // The rects below may have been laid out before this one was there to hang on.
    ForgetChildrenParentRect();
}

void RectTransform::OnDestroy() {
    if (_canvas != nullptr) _canvas->Remove(*this);
    _canvas = nullptr;
    // Taken from an object that stays: the rects below hang on what is above it from now on.
    if (!gameObject().IsDestroyed()) ForgetChildrenParentRect();
}

void RectTransform::OnTransformParentChanged() { ForgetParentRect(); }

UiRect RectTransform::ParentRect() const {
    if (const RectTransform* parent = parentRect()) return parent->rect();
    return Canvas::CanvasRect();
}

glm::vec2 RectTransform::AnchorReference(const UiRect& parentRect) const {
    const glm::vec2 anchorPoint = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return parentRect.min() + parentRect.size() * anchorPoint;
}

// Computes the rect and its anchors' reference point again when they are out of date (the
// parent rect's first, when that is out of date too).
void RectTransform::UpdateGeometry() const {
    if (!_stale) return;
    const UiRect parent = ParentRect();
    const glm::vec2 size = parent.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    const glm::vec2 corner = -_pivot * size;
    _rect = {corner.x, corner.y, size.x, size.y};
    _reference = AnchorReference(parent);
    _stale = false;
}

// Keeps the stored anchored position and the Transform in step: a Transform moved from outside
// since the last layout gives a new anchored position; otherwise the anchored position is put
// back in place, which follows a parent rect that changed or a new parent. The first time, the
// Transform is placed at the anchored position.
void RectTransform::Refresh() const {
    UpdateGeometry();
    if (TakeInOutsideMove()) return;
    Place();
}

// Walks up through the parent rects (and over plain objects between them), bringing each up
// to date: the rect's place on the canvas depends on all of them.
void RectTransform::RefreshWithAncestors() const {
    const RectTransform* rect = this;
    while (rect != nullptr) {
        rect->Refresh();
        if (const RectTransform* parent = rect->parentRect()) {
            rect = parent;
            continue;
        }
        rect = NearestTo(rect->transform().parent());
    }
}

// A Transform moved from outside since the last layout gives a new anchored position, under
// the layout it was placed with; false when it was not moved (or never placed).
bool RectTransform::TakeInOutsideMove() const {
    if (!_placedLocal) return false;
    const glm::vec3 local = transform().localPosition();
    const glm::vec2 standing{local.x, local.y};
    if (*_placedLocal == standing) return false;
    _anchoredPosition = standing - _reference;
    _placedLocal = standing;
    return true;
}

void RectTransform::Place() const {
    UpdateGeometry();
    const glm::vec3 local = transform().localPosition();
    const glm::vec2 wanted = _reference + _anchoredPosition;
    if (!_placedLocal || glm::vec2(local.x, local.y) != wanted) transform().SetLocalPosition({wanted.x, wanted.y, local.z});
    _placedLocal = wanted;
}

// Marks the geometry out of date, having taken in an outside move under the layout it was
// placed with; false when it was out of date already (and so was every rect below it).
bool RectTransform::GoStale() const {
    if (_stale) return false;
    TakeInOutsideMove();
    _stale = true;
    Queue();
    return true;
}

// The parent, or the parent object's rect, changed: the rect is judged under its new parent
// at its next layout (a Transform moved by the change, such as a parent change that keeps the
// world placement, gives the anchored position there), and the rects below it go out of date.
void RectTransform::ForgetParentRect() const {
    _parentKnown = false;
    if (_stale) {
        Queue();
        return;
    }
    _stale = true;
    Queue();
    MarkChildrenStale();
}

void RectTransform::MarkChildrenStale() const {
    ForEachChildRect([](const RectTransform& child) {
        if (child.GoStale()) child.MarkChildrenStale();
    });
}

void RectTransform::ForgetChildrenParentRect() const {
    ForEachChildRect([](const RectTransform& child) { child.ForgetParentRect(); });
}

// Lays this child out again at once after its parent rect changed, and the rects below it when
// its own rect changed with it.
void RectTransform::Relay() const {
    const UiRect before = _rect;
    const bool wasStale = _stale;
    if (!wasStale) TakeInOutsideMove();
    _stale = true;
    Refresh();
    if (wasStale || _rect != before) RelayChildren();
}

void RectTransform::RelayChildren() const {
    ForEachChildRect([](const RectTransform& child) { child.Relay(); });
}

void RectTransform::Queue() const {
    if (_canvas == nullptr || _queued) return;
    _queued = true;
    _canvas->Queue(*this);
}

template <typename Visit>
void RectTransform::ForEachChildRect(Visit&& visit) const {
    const Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        if (const RectTransform* child = own.GetChild(i).gameObject().GetComponent<RectTransform>()) visit(*child);
    }
}

// Changes the rect's layout: an outside move of it is taken in under the old layout first, then
// it is placed under the new one, and the rects below it are laid out again when its rect changed
// (each taking in its own outside move under the old layout first).
template <typename Change>
void RectTransform::ChangeLayout(Change&& change) {
    Refresh();
    const UiRect before = _rect;
    change();
    _stale = true;
    Place();
    if (_rect != before) RelayChildren();
}

}  // namespace KorvEngine
