#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

#include <glm/glm.hpp>

#include <optional>

namespace KorvEngine {

class Canvas;

// The placement of an interface object on its parent's rectangle, as layouts are authored:
//   - anchors: the fractions of the parent rect (0…1 across, 0…1 up) that the rect's lower-left
//     and upper-right corners hang on; equal anchors pin the rect to one point, 0 and 1 stretch
//     it with the parent;
//   - pivot: the fraction of its own rect it is placed, scaled and turned by;
//   - anchored position: the pivot's offset from the anchors' reference point (the point of the
//     anchor span at the pivot's fractions);
//   - size delta: how much larger the rect is than the span between its anchors;
//   - offsets: the distances of its lower-left and upper-right corners from their anchors,
//     another view of the anchored position and size delta.
// The parent rect is the parent object's RectTransform; without one it is the whole canvas
// (810 × 1440 units, centred on the origin). A new rect: anchors and pivot at the middle, size
// 100 × 100, anchored position (0, 0) (the first use of the rect places its Transform there).
//
// The object's Transform carries the result: its local position is the pivot's place in the
// parent's space (whose origin is the parent's pivot), and its local scale and rotation act
// around the pivot and pass on to the children. Writing the Transform (a marker put at a world
// point, a local-position tween) moves the anchored position with it; changing a parent's rect
// keeps its children's anchored positions. The world space of the interface is canvas units as
// long as its top objects stand at the world origin, unscaled.
//
// Laid out when something changed, not every frame: a rect keeps its rectangle and its anchors'
// reference point from its last layout, and computes them again only after its own values, its
// parent rect, its parent or its parent object's rect changed. Its own values lay it and the
// rects below it out at once; a new parent (or a rect added to or taken from the parent object,
// from when that rect is awake or destroyed) lays it out at the canvas's next layout or when it
// is asked, whichever comes first. A Transform moved from outside is taken in whenever the rect
// is asked or laid out. Whether an object is active does not change its layout.
class RectTransform : public Component {
public:
    // Where the lower-left corner hangs on the parent rect (fractions).
    glm::vec2 anchorMin() const { return _anchorMin; }
    // Hangs the lower-left corner on another point of the parent rect.
    void SetAnchorMin(glm::vec2 anchor);
    // Where the upper-right corner hangs on the parent rect (fractions).
    glm::vec2 anchorMax() const { return _anchorMax; }
    // Hangs the upper-right corner on another point of the parent rect.
    void SetAnchorMax(glm::vec2 anchor);
    // Hangs both corners at once.
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
    // The point of the rect (fractions of its size) it is placed, scaled and turned by.
    glm::vec2 pivot() const { return _pivot; }
    // Moves the pivot; the anchored position stays, so the rect shifts around it.
    void SetPivot(glm::vec2 pivot);
    // The pivot's offset from the anchors' reference point, in the parent's units.
    glm::vec2 anchoredPosition() const;
    // Moves the rect so its pivot stands at this offset from the anchors' reference point.
    void SetAnchoredPosition(glm::vec2 position);
    // How much larger the rect is than the span between its anchors.
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    // Resizes the rect relative to its anchors' span (around its pivot).
    void SetSizeDelta(glm::vec2 sizeDelta);
    // The lower-left corner's offset from the lower-left anchor.
    glm::vec2 offsetMin() const;
    // Moves the lower-left corner to this offset from its anchor; the upper-right corner stays.
    void SetOffsetMin(glm::vec2 offset);
    // The upper-right corner's offset from the upper-right anchor.
    glm::vec2 offsetMax() const;
    // Moves the upper-right corner to this offset from its anchor; the lower-left corner stays.
    void SetOffsetMax(glm::vec2 offset);
    // Fills the parent's rect, reaching `pastEachEdge` units beyond each of its edges.
    void FillParent(float pastEachEdge = 0.0f);
    // The rect's width and height, before scaling.
    glm::vec2 size() const { return rect().size(); }
    // Resizes the rect to this width and height with its current anchors (around its pivot).
    void SetSize(glm::vec2 size);

    // The rect in its own space: the pivot at the origin, before scaling.
    UiRect rect() const;
    // The rect on the canvas, in canvas units, with the scales and turns of the object and its
    // parents applied (the bounds of its corners when turned). An empty rect when its size is
    // not positive.
    UiRect WorldRect() const;
    // The parent object's rect, or null when this rect lies on the canvas itself.
    RectTransform* parentRect() const;
    // The outermost rect above this one (over plain objects between them); itself at the top.
    const RectTransform& topRect() const;
    // The rect of this placement or of its nearest ancestor that has one; null when none has.
    static const RectTransform* NearestTo(const Transform* placement);

    // The drawing order of this rect among the interface's top rects: a higher order is drawn,
    // and touched, above a lower one; equal orders go by creation. Only top rects use it.
    int sortOrder() const { return _sortOrder; }
    // Changes the drawing order among the interface's top rects.
    void SetSortOrder(int order) { _sortOrder = order; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    friend class Canvas;

    UiRect ParentRect() const;
    glm::vec2 AnchorReference(const UiRect& parentRect) const;
    void UpdateGeometry() const;
    void Refresh() const;
    void RefreshWithAncestors() const;
    bool TakeInOutsideMove() const;
    void Place() const;
    bool GoStale() const;
    void ForgetParentRect() const;
    void MarkChildrenStale() const;
    void ForgetChildrenParentRect() const;
    void Relay() const;
    void RelayChildren() const;
    void Queue() const;
    template <typename Visit>
    void ForEachChildRect(Visit&& visit) const;
    template <typename Change>
    void ChangeLayout(Change&& change);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
    int _sortOrder = 0;
    // The placement as last laid out, kept in step with the Transform by Refresh.
    mutable glm::vec2 _anchoredPosition{0.0f};
    mutable std::optional<glm::vec2> _placedLocal;  // the Transform's local x, y when last laid out; none: never
    // The geometry as last computed from the parent rect.
    mutable UiRect _rect;
    mutable glm::vec2 _reference{0.0f};  // the anchors' reference point in the parent's space
    mutable bool _stale = true;          // _rect and _reference are to be computed again
    // The parent object's rect as last looked up; known: it may be used without looking again
    // (a rect that is awake tells the rects below it when it comes or goes).
    mutable RectTransform* _parentRect = nullptr;
    mutable bool _parentKnown = false;
    Canvas* _canvas = nullptr;  // the canvas the rect is on once awake: it lays out what changed
    mutable bool _queued = false;  // waiting for the canvas's next layout
};

}  // namespace KorvEngine
