#pragma once

#include <span>
#include <string_view>

namespace KorvEngine {
class Physics;
class Scene;
}  // namespace KorvEngine

namespace KorvProject {

class SceneValues;
struct PitchValues;

// Two physics layers of the game that touch each other.
struct LayerPair {
    std::string_view first;
    std::string_view second;
};

// Which named layers of the game meet: the footballer's sensor reads defenders, water, the
// referee and the kick line; the ball meets the ground, the out-of-play walls, the goalkeeper
// and the goal's frame and net, and the bonus items (only the ball collects them). Every other pair of the game's named layers passes through each
// other; "Default" (the goal's kick surface, the detection zone, the goal volume)
// meets every layer.
std::span<const LayerPair> MeetingLayers();

// Sets the game scene's layer matrix from MeetingLayers(); the game's layers must be defined.
void SetLayerMatrix(KorvEngine::Physics& physics);

// Builds the static field of the attack (the grass under it is the endless pitch's road, laid by
// MapController from the "Road" segments on the "Ground" layer): the kick line and goal line
// marks, the out-of-play walls on the "Enroll" layer that close every way out of play
// (the sides of the pitch, the goal line beside the goal and above its crossbar, a ceiling over
// the goal, the wall behind it, the wall behind the start and a lid over the whole pitch), and
// the trigger named "KickLine" on the "Kickline" layer that stops the footballer at the pitch's
// kickLineZ. Sizes come from the Pitch and Goal scene values; the layer matrix is set too.
void AssemblePitch(KorvEngine::Scene& scene, const SceneValues& values, const PitchValues& pitch);

}  // namespace KorvProject
