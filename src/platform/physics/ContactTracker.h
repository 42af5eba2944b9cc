#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

class btDispatcher;

namespace KorvEngine {

class Collider;

// Which collider pairs touch after each physics step, and the contact callbacks that follow
// from comparing them with the step before. A pair begins to touch when its manifold has a point
// at distance ≤ 0; a solid pair that touched keeps touching within a hair of that (a resting
// body sits at distance zero). Storage is kept between steps: a steady step
// allocates nothing.
class ContactTracker {
public:
    ContactTracker();

    // Reads the touching pairs from Bullet's contact manifolds and marks which began this step.
    void Collect(btDispatcher& dispatcher);
    // Calls the callbacks of the pairs that began (enter) or lasted (collision stay) this step.
    void Dispatch();
    // Drops every pair of a collider that leaves the world; none of its callbacks still due runs.
    void Forget(const Collider& collider);
    // Whether contact callbacks are running now.
    bool IsDispatching() const { return _dispatching; }
    // How many pairs touched after the last step.
    int touchingCount() const { return static_cast<int>(_touching.size()); }

private:
    struct Pair {
        Collider* a;  // the collider that entered the world first
        Collider* b;
        uint64_t serialA;
        uint64_t serialB;
        glm::vec3 point;
        glm::vec3 normal;  // from b towards a
        bool trigger;
        bool began;
    };

    void ReadManifolds(btDispatcher& dispatcher);
    bool WasTouching(const Pair& pair) const;
    void SortAndMerge();
    void Compare();
    void Deliver(const Pair& event, bool toA);
    static bool IsLive(const Pair& event);
    static bool Before(const Pair& left, const Pair& right);
    static bool Same(const Pair& left, const Pair& right);

    std::vector<Pair> _touching;  // after the last step, sorted
    std::vector<Pair> _found;     // being read this step
    std::vector<Pair> _events;    // callbacks due this step
    bool _dispatching = false;
};

}  // namespace KorvEngine
