#include "scene/HazardTemplates.h"

#include "art/Primitives.h"
#include "art/SignTextures.h"
#include "opponents/ObstructionController.h"
#include "opponents/ObstructionObjectController.h"
#include "opponents/WarningController.h"
#include "opponents/WarningObjectController.h"
#include "opponents/WarningValues.h"
#include "opponents/WaterPatchValues.h"
#include "platform/core/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/MainCharacterController.h"
#include "scene/SceneParts.h"
#include "scene/SceneValues.h"
#include "scene/SpawnTemplates.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvProject {

namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;
using KorvEngine::Scene;

constexpr const char* kWaterLayer = "Water";
constexpr const char* kWarningSprite = "WarningExclamation";
constexpr int kWarningSpritePixels = 64;
// The water: deep blue, seen through to the grass, with a lighter sheen in its middle.
constexpr Color kWaterColor{0.12f, 0.42f, 0.9f, 0.72f};
constexpr Color kSheenColor{0.55f, 0.8f, 1.0f, 0.55f};
constexpr float kWaterThickness = 0.02f;
constexpr float kSheenShare = 0.6f;
// The patch's trigger reaches this high, well into the footballer's sensor (from his feet up).
constexpr float kTriggerHeight = 0.5f;

// One look shared by every patch instance.
struct WaterLook {
    std::shared_ptr<KorvEngine::Mesh> pad;
    std::shared_ptr<KorvEngine::Material> water;
    std::shared_ptr<KorvEngine::Mesh> sheen;
    std::shared_ptr<KorvEngine::Material> sheenPaint;
};

std::shared_ptr<KorvEngine::Material> SeeThrough(const char* name, const Color& color) {
    auto material = std::make_shared<KorvEngine::Material>(name, color);
    material->SetTransparent(true);
    return material;
}

WaterLook MakeWaterLook(const WaterPatchValues& values) {
    WaterLook look;
    look.pad = std::make_shared<KorvEngine::Mesh>(KorvArt::Primitives::Box({values.width, kWaterThickness, values.depth}));
    look.water = SeeThrough("Water", kWaterColor);
    look.sheen = std::make_shared<KorvEngine::Mesh>(
        KorvArt::Primitives::Box({values.width * kSheenShare, kWaterThickness, values.depth * kSheenShare}));
    look.sheenPaint = SeeThrough("WaterSheen", kSheenColor);
    return look;
}

KorvEngine::Template WaterPatchTemplate(const WaterPatchValues& values) {
    const WaterLook look = MakeWaterLook(values);
    return KorvEngine::Template(std::string(SpawnTemplates::kObstructions[SpawnTemplates::kWaterPatch]),
                                [values, look](Scene& scene) -> GameObject& {
        GameObject& patch = scene.CreateObject("WaterPatch");
        patch.SetLayer(std::string_view(kWaterLayer));
        auto& trigger = patch.AddComponent<KorvEngine::BoxCollider>();
        trigger.SetSize({values.width, kTriggerHeight, values.depth});
        trigger.SetCenter({0.0f, kTriggerHeight * 0.5f, 0.0f});
        trigger.SetTrigger(true);
        auto& water = patch.AddComponent<ObstructionObjectController>();
        water.rangeGood = values.rangeGood;
        water.rangePerfect = values.rangePerfect;
        water.angle = values.angle;
        // Just above the grass and its painted lines, the sheen just above the water.
        GameObject& surface = SceneParts::Child(patch, "Surface", {0.0f, 0.015f, 0.0f}, "Default");
        SceneParts::Show(surface, look.pad, look.water);
        GameObject& sheen = SceneParts::Child(patch, "Sheen", {0.0f, 0.02f, 0.0f}, "Default");
        SceneParts::Show(sheen, look.sheen, look.sheenPaint);
        return patch;
    });
}

KorvEngine::Template WarningTemplate(const WarningValues& values) {
    return KorvEngine::Template("Warning", [values](Scene& scene) -> GameObject& {
        GameObject& marker = scene.CreateObject("Warning");
        marker.AddComponent<KorvEngine::RectTransform>().SetSizeDelta({values.size, values.size});
        auto& sign = marker.AddComponent<KorvEngine::Image>();
        sign.SetSprite(kWarningSprite);
        sign.SetRaycastTarget(false);
        marker.AddComponent<WarningObjectController>().A2 = &sign;
        return marker;
    });
}

void GiveObstructionsTheirPatches(const SceneValues& values, ObstructionController& obstructions,
                                  MainCharacterController& mainCharacter) {
    WaterPatchValues patch;
    values.ApplyTo(patch);
    // The same template list --check-config checks the water rows against; every name in it is
    // the water patch, the only kind of patch the scene builds.
    const std::vector<std::string> names =
        values.PoolItemsOf(SpawnTemplates::kObstructionSpawner, SpawnTemplates::kObstructions);
    obstructions.poolItems.assign(names.size(), WaterPatchTemplate(patch));
    obstructions.spawnPool = &obstructions.gameObject().AddComponent<KorvEngine::SpawnPool>();
    obstructions.mainCharacterController = &mainCharacter;
}

void GiveWarningsTheirMarkers(Scene& scene, const SceneValues& values, WarningController& warnings) {
    scene.GetService<KorvEngine::SpriteLibrary>().Register(
        kWarningSprite, {KorvArt::SignTextures::Exclamation(kWarningSpritePixels)},
        {static_cast<float>(kWarningSpritePixels), static_cast<float>(kWarningSpritePixels)});
    WarningValues marker;
    values.ApplyTo(marker);
    warnings.poolItems = {WarningTemplate(marker)};
    warnings.spawnPool = &warnings.gameObject().AddComponent<KorvEngine::SpawnPool>();
}

}  // namespace

void AssembleHazards(Scene& scene, const SceneValues& values, ObstructionController& obstructions,
                     WarningController& warnings, MainCharacterController& mainCharacter) {
    GiveObstructionsTheirPatches(values, obstructions, mainCharacter);
    GiveWarningsTheirMarkers(scene, values, warnings);
}

}  // namespace KorvProject
