#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <string_view>

namespace KorvProject {

// The item-collected effect: a glowing particle flies from the collected item's marker on the
// screen to the boost bar of the HUD, one for each boost kind whose marker is showing.
class EffectControlItem : public KorvEngine::Component {
public:
    // Flies the particle of each boost kind whose marker is active to the boost bar.
    void ShowEF();
    // Hides the three flying particles.
    void hidePar();

    KorvEngine::Ref<KorvEngine::GameObject> ScreenPosition;  // where the particles fly to
    float moveDuration = 0.6f;                               // seconds of one flight
    // The boost kinds' markers: an active one flies its particle from where it stands.
    KorvEngine::Ref<KorvEngine::GameObject> ExtraScore;
    KorvEngine::Ref<KorvEngine::GameObject> FireBall;
    KorvEngine::Ref<KorvEngine::GameObject> Shield;
    // The flying particles (each with a particle system and a position tween).
    KorvEngine::Ref<KorvEngine::GameObject> S_ExtraScore;
    KorvEngine::Ref<KorvEngine::GameObject> S_FireBall;
    KorvEngine::Ref<KorvEngine::GameObject> S_Shield;

private:
    void FlyIfShowing(const KorvEngine::Ref<KorvEngine::GameObject>& from,
                      const KorvEngine::Ref<KorvEngine::GameObject>& particle);
    void Fly(KorvEngine::GameObject& from, KorvEngine::GameObject& particle, KorvEngine::GameObject& target);
    void Hide(const KorvEngine::Ref<KorvEngine::GameObject>& particle);
    void TraceEffect(std::string_view name, std::string_view action);
};

}  // namespace KorvProject
