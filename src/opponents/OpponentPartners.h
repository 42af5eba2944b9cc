#pragma once

#include "core/KorvEnums.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>

namespace KorvEngine {
class Scene;
}

namespace KorvProject {

class WarningObjectController;

// The four tuning factors of the match that scale every defender's row values.
struct DefenderModifiers {
    float speedRun = 1.0f;
    float rangeAttack = 1.0f;
    float rangeSlide = 1.0f;
    float speedSlide = 1.0f;
};

// What the defenders and the referee ask of the rest of the match, in one place: the game event
// cues, the near-miss score, the footballer's place and state, the whistle, the HUD markers and
// the match's tuning factors. This base reaches the match of the scene it is asked about (its
// game manager, main character and HUD, when the scene has them; nothing happens without them).
// Tests give one that records the calls.
class OpponentPartners {
public:
    virtual ~OpponentPartners() = default;

    // The partner that reaches the match of the scene.
    static OpponentPartners& Match();

    // Raises a game event cue (its sound and effect).
    virtual void SetAllStatus(KorvEngine::Scene& scene, AllStatus status);
    // Pays a near miss.
    virtual void PlayerPlusScore(KorvEngine::Scene& scene, EnemyDetectScore kind);
    // Whether the player is running free (a near miss may be paid).
    virtual bool PlayerAlive(KorvEngine::Scene& scene);
    // Whether the player has been carded and waits for the whistle.
    virtual bool PlayerInAmercement(KorvEngine::Scene& scene);
    // The whistle: the carded player stands for the card.
    virtual void Revet(KorvEngine::Scene& scene);
    // The footballer's world position; nothing when the scene has no footballer.
    virtual std::optional<glm::vec3> PlayerPosition(KorvEngine::Scene& scene);
    // The z of the player's run (the main character's root); nothing without one.
    virtual std::optional<float> MainCharacterZ(KorvEngine::Scene& scene);
    // A HUD marker of this kind for good; null when the HUD has none.
    virtual WarningObjectController* SpawnWarningObject(KorvEngine::Scene& scene, Warning type);
    // The mission number the next step plays (0 without a game manager).
    virtual int32_t Mission(KorvEngine::Scene& scene);
    // The match's tuning factors of the defenders (each 1 without a game manager).
    virtual DefenderModifiers Modifiers(KorvEngine::Scene& scene);
};

}  // namespace KorvProject
