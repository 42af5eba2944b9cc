#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <string_view>

namespace KorvEngine {
class ParticleSystem;
}  // namespace KorvEngine

namespace KorvProject {

// The effect cue table: turns game events into particle effects the player sees (the kick
// trails behind the ball, the star burst of a won step, the shield bubble, the item flights to
// the HUD), and fades the running kick trail out.
class EffectProgress : public KorvEngine::Component {
public:
    // Seconds of path a kick trail keeps when it starts.
    static constexpr float kTrailTime = 0.3f;
    // Seconds a kick trail runs before it is switched off.
    static constexpr float kTrailDuration = 2.5f;
    // Over its last this many seconds the trail shortens, frame by frame.
    static constexpr float kTrailFadeFrom = 0.5f;
    // Seconds the trail time loses on each frame of the fade.
    static constexpr float kTrailFadeStep = 0.005f;
    // Seconds the shield bubble's particles live.
    static constexpr float kShieldLifetime = 10.0f;

    // Plays the effects of one game event.
    void EffectProgessEvent(AllStatus effectEvent);

    KorvEngine::Ref<KorvEngine::ParticleSystem> Ef_StarFlash;    // star burst for a won step
    KorvEngine::Ref<KorvEngine::ParticleSystem> EF_BallFire_01;  // fire trail of a fire-ball kick
    KorvEngine::Ref<KorvEngine::ParticleSystem> EF_BallFire_02;  // trail of a normal kick
    KorvEngine::Ref<KorvEngine::ParticleSystem> EF_Shield;       // bubble round the armed footballer
    KorvEngine::Ref<KorvEngine::GameObject> EF_ItemsEffect;      // carries the item flights
    KorvEngine::Ref<KorvEngine::ParticleSystem> temPar;          // the effect whose trail runs
    bool parEnable = false;       // a trail is running
    float trailDuration = 0.0f;   // seconds left of the running trail

protected:
    void Start() override;
    void Update(float dt) override;

private:
    void StartTrail(const KorvEngine::Ref<KorvEngine::ParticleSystem>& effect);
    void FadeTrail(float dt);
    void SwitchTrailOff();
    void PlayStarFlash();
    void ShowShield();
    void HideShield();
    void ShowItemFlights();
    void HideItemFlights();
    void TraceEffect(const KorvEngine::ParticleSystem& effect, std::string_view action);
};

}  // namespace KorvProject
