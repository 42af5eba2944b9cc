/*
 * Sends glowing particles from item markers on the screen to one common target and puts them away
 * again. ShowEF hands each marker and its particle to FlyIfShowing, which lets Fly run only when
 * marker, particle and target exist and the marker is active. A flown particle stays active at the
 * target until hidePar is called.
 */
#include "core/EffectControlItem.h"

#include "platform/core/Trace.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiTweenPosition.h"

namespace KorvProject {

void EffectControlItem::ShowEF() {
    FlyIfShowing(ExtraScore, S_ExtraScore);
    FlyIfShowing(FireBall, S_FireBall);
    FlyIfShowing(Shield, S_Shield);
}

void EffectControlItem::hidePar() {
    Hide(S_ExtraScore);
    Hide(S_FireBall);
    Hide(S_Shield);
}

void EffectControlItem::FlyIfShowing(const KorvEngine::Ref<KorvEngine::GameObject>& from,
                                     const KorvEngine::Ref<KorvEngine::GameObject>& particle) {
    KorvEngine::GameObject* start = from.get();
    KorvEngine::GameObject* flying = particle.get();
    KorvEngine::GameObject* target = ScreenPosition.get();
    if (start == nullptr || flying == nullptr || target == nullptr || !start->activeSelf()) return;
    Fly(*start, *flying, *target);
}

// The particle starts where the marker stands, seen from the target, and tweens to the target's
// middle while it gives off its glow.
void EffectControlItem::Fly(KorvEngine::GameObject& from, KorvEngine::GameObject& particle,
                            KorvEngine::GameObject& target) {
    particle.SetActive(true);
    // These numbers are in the target's space, where its own middle is (0, 0, 0), the point the
    // tween ends at.
    const glm::vec3 start = target.transform().InverseTransformPoint(from.transform().position());
    particle.transform().SetLocalPosition(start);
    if (auto* tween = particle.GetComponent<KorvEngine::UiTweenPosition>()) {
        tween->SetSpace(KorvEngine::UiTweenPosition::Space::Local);
        tween->SetFrom(start);
        tween->SetTo(glm::vec3(0.0f));
        tween->SetDuration(moveDuration);
        if (auto* glow = particle.GetComponent<KorvEngine::ParticleSystem>()) glow->Play();
        // Rewinds a tween that may still stand at the end of an earlier flight, so that a second
        // item flies the whole way again.
        tween->ResetToBeginning();
        tween->PlayForward();
    } else if (auto* glow = particle.GetComponent<KorvEngine::ParticleSystem>()) {
        glow->Play();
    }
    TraceEffect(particle.name(), "show");
}

void EffectControlItem::Hide(const KorvEngine::Ref<KorvEngine::GameObject>& particle) {
    KorvEngine::GameObject* flying = particle.get();
    // A particle that is already off is left out, so the trace holds a hide only for one that was
    // showing.
    if (flying == nullptr || !flying->activeSelf()) return;
    flying->SetActive(false);
    TraceEffect(flying->name(), "hide");
}

void EffectControlItem::TraceEffect(std::string_view name, std::string_view action) {
    KorvEngine::Trace& trace = scene().GetService<KorvEngine::Trace>();
    if (trace.IsRecording()) trace.Add("effect", {{"name", name}, {"action", action}});
}

}  // namespace KorvProject
