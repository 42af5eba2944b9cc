#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

namespace KorvEngine {

class GameObject;

// Where an object is drawn among the interface, the same order touches use to find the topmost
// widget: the sort order of its outermost rect, then its path from the top of the scene
// (creation order of the top object, then sibling indices). A greater key is drawn later, on
// top: a later sibling over an earlier one, a child over its parent.
struct UiDrawOrder {
    int sortOrder = 0;
    std::vector<uint64_t> path;

    // The draw order of an object of the interface.
    static UiDrawOrder Of(const GameObject& object);
    // Makes this the draw order of an object, reusing the path's storage (the interface is
    // ordered again every frame).
    void Refill(const GameObject& object);

    bool operator<(const UiDrawOrder& other) const {
        return std::tie(sortOrder, path) < std::tie(other.sortOrder, other.path);
    }
};

}  // namespace KorvEngine
