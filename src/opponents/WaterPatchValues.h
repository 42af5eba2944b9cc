#pragma once

namespace KorvProject {

// The water patch template's values, in world units. Set in the scene (Scene/Game.json,
// "WaterPatch"); every patch a mission lays is made from them.
struct WaterPatchValues {
    float rangeGood = 4.0f;     // a pass within this distance in front of the patch is Good
    float rangePerfect = 3.0f;  // closer still, after Good: Perfect
    float angle = 70.0f;        // half-angle in degrees of the cone in front of it where a near miss counts
    float width = 2.0f;         // across the pitch: a patch covers one lane
    float depth = 4.0f;         // along the pitch
};

}  // namespace KorvProject
