#pragma once

namespace KorvEngine {
class Scene;
}

namespace KorvProject {

class MainCharacterController;
class ObstructionController;
class SceneValues;
class WarningController;

// Gives the two hazard spawners their templates and pools: the obstruction spawner the water
// patch ("WaterPatch": a flat, see-through blue pad one lane wide with a trigger on the "Water"
// layer that the footballer's forward sensor meets, and its near-miss values), and the HUD's
// warning supply the exclamation sign ("Warning": an image on the HUD canvas, its picture made
// by code). Values come from the WaterPatch and Warning scene values. Call it inside the scene's
// load batch, before the spawners wake.
void AssembleHazards(KorvEngine::Scene& scene, const SceneValues& values, ObstructionController& obstructions,
                     WarningController& warnings, MainCharacterController& mainCharacter);

}  // namespace KorvProject
