#pragma once

#include "platform/input/InputScript.h"

namespace KorvEngine {
class GameObject;
class Scene;
}  // namespace KorvEngine

namespace KorvProject {

class GameManager;

// Assembles the game scene: the layers the game's colliders use, the screen templates, and the
// objects that exist once, all created before any of them starts.
//
// Creation order. The whole scene is built inside one Scene::LoadBatch, so no component wakes
// before every object exists; the batch then wakes them in the order their components were
// added. GameManager's component is added last: its Awake (the creation step that loads the
// tables, draws the first mission and calls Init on the player side, the opponents, the
// obstructions, the HUD and the route, then reads the saved profile) runs after the Awake of
// every object it calls into, and before any Start, so every Start sees the saved profile; its
// own Start (show the menu, start the music) runs after every other Start.
//
// Quitting. GameManager's object is the first object of the scene, so when the scene is torn
// down (the game quits cleanly) it is destroyed first, while the player side still holds the
// boost inventory; GameManager's OnDestroy sees the teardown and saves the profile through
// OnApplicationQuit().
//
// The scene values (assets/Scene/Game.json) are read once here and put on the components before
// they wake.
class GameScene {
public:
    // Builds the game scene into an empty scene; the game manager it made.
    static GameManager& Build(KorvEngine::Scene& scene);

    // The status and event names the game's trace records carry, which script lines may wait for.
    static KorvEngine::ScriptTriggerNames ScriptTriggerNames();

    // The named layers of the game's colliders, defined in this order. "Player" carries the
    // footballer's forward sensor and pick collider, "Ball" the ball's physical body, "Item" the
    // bonus items' triggers; which layers
    // meet which is set with the pitch (PitchAssembly).
    static constexpr const char* kLayers[] = {"Enemy",  "Water",       "Referee", "Kickline", "Ground",
                                              "GoalKeeper", "Enroll", "OutsideGoal", "Player",   "Ball",
                                              "Item"};

private:
    struct Controllers;

    static void DefineLayers();
    static void BuildServices(KorvEngine::Scene& scene);
    static void BuildControllers(KorvEngine::Scene& scene, Controllers& controllers);
    static GameManager& AddGameManager(KorvEngine::GameObject& holder, const Controllers& controllers);
};

}  // namespace KorvProject
