/*
 * Stages six characters in a row, with light, ground and one fixed camera, and freezes each in a
 * single pose. Build prepares the surroundings first, then walks the kMembers table: each row
 * becomes a scene object that is placed, turned to suit the view, dressed by CharacterBuilder,
 * given another kit if the row asks for one, and posed. Table order is therefore both the order in
 * the picture and the order of the returned vector, whose pointers refer to objects created
 * through the scene.
 */
#include "scene/CharacterLineup.h"

#include "art/CharacterModels.h"
#include "art/Primitives.h"
#include "opponents/RefereeControllerClips.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/camera/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scene/CharacterBuilder.h"
#include "scene/SceneValues.h"

#include <memory>

namespace KorvProject {
namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;

constexpr Color kGrass{0.22f, 0.55f, 0.22f, 1.0f};
constexpr Color kSkyTop{0.35f, 0.55f, 0.85f, 1.0f};
constexpr Color kSkyBottom{0.8f, 0.88f, 0.95f, 1.0f};
constexpr float kCameraDistance = 9.0f;
constexpr float kCameraHeight = 1.5f;
constexpr float kCameraPitch = 4.0f;
constexpr float kCameraFieldOfView = 32.0f;

// One row of the lineup: the name goes to the scene object, the look to CharacterBuilder::Dress.
// The defenders share one look and differ only in kit, which indexes awayKits().
struct Member {
    const char* name;
    const char* look;
    int kit;  // the defender's kit, -1 for the others
};
// Spacing is worked out from the table's size, so an added row recentres the line by itself; the
// camera's distance and field of view are constants and do not widen with it.
constexpr Member kMembers[] = {
    {"Footballer", "Footballer", -1}, {"Defender1", "Defender", 0}, {"Defender2", "Defender", 1},
    {"Defender3", "Defender", 2},     {"Keeper", "Keeper", -1},     {"Referee", "Referee", -1},
};

void SetUpLight(KorvEngine::Scene& scene) {
    KorvEngine::RenderSettings& settings = scene.GetService<KorvEngine::RenderSettings>();
    settings.SetSkyColors(kSkyTop, kSkyBottom);
    settings.SetFogEnabled(false);
    settings.SetLightDirection({-0.4f, -1.0f, -0.5f});
}

void AddGround(KorvEngine::Scene& scene) {
    GameObject& ground = scene.CreateObject("Grass");
    ground.AddComponent<KorvEngine::MeshFilter>(std::make_shared<KorvEngine::Mesh>(KorvArt::Primitives::Plane(40.0f, 40.0f)));
    ground.AddComponent<KorvEngine::MeshRenderer>(std::make_shared<KorvEngine::Material>("Grass", kGrass));
}

// How far each character is turned about y from facing the camera.
float Turn(CharacterLineup::View view) {
    switch (view) {
        case CharacterLineup::View::Front: return 0.0f;
        case CharacterLineup::View::Side: return -90.0f;
        case CharacterLineup::View::Back: return 180.0f;
        case CharacterLineup::View::ThreeQuarter: break;
    }
    // ThreeQuarter breaks out of the switch to reach this line, so every path returns an angle.
    return -35.0f;
}

// The camera in front of the line's middle, looking back along −z at the characters, who face +z.
void AddCamera(KorvEngine::Scene& scene) {
    GameObject& holder = scene.CreateObject("LineupCamera");
    holder.SetTag(std::string(KorvEngine::Camera::kMainCameraTag));
    auto& camera = holder.AddComponent<KorvEngine::Camera>();
    camera.SetClipPlanes(0.1f, 100.0f);
    camera.SetFieldOfView(kCameraFieldOfView);
    holder.transform().SetPosition({0.0f, kCameraHeight, kCameraDistance});
    holder.transform().SetLocalEulerAngles({kCameraPitch, 180.0f, 0.0f});
}

// Plays the clip, moves its state to the wanted time, then sets the speed to zero so that later
// updates do not carry the pose past that time. If the clip cannot be added, it returns early and
// the character keeps its rest pose.
void Pose(GameObject& character, std::string_view clip, float time) {
    auto& clips = character.AddComponent<KorvEngine::Animation>();
    if (!clips.AddClip(clip)) return;
    clips.Play(clip);
    if (KorvEngine::AnimationState* state = clips.State(clip)) state->SetTime(time);
    clips.SetSpeed(0.0f);
}

}  // namespace

// The match is exact and case-sensitive: "side" gives Side, while "Side", "3q" and an empty name
// all fall through to ThreeQuarter.
CharacterLineup::View CharacterLineup::ViewNamed(std::string_view name) {
    if (name == "front") return View::Front;
    if (name == "side") return View::Side;
    if (name == "back") return View::Back;
    return View::ThreeQuarter;
}

std::vector<GameObject*> CharacterLineup::Build(KorvEngine::Scene& scene, std::string_view clip, float time, View view) {
    SetUpLight(scene);
    AddGround(scene);
    const float count = static_cast<float>(std::size(kMembers));
    AddCamera(scene);
    KorvArt::CharacterModels& models = scene.GetService<KorvArt::CharacterModels>();
    const SceneValues values = SceneValues::Load();
    std::vector<GameObject*> line;
    // Left to right as the camera sees them: it looks along −z, so +x is on the picture's left.
    const float step = -kSpacing;
    for (size_t i = 0; i < std::size(kMembers); ++i) {
        const Member& member = kMembers[i];
        GameObject& character = scene.CreateObject(member.name);
        // Centres the line on x = 0. With six members, step is -1.6 and the first term is 1.6 * 5
        // * 0.5 = 4.0, so the places run 4.0, 2.4, 0.8, -0.8, -2.4, -4.0.
        const float place = -step * (count - 1.0f) * 0.5f + step * static_cast<float>(i);
        character.transform().SetPosition({place, 0.0f, 0.0f});
        character.transform().SetLocalEulerAngles({0.0f, Turn(view), 0.0f});
        const CharacterBody body = CharacterBuilder::Dress(character, member.look, false);
        // The test keeps -1 away from the cast below, where it would turn into a huge index.
        if (member.kit >= 0) {
            // Copies the material before changing its texture. Setting the texture on the shared
            // one would also recolour whatever else is drawn with it.
            auto kit = std::make_shared<KorvEngine::Material>(*body.body->sharedMaterial());
            kit->SetMainTexture(models.awayKits()[static_cast<size_t>(member.kit)]);
            body.body->SetSharedMaterial(kit);
        }
        for (GameObject* part : body.parts) {
            // A part named "card" shows only when the whole lineup is posed by the card clip; for
            // other clips it is hidden.
            if (part->name() == "card") part->SetActive(clip == RefereeControllerClips::kCard);
        }
        CharacterBuilder::AddShadow(character, character, values);
        Pose(character, clip, time);
        line.push_back(&character);
    }
    return line;
}

}  // namespace KorvProject
