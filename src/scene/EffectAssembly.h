#pragma once

namespace KorvEngine {
class Scene;
}  // namespace KorvEngine

namespace KorvProject {

class EffectProgress;
class GoalController;
class GuiManager;
class ItemController;
class SceneValues;

// Builds the effects the effect cue table plays, as particle systems in the scene: the two kick
// trails on the ball ("EF_BallFire_02" a pale streak, "EF_BallFire_01" rising flames), the star
// burst "Ef_StarFlash" in the goal mouth, the shield bubble "EF_Shield" round the footballer
// (hidden until a shield is armed), and on the HUD "EF_ItemsEffect": the boost bar the item
// particles fly to, the three kind markers that follow the pitch items on the screen, and the
// three flying particles. The flight time comes from the scene values. Call it after the
// attack, the goal, the interface and the items are assembled.
void AssembleEffects(KorvEngine::Scene& scene, const SceneValues& values, EffectProgress& effects,
                     GoalController& goal, GuiManager& gui, ItemController& items);

}  // namespace KorvProject
