#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace KorvEngine {
class GameObject;
class Scene;
}

namespace KorvProject {

// A developer's picture of the characters side by side on a patch of grass (the footballer, the
// defenders in their three kits, the goalkeeper, the referee), each posed by one clip at one time:
// to look at the bodies and the clips' poses without playing a match.
class CharacterLineup {
public:
    // Where the camera looks from: the characters' fronts, their left sides, their backs, or
    // three quarters from the front.
    enum class View { Front, Side, Back, ThreeQuarter };

    // Fills the scene with the lineup, every character posed by the clip at that time (a clip the
    // clip file lacks leaves them in the rest pose, with a warning); answers the characters, left
    // to right as the camera sees them.
    static std::vector<KorvEngine::GameObject*> Build(KorvEngine::Scene& scene, std::string_view clip, float time,
                                                      View view);
    // The view of a name (front, side, back, 3q); ThreeQuarter for any other.
    static View ViewNamed(std::string_view name);
    // How far apart the characters stand, in metres along x.
    static constexpr float kSpacing = 1.6f;
};

}  // namespace KorvProject
