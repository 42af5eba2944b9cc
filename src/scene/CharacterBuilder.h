#pragma once

#include <string_view>
#include <vector>

namespace KorvEngine {
class GameObject;
class SkinnedMeshRenderer;
}

namespace KorvProject {

class SceneValues;

// What a dressed character is made of: the renderers of his body near and far (far null when he
// has none) and his own parts (gloves, a card), each bound to his bones.
struct CharacterBody {
    KorvEngine::SkinnedMeshRenderer* body = nullptr;
    KorvEngine::SkinnedMeshRenderer* farBody = nullptr;
    std::vector<KorvEngine::GameObject*> parts;
};

// Gives the game's characters their look: the humanoid bones of the rig file under the object
// his clips animate, the body of his look and its parts bound to those bones by name, and a blob
// shadow on the grass under him.
class CharacterBuilder {
public:
    // The name of the object that holds a character's body mesh (and of his far body's).
    static constexpr std::string_view kBody = "Body";
    static constexpr std::string_view kFarBody = "BodyFar";
    // How far from the match camera a character with a far body shows it instead.
    static constexpr float kFarDistance = 18.0f;

    // Builds the bones under holder and dresses them in the look of Art/Looks of that name; with
    // a far body, the nearer or the farther body shows by the camera's distance.
    static CharacterBody Dress(KorvEngine::GameObject& holder, std::string_view look, bool withFarBody);
    // A soft dark disc on the grass under caster that follows him, a child of parent.
    static KorvEngine::GameObject& AddShadow(KorvEngine::GameObject& parent, KorvEngine::GameObject& caster,
                                             const SceneValues& values);
};

}  // namespace KorvProject
