/*
 * Hands two spawners what they spawn: the obstruction spawner gets water patches, the warning
 * supply an exclamation sign. Each helper copies its numbers out of the scene values, wraps them
 * in a template whose function builds one object per call, and adds a spawn pool to the
 * controller's own object. The puddle's mesh and material are made once and captured by the water
 * template, so its patches share them and a single scroller drifts them together. The sign's
 * picture goes into the sprite library under a name, and the marker's image refers to it by that
 * name.
 */
#include "scene/HazardTemplates.h"

#include "art/Primitives.h"
#include "art/SignTextures.h"
#include "art/TextureScroller.h"
#include "art/WorldLook.h"
#include "art/WorldTextures.h"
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

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace KorvProject {

namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;
using KorvEngine::Scene;

constexpr const char* kWaterLayer = "Water";
// The registration and the marker's image both use this name, so they have to stay the same for
// the sign to find its picture.
constexpr const char* kWarningSprite = "WarningExclamation";
// Serves both as the side of the drawn picture and as the size it is registered with.
constexpr int kWarningSpritePixels = 64;
// The trigger reaches this high, well into the footballer's sensor (from his feet up).
constexpr float kTriggerHeight = 0.5f;
// The water lies just above the grass and its painted lines.
constexpr float kWaterLift = 0.015f;
// The puddle's surface is cut into this many squares a side, so its rim can fade.
constexpr int kSurfaceSquares = 8;

// One look shared by every patch instance: the surface and its drifting ripples.
struct WaterLook {
    // Held by shared pointers, so copying a WaterLook copies two pointers and never the mesh or
    // the material.
    std::shared_ptr<KorvEngine::Mesh> surface;
    std::shared_ptr<KorvEngine::Material> water;
};

// A flat puddle of this size whose corners fade out towards its rim (an ellipse), so it lies on
// the grass as a pool with soft edges, not a tile.
KorvEngine::Mesh PuddleSurface(const WaterPatchValues& values, const KorvArt::WorldLook& world) {
    // Stopping at 0.99 keeps the divisor of the fade below at 0.01 or more; a waterEdge of 1 would
    // otherwise divide by zero.
    const float fadeFrom = std::clamp(world.waterEdge, 0.0f, 0.99f);
    KorvEngine::Mesh surface = KorvArt::Primitives::Plane(values.width, values.depth, kSurfaceSquares);
    std::vector<KorvEngine::Vertex> corners = surface.vertices();
    for (KorvEngine::Vertex& corner : corners) {
        // Dividing by the half sizes turns the ellipse into a unit circle, whatever the pad's
        // proportions: rim is 0 at the origin, 1 on the ellipse and about 1.41 at half the width
        // and half the depth. Width and depth must not be zero.
        const float ex = corner.position.x / (values.width * 0.5f);
        const float ez = corner.position.z / (values.depth * 0.5f);
        const float rim = std::sqrt(ex * ex + ez * ez);
        // Full inside fadeFrom, gone from the ellipse outwards. With fadeFrom 0.6, a corner at rim
        // 0.9 gets 0.1 / 0.4 = 0.25, and one at rim 1.41 is clamped to 0.
        const float fade = std::clamp((1.0f - rim) / (1.0f - fadeFrom), 0.0f, 1.0f);
        // A smoothstep curve, level at both ends, so no visible ring marks where the fade starts
        // or stops: 0.25 becomes 0.0625 * 2.5, about 0.16.
        corner.color.a = fade * fade * (3.0f - 2.0f * fade);
        corner.uv *= world.waterRepeats;
    }
    // Only the corners' colours and texture coordinates changed, not their number or order, so the
    // plane's own indices still fit.
    surface.SetGeometry(std::move(corners), surface.indices());
    return surface;
}

WaterLook MakeWaterLook(const WaterPatchValues& values, const KorvArt::WorldLook& world) {
    WaterLook look;
    look.surface = std::make_shared<KorvEngine::Mesh>(PuddleSurface(values, world));
    look.water = std::make_shared<KorvEngine::Material>("Water", Color::White());
    look.water->SetMainTexture(KorvArt::WorldTextures::Water(world));
    // The soft rim exists only as alpha in the mesh's corners, so the material has to blend; drawn
    // solid, the whole rectangle would show.
    look.water->SetTransparent(true);
    return look;
}

// The function captures values and look by copy because the caller's locals are gone by the time a
// patch is spawned. The captured pointers also keep the shared mesh and material alive as long as
// the template.
KorvEngine::Template WaterPatchTemplate(const WaterPatchValues& values, const WaterLook& look) {
    return KorvEngine::Template(std::string(SpawnTemplates::kObstructions[SpawnTemplates::kWaterPatch]),
                                [values, look](Scene& scene) -> GameObject& {
        GameObject& patch = scene.CreateObject("WaterPatch");
        patch.SetLayer(std::string_view(kWaterLayer));
        auto& trigger = patch.AddComponent<KorvEngine::BoxCollider>();
        trigger.SetSize({values.width, kTriggerHeight, values.depth});
        // Raised by half its height, the box stands on the patch's origin and spans 0 to 0.5;
        // centred on the origin, half of it would lie under the grass.
        trigger.SetCenter({0.0f, kTriggerHeight * 0.5f, 0.0f});
        trigger.SetTrigger(true);
        auto& water = patch.AddComponent<ObstructionObjectController>();
        water.rangeGood = values.rangeGood;
        water.rangePerfect = values.rangePerfect;
        water.angle = values.angle;
        // The drawn surface is a child of its own, so the small lift moves the picture and not the
        // trigger, and only the patch itself is on the water layer.
        GameObject& surface = SceneParts::Child(patch, "Surface", {0.0f, kWaterLift, 0.0f}, "Default");
        SceneParts::Show(surface, look.surface, look.water);
        return patch;
    });
}

KorvEngine::Template WarningTemplate(const WarningValues& values) {
    return KorvEngine::Template("Warning", [values](Scene& scene) -> GameObject& {
        GameObject& marker = scene.CreateObject("Warning");
        marker.AddComponent<KorvEngine::RectTransform>().SetSizeDelta({values.size, values.size});
        auto& sign = marker.AddComponent<KorvEngine::Image>();
        sign.SetSprite(kWarningSprite);
        // The sign is only to be seen; as a raycast target it could catch touches meant for what
        // lies beneath it.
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
    const KorvArt::WorldLook& world = KorvArt::WorldLook::Shared();
    const WaterLook look = MakeWaterLook(patch, world);
    // One entry per listed name, all copies of the same template: three names give three equal
    // entries, so an index into the names also fits poolItems. No names leave the list empty.
    obstructions.poolItems.assign(names.size(), WaterPatchTemplate(patch, look));
    // One drift for the material every patch shares.
    obstructions.gameObject().AddComponent<KorvArt::TextureScroller>(look.water,
                                                                     glm::vec2(world.waterDrift, world.waterDrift * 0.6f));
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
