#pragma once

#include "platform/scene/Component.h"

#include <cstdint>

namespace KorvProject {

// What every character on the pitch shares (the footballer, the defenders, the goalkeeper, the
// referee): its run speed, its sideways speed and its lane, and the operations the match calls
// on any character. Each operation does nothing here; a character overrides what concerns it.
class CharacterController : public KorvEngine::Component {
public:
    // Gives a freshly spawned character its mission row's values (run speed, attack and slide
    // distances, slide speed and angle).
    virtual void Init(float speed, float rangeAttack, float rangeSlide, float speedSlide, float alphaZSlide);
    // Freezes the character while the match is paused.
    virtual void Pause();
    // Lets the character go on after a pause.
    virtual void Resume();
    // Gives the character its HUD warning marker, if it shows one.
    virtual void SetWarningObject();
    // Gives the HUD warning marker back, if it has one.
    virtual void DespawnWarning();

    // Forward run speed, units per second (set with the scene).
    float speed = 0.0f;
    // Sideways speed while changing lane (the goalkeeper: while pacing), units per second.
    float speedChangeLane = 0.0f;
    // Lane index, from KorvDefine::MIN_LANE to KorvDefine::MAX_LANE; 0 is the middle lane.
    int32_t currentLane = 0;
};

}  // namespace KorvProject
