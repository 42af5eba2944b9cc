#pragma once

namespace KorvEngine {
class GameObject;
class Scene;
}  // namespace KorvEngine

namespace KorvProject {

// Builds the in-match boost bar under the HUD: a thin bar of the match time left under the score
// table, and below it one rounded icon per boost kind (hidden until armed), each with a pop tween
// in the group of its kind that plays when one of its charges is spent.
void BuildBoostBar(KorvEngine::Scene& scene, KorvEngine::GameObject& hudObject);

}  // namespace KorvProject
