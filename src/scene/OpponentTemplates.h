#pragma once

#include <string_view>

namespace KorvEngine {
class Scene;
}

namespace KorvProject {

class SceneValues;
class TeamBController;

// The opposing side's characters as templates: the defender (a body in the kit of the match, his
// contact collider on a child in the layer "Enemy") and the referee (in black, his contact
// collider on his own object in the layer "Referee"). Both are registered with the scene by
// resource path and handed to the opposing side's pool in the order of TeamB.poolItems.
class OpponentTemplates {
public:
    // Resource paths of the two templates.
    static constexpr std::string_view kDefenderPath = "Prefabs/Opponents/Defender";
    static constexpr std::string_view kRefereePath = "Prefabs/Opponents/Referee";

    // Registers the templates, gives the opposing side its pool, its templates in poolItems order
    // and its TeamB values, and lets the attack's wind-up freeze the defenders (after the attack
    // is assembled).
    static void Assemble(KorvEngine::Scene& scene, const SceneValues& values, TeamBController& teamB);
};

}  // namespace KorvProject
