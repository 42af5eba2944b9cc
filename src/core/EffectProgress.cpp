#include "core/EffectProgress.h"

#include "core/EffectControlItem.h"
#include "platform/core/Trace.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace KorvProject {

void EffectProgress::EffectProgessEvent(AllStatus effectEvent) {
    switch (effectEvent) {
        case AllStatus::PlayerKickDone: StartTrail(EF_BallFire_02); break;
        case AllStatus::PlayerWin: PlayStarFlash(); break;
        case AllStatus::BallBumpItemExtraScore:
        case AllStatus::BallBumpItemFireBall:
        case AllStatus::BallBumpItemShield: ShowItemFlights(); break;
        case AllStatus::PlayerSuperKickDone: StartTrail(EF_BallFire_01); break;
        case AllStatus::PlayerUsedShield: ShowShield(); break;
        case AllStatus::PlayerUnUseShield: HideShield(); break;
        // The flown particles wait at the boost bar until the mission ends; after the match's last
        // step no mission ends, so the match's end and a way out to the menu hide them too.
        case AllStatus::EndMission:
        case AllStatus::TimeOut:
        case AllStatus::ButtonExitRound: HideItemFlights(); break;
        default: break;
    }
}

void EffectProgress::Start() {
    if (temPar == nullptr) temPar = EF_BallFire_01;
}

void EffectProgress::Update(float dt) {
    if (parEnable) FadeTrail(dt);
}

// The effect plays again from the start with a fresh trail; a trail already running on another
// effect is left as it stands.
void EffectProgress::StartTrail(const KorvEngine::Ref<KorvEngine::ParticleSystem>& effect) {
    KorvEngine::ParticleSystem* trail = effect.get();
    if (trail == nullptr) return;
    temPar = effect;
    parEnable = true;
    trail->Stop();
    trail->Play();
    trail->SetTrailEnabled(true);
    trail->SetTrailTime(kTrailTime);
    trailDuration = kTrailDuration;
    TraceEffect(*trail, "start");
}

// The trail runs its time, shortening frame by frame over its last half second, then goes off.
void EffectProgress::FadeTrail(float dt) {
    if (trailDuration > 0.0f) {
        trailDuration -= dt;
        if (trailDuration <= kTrailFadeFrom) {
            if (KorvEngine::ParticleSystem* trail = temPar.get()) {
                trail->SetTrailTime(std::max(0.0f, trail->trailTime() - kTrailFadeStep));
            }
        }
        return;
    }
    SwitchTrailOff();
}

void EffectProgress::SwitchTrailOff() {
    parEnable = false;
    KorvEngine::ParticleSystem* trail = temPar.get();
    if (trail == nullptr) return;
    trail->SetTrailEnabled(false);
    TraceEffect(*trail, "stop");
}

void EffectProgress::PlayStarFlash() {
    KorvEngine::ParticleSystem* flash = Ef_StarFlash.get();
    if (flash == nullptr) return;
    flash->Stop();
    flash->Play();
    TraceEffect(*flash, "start");
}

void EffectProgress::ShowShield() {
    KorvEngine::ParticleSystem* shield = EF_Shield.get();
    if (shield == nullptr) return;
    shield->SetLifetime(kShieldLifetime);
    shield->gameObject().SetActive(true);
    shield->Clear();
    shield->Play();
    TraceEffect(*shield, "show");
}

// The bubble goes; a shield never shown has nothing to hide.
void EffectProgress::HideShield() {
    KorvEngine::ParticleSystem* shield = EF_Shield.get();
    if (shield == nullptr || !shield->gameObject().activeSelf()) return;
    shield->gameObject().SetActive(false);
    TraceEffect(*shield, "hide");
}

void EffectProgress::ShowItemFlights() {
    KorvEngine::GameObject* holder = EF_ItemsEffect.get();
    if (holder == nullptr) return;
    if (EffectControlItem* flights = holder->GetComponent<EffectControlItem>()) flights->ShowEF();
}

void EffectProgress::HideItemFlights() {
    KorvEngine::GameObject* holder = EF_ItemsEffect.get();
    if (holder == nullptr) return;
    if (EffectControlItem* flights = holder->GetComponent<EffectControlItem>()) flights->hidePar();
}

void EffectProgress::TraceEffect(const KorvEngine::ParticleSystem& effect, std::string_view action) {
    KorvEngine::Trace& trace = scene().GetService<KorvEngine::Trace>();
    if (trace.IsRecording()) trace.Add("effect", {{"name", effect.gameObject().name()}, {"action", action}});
}

}  // namespace KorvProject
