#pragma once

namespace KorvEngine {
class Scene;
}  // namespace KorvEngine

namespace KorvProject {

class GoalController;
class MainCharacterController;
class MainUIController;
class SceneValues;

// Builds the player's side of one attack under the main character root: the footballer named
// "Player" (his clips, a pick collider a trail starts on, a forward sensor trigger in front of
// him, both on the "Player" layer, and a capsule to see him by), the ball named "Ball" on the spot
// "BallSpot" at his right foot (its sphere model and its physical body "Player@Player_skin" on the "Ball" layer with a rigid
// body, a sphere collider and the collision receiver) and the camera rig with the match camera
// tagged "MainCamera" that turns to the goal. Inside the goal it adds the goal volume that sees
// the ball score. The real partners join the footballer, the ball and the goal volume to the
// ball, the camera, the goal and the goalkeeper; the HUD's ball marker follows the ball's body.
// Speeds and the camera's place come from the scene values.
void AssembleAttack(KorvEngine::Scene& scene, const SceneValues& values, MainCharacterController& mainCharacter,
                    GoalController& goal, MainUIController& hud);

}  // namespace KorvProject
