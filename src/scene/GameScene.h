#pragma once

namespace KorvEngine {
class Scene;
}

namespace KorvProject {

// Assembles the game scene: the layers the game's colliders use and the objects that exist
// once, all created before any of them starts.
class GameScene {
public:
    // Builds the game scene into an empty scene.
    static void Build(KorvEngine::Scene& scene);

    // The named layers of the game's colliders, defined in this order.
    static constexpr const char* kLayers[] = {"Enemy",      "Water",  "Referee",    "Kickline",
                                              "Ground",     "GoalKeeper", "Enroll", "OutsideGoal"};

private:
    static void DefineLayers();
};

}  // namespace KorvProject
