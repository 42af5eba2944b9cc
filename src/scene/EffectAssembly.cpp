#include "scene/EffectAssembly.h"

#include "core/EffectControlItem.h"
#include "core/EffectProgress.h"
#include "core/KorvEnums.h"
#include "opponents/GoalController.h"
#include "opponents/GoalValues.h"
#include "opponents/ItemController.h"
#include "opponents/ItemObjectController.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SoftDisc.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweenPosition.h"
#include "scene/SceneParts.h"
#include "scene/SceneValues.h"
#include "screens/GuiManager.h"
#include "screens/ItemFlightMarkers.h"
#include "screens/MainUIController.h"

#include <array>
#include <string>

namespace KorvProject {
namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;
using KorvEngine::ParticleSystem;

// The round glow the item particles show on the HUD.
constexpr const char* kGlowSprite = "ParticleGlow";
constexpr int kGlowPixels = 64;
// The shield bubble: a shell round the footballer's body.
constexpr float kShieldHeight = 1.0f;
constexpr float kShieldRadius = 1.05f;
// Where the boost bar the item particles fly to sits on the HUD (canvas units from the middle).
constexpr glm::vec2 kBoostBarPosition{-300.0f, 540.0f};

// Particle effects are played by the cue table, never by themselves.
ParticleSystem& Effect(GameObject& holder) {
    ParticleSystem& effect = holder.AddComponent<ParticleSystem>();
    effect.SetPlayOnAwake(false);
    effect.Stop(true);
    effect.SetEmissionRate(0.0f);
    return effect;
}

// A pale streak behind a normal kick: a dense run of small white-blue glows left along the
// ball's path, each drifting a little, shrinking and fading, with short trails.
ParticleSystem& AddKickTrail(GameObject& ball) {
    GameObject& holder = SceneParts::Child(ball, "EF_BallFire_02", glm::vec3(0.0f), "Default");
    ParticleSystem& trail = Effect(holder);
    trail.SetEmissionRate(240.0f);
    trail.SetSpawnsAlongPath(true);
    trail.SetDuration(EffectProgress::kTrailDuration);
    trail.SetLifetime(0.4f);
    trail.SetStartSpeed(0.6f);
    trail.SetSpreadAngle(180.0f);
    trail.SetStartSize(0.4f);
    trail.SetEndSize(0.12f);
    trail.SetStartColor({0.92f, 0.97f, 1.0f, 0.85f});
    trail.SetEndColor({0.45f, 0.7f, 1.0f, 0.0f});
    trail.SetMaxParticles(200);
    trail.SetSeed(21);
    return trail;
}

// Flames behind a fire-ball kick: large yellow-orange glows rising off the ball's path and
// swelling and reddening as they die, their trails licking upwards.
ParticleSystem& AddFireTrail(GameObject& ball) {
    GameObject& holder = SceneParts::Child(ball, "EF_BallFire_01", glm::vec3(0.0f), "Default");
    ParticleSystem& fire = Effect(holder);
    fire.SetEmissionRate(300.0f);
    fire.SetSpawnsAlongPath(true);
    fire.SetDuration(EffectProgress::kTrailDuration);
    fire.SetLifetime(0.45f);
    fire.SetStartSpeed(2.4f);
    fire.SetSpreadAngle(110.0f);
    fire.SetGravity(-4.0f);
    fire.SetStartSize(0.3f);
    fire.SetEndSize(0.95f);
    fire.SetStartColor({1.0f, 0.85f, 0.25f, 0.95f});
    fire.SetEndColor({0.9f, 0.15f, 0.02f, 0.0f});
    fire.SetMaxParticles(300);
    fire.SetSeed(22);
    return fire;
}

// A burst of golden sparks from the middle of the goal mouth, streaking out in every direction
// and falling away: the star of a won step, right where the camera looks.
ParticleSystem& AddStarFlash(GoalController& goal, const SceneValues& values) {
    GoalValues shape;
    values.ApplyTo(shape);
    GameObject& holder =
        SceneParts::Child(goal.gameObject(), "Ef_StarFlash", {0.0f, shape.mouthHeight * 0.5f, 0.0f}, "Default");
    ParticleSystem& flash = Effect(holder);
    flash.SetBurstCount(70);
    flash.SetDuration(0.05f);
    flash.SetLifetime(0.9f);
    flash.SetStartSpeed(14.0f);
    flash.SetSpreadAngle(180.0f);
    flash.SetGravity(3.0f);
    flash.SetStartSize(0.26f);
    flash.SetTrailTime(0.3f);
    flash.SetStartColor({1.0f, 0.97f, 0.7f, 1.0f});
    flash.SetEndColor({1.0f, 0.6f, 0.1f, 0.0f});
    flash.SetMaxParticles(120);
    flash.SetSeed(23);
    return flash;
}

// A bubble of pale blue glows on a shell round the footballer, moving with him; hidden until a
// shield is armed.
ParticleSystem& AddShield(GameObject& player) {
    GameObject& holder = SceneParts::Child(player, "EF_Shield", {0.0f, kShieldHeight, 0.0f}, "Default");
    ParticleSystem& shield = Effect(holder);
    shield.SetBurstCount(160);
    shield.SetEmissionRate(20.0f);
    shield.SetShapeRadius(kShieldRadius);
    shield.SetStartSpeed(0.0f);
    shield.SetSpreadAngle(180.0f);
    shield.SetStartSize(0.2f);
    shield.SetStartColor({0.55f, 0.85f, 1.0f, 0.7f});
    shield.SetEndColor({0.3f, 0.6f, 1.0f, 0.15f});
    shield.SetFollowsObject(true);
    shield.SetMaxParticles(360);
    shield.SetSeed(24);
    holder.SetActive(false);
    return shield;
}

GameObject& InterfaceObject(KorvEngine::Scene& scene, std::string name, GameObject& parent, glm::vec2 size) {
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    object.AddComponent<KorvEngine::RectTransform>().SetSizeDelta(size);
    return object;
}

// One flying item particle under the boost bar: a comet of its kind's colour with a position
// tween; hidden until it flies.
GameObject& AddFlyingParticle(KorvEngine::Scene& scene, GameObject& bar, std::string name, Color head, uint64_t seed) {
    GameObject& particle = InterfaceObject(scene, std::move(name), bar, {40.0f, 40.0f});
    ParticleSystem& glow = Effect(particle);
    glow.SetSprite(kGlowSprite);
    glow.SetEmissionRate(120.0f);
    glow.SetSpawnsAlongPath(true);
    glow.SetBurstCount(12);
    glow.SetLifetime(0.35f);
    glow.SetStartSpeed(50.0f);
    glow.SetSpreadAngle(180.0f);
    glow.SetStartSize(34.0f);
    glow.SetTrailTime(0.12f);
    glow.SetStartColor(head);
    glow.SetEndColor(head.WithAlpha(0.0f));
    glow.SetSeed(seed);
    auto& tween = particle.AddComponent<KorvEngine::UiTweenPosition>();
    tween.SetSpace(KorvEngine::UiTweenPosition::Space::Local);
    tween.SetEase(KorvEngine::EaseType::SineOut);
    tween.SetEnabled(false);
    particle.SetActive(false);
    return particle;
}

void RegisterGlow(KorvEngine::Scene& scene) {
    KorvEngine::SpriteLibrary::Sprite sprite;
    sprite.texture = KorvEngine::MakeSoftDisc(kGlowPixels);
    scene.GetService<KorvEngine::SpriteLibrary>().Register(kGlowSprite, sprite, glm::vec2(kGlowPixels));
}

// The HUD marker of a boost kind, following its pitch item.
GameObject& AddKindMarker(KorvEngine::Scene& scene, GameObject& parent, ItemController& items, ItemType kind,
                          ItemFlightMarkers::Pair& pair) {
    GameObject& marker = InterfaceObject(scene, std::string(ToString(kind)), parent, {40.0f, 40.0f});
    marker.SetActive(false);
    pair.marker = &marker;
    for (const auto& item : items.itemObjectController) {
        if (item != nullptr && item->itemType == kind) pair.item = item;
    }
    return marker;
}

EffectControlItem& AddItemFlights(KorvEngine::Scene& scene, const SceneValues& values, GuiManager& gui,
                                  ItemController& items) {
    RegisterGlow(scene);
    GameObject& hud = gui.mainUIController->gameObject();
    GameObject& holder = InterfaceObject(scene, "EF_ItemsEffect", hud, {0.0f, 0.0f});
    EffectControlItem& flights = holder.AddComponent<EffectControlItem>();
    values.ApplyTo(flights);
    ItemFlightMarkers& markers = holder.AddComponent<ItemFlightMarkers>();
    flights.ExtraScore = &AddKindMarker(scene, holder, items, ItemType::ExtraScore, markers.pairs[0]);
    flights.FireBall = &AddKindMarker(scene, holder, items, ItemType::FireBall, markers.pairs[1]);
    flights.Shield = &AddKindMarker(scene, holder, items, ItemType::Shield, markers.pairs[2]);
    GameObject& bar = InterfaceObject(scene, "BoostBar", holder, {200.0f, 60.0f});
    bar.GetComponent<KorvEngine::RectTransform>()->SetAnchoredPosition(kBoostBarPosition);
    flights.ScreenPosition = &bar;
    flights.S_ExtraScore = &AddFlyingParticle(scene, bar, "S_ExtraScore", {0.55f, 1.0f, 0.35f, 1.0f}, 31);
    flights.S_FireBall = &AddFlyingParticle(scene, bar, "S_FireBall", {1.0f, 0.6f, 0.15f, 1.0f}, 32);
    flights.S_Shield = &AddFlyingParticle(scene, bar, "S_Shield", {0.45f, 0.85f, 1.0f, 1.0f}, 33);
    return flights;
}

}  // namespace

void AssembleEffects(KorvEngine::Scene& scene, const SceneValues& values, EffectProgress& effects,
                     GoalController& goal, GuiManager& gui, ItemController& items) {
    GameObject* ball = scene.Find("Ball", true);
    GameObject* player = scene.Find("Player", true);
    if (ball == nullptr || player == nullptr) {
        KorvEngine::Log::Error("The effects need the ball and the footballer; the kick trails and the shield are left out");
    } else {
        effects.EF_BallFire_02 = &AddKickTrail(*ball);
        effects.EF_BallFire_01 = &AddFireTrail(*ball);
        effects.EF_Shield = &AddShield(*player);
    }
    effects.Ef_StarFlash = &AddStarFlash(goal, values);
    effects.EF_ItemsEffect = &AddItemFlights(scene, values, gui, items).gameObject();
}

}  // namespace KorvProject
