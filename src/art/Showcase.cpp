/*
 * Builds a demonstration scene in one call, from the sky down to a clickable button. Small helpers
 * create an object, attach its components and return a reference, which the larger steps use to
 * add shadows, motion or child elements. Sprites are registered under names, and the flag and
 * interface images refer to them by those same names. Nothing here runs per frame: after the
 * build, movement comes from the attached components and the sound from the button's callback.
 */
#include "art/Showcase.h"

#include "art/FillPulse.h"
#include "art/OrbitMover.h"
#include "art/Primitives.h"
#include "art/ProceduralTextures.h"
#include "art/Spinner.h"
#include "art/TextureScroller.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <memory>

using namespace KorvEngine;

namespace KorvArt {
namespace {

constexpr Color kSkyTop{0.22f, 0.47f, 0.86f, 1.0f};
constexpr Color kSkyBottom{0.74f, 0.85f, 0.96f, 1.0f};
constexpr Color kPanelColor{0.11f, 0.15f, 0.32f, 1.0f};
// These names are the link between RegisterSprites and the later SetSprite calls, so both sides
// use the constants.
constexpr const char* kPanelSprite = "Showcase/RoundedPanel";
constexpr const char* kFlagSprite = "Showcase/Flag";
constexpr const char* kClickSound = "Sounds/ButtonTap";

void SetUpSkyAndLight(Scene& scene) {
    RenderSettings& settings = scene.GetService<RenderSettings>();
    settings.SetSkyColors(kSkyTop, kSkyBottom);
    // Fog takes the sky's bottom colour so that distant ground blends into the horizon. The
    // ground's far edge is about 82 units from the camera along z, well past the fog's end at 42.
    settings.SetFogColor(kSkyBottom);
    settings.SetFogRange(10.0f, 42.0f);
    settings.SetLightDirection({-0.45f, -1.0f, 0.35f});
    settings.SetAmbientColor({0.42f, 0.45f, 0.52f, 1.0f});
}

void RegisterSprites(Scene& scene) {
    SpriteLibrary& sprites = scene.GetService<SpriteLibrary>();
    // The picture is white, so each image that uses it gets its own look from SetColor: panel,
    // track, bar and button share this one sprite. The corner radius of 22 fits within the border
    // of 24.
    sprites.Register(kPanelSprite, {ProceduralTextures::RoundedPanel(64, 22), glm::vec4(24.0f), 1.0f}, {64, 64});
    sprites.Register(kFlagSprite, {ProceduralTextures::Checker(64, 4, Color::White(), {0.1f, 0.1f, 0.12f, 1.0f})},
                     {64, 48});
}

void AddCamera(Scene& scene) {
    GameObject& holder = scene.CreateObject("Main Camera");
    holder.SetTag(std::string(Camera::kMainCameraTag));
    holder.transform().SetPosition({0.0f, 3.3f, -7.2f});
    holder.transform().SetLocalEulerAngles({17.0f, 0.0f, 0.0f});
    // The far plane has to lie beyond the ground's end at z = 75, seen from z = -7.2.
    holder.AddComponent<Camera>().SetClipPlanes(0.1f, 200.0f);
}

// Takes the mesh by value and moves it into shared ownership. Each solid gets a material of its
// own, so changing one through sharedMaterial, as the ground and the glass box do, leaves the
// others alone. Meshes are centred on their origin, so a solid stands on the ground at y = 0 when
// its position's y is half its height: 0.45 for the box of 0.9.
GameObject& AddSolid(Scene& scene, const char* name, Mesh mesh, const Color& color, glm::vec3 position) {
    GameObject& solid = scene.CreateObject(name);
    solid.transform().SetPosition(position);
    solid.AddComponent<MeshFilter>(std::make_shared<Mesh>(std::move(mesh)));
    solid.AddComponent<MeshRenderer>(std::make_shared<Material>(name, color));
    return solid;
}

// The radius should exceed the solid's reach, or the soft rim stays hidden beneath it. The box's
// corners are about 0.64 from its axis, and its shadow has 0.85, which also covers them as it
// spins.
void AddShadow(GameObject& solid, float radius) {
    auto& shadow = solid.AddComponent<BlobShadow>();
    shadow.SetRadius(radius);
    shadow.SetDarkness(0.55f);
}

// A checkered pitch that rolls towards the camera.
void AddGround(Scene& scene) {
    // The plane is 90 deep and centred on z = 30, so it runs from z = -15, behind the camera, to z
    // = 75.
    GameObject& ground = AddSolid(scene, "Ground", Primitives::Plane(60.0f, 90.0f, 4), Color::White(), {0, 0, 30});
    auto material = ground.GetComponent<MeshRenderer>()->sharedMaterial();
    material->SetMainTexture(
        ProceduralTextures::Checker(64, 2, {0.30f, 0.62f, 0.28f, 1.0f}, {0.36f, 0.70f, 0.33f, 1.0f}));
    // The picture holds 2 × 2 squares and repeats 30 times over 60 units and 45 times over 90, so
    // a repeat covers 2 units and each square is 1 unit wide. Change the scale along with the
    // plane's size to keep them square.
    material->SetMainTextureScale({30.0f, 45.0f});
    // Hands over the very material the renderer holds, so the scroller acts on the ground that is
    // drawn.
    ground.AddComponent<TextureScroller>(material, glm::vec2(0.0f, -0.25f));
}

void AddPrimitives(Scene& scene) {
    GameObject& box = AddSolid(scene, "Box", Primitives::Box(glm::vec3(0.9f)), {0.93f, 0.42f, 0.2f, 1.0f},
                               {-1.35f, 0.45f, 0.0f});
    box.AddComponent<Spinner>(glm::vec3(0.0f, 40.0f, 0.0f));
    AddShadow(box, 0.85f);
    GameObject& sphere = AddSolid(scene, "Sphere", Primitives::Sphere(0.5f, 32, 20), {0.95f, 0.95f, 0.97f, 1.0f},
                                  {1.35f, 0.5f, 0.0f});
    AddShadow(sphere, 0.65f);
    GameObject& capsule = AddSolid(scene, "Capsule", Primitives::Capsule(0.42f, 1.8f), {0.3f, 0.55f, 0.95f, 1.0f},
                                   {-1.2f, 0.9f, 2.8f});
    AddShadow(capsule, 0.6f);
    GameObject& cylinder = AddSolid(scene, "Cylinder", Primitives::Cylinder(0.5f, 1.1f), {0.95f, 0.8f, 0.25f, 1.0f},
                                    {1.25f, 0.55f, 2.8f});
    AddShadow(cylinder, 0.7f);
    GameObject& glass = AddSolid(scene, "GlassBox", Primitives::Box(glm::vec3(0.7f)), {0.6f, 0.9f, 1.0f, 0.45f},
                                 {0.0f, 0.35f, 1.3f});
    // The colour's alpha of 0.45 goes with this switch; the other solids have an alpha of 1 and do
    // without it.
    glass.GetComponent<MeshRenderer>()->sharedMaterial()->SetTransparent(true);
    glass.AddComponent<Spinner>(glm::vec3(0.0f, -25.0f, 0.0f));
    AddShadow(glass, 0.55f);
}

// A spark looping over the solids, leaving a fading trail.
void AddSparkTrail(Scene& scene) {
    GameObject& spark = scene.CreateObject("Spark");
    spark.AddComponent<OrbitMover>(glm::vec3(0.0f, 1.9f, 1.4f), 1.6f, 3.0f, 0.35f);
    auto& particles = spark.AddComponent<ParticleSystem>();
    // At 80 particles a second living 1 second each, about 80 are alive at once; raising either
    // value raises that number.
    particles.SetEmissionRate(80.0f);
    particles.SetLifetime(1.0f);
    particles.SetStartSpeed(0.3f);
    particles.SetStartSize(0.24f);
    particles.SetSpreadAngle(180.0f);
    particles.SetStartColor({1.0f, 0.85f, 0.3f, 1.0f});
    // The alpha ends at 0, so particles fade out instead of vanishing abruptly.
    particles.SetEndColor({1.0f, 0.35f, 0.1f, 0.0f});
    particles.SetTrailTime(0.3f);
    AddShadow(spark, 0.3f);
}

// A flag on a pole and a title floating over the far solids.
void AddFlagAndTitle(Scene& scene) {
    AddSolid(scene, "FlagPole", Primitives::Cylinder(0.04f, 2.4f, 12), {0.85f, 0.85f, 0.88f, 1.0f}, {2.2f, 1.2f, 4.5f});
    GameObject& flag = scene.CreateObject("Flag");
    flag.transform().SetPosition({2.58f, 2.1f, 4.5f});
    auto& sprite = flag.AddComponent<SpriteRenderer>();
    sprite.SetSprite(kFlagSprite);
    // Keeps the 4:3 shape registered for the flag, 64 by 48. A change to one needs the same change
    // to the other.
    sprite.SetSize({0.72f, 0.54f});
    GameObject& title = scene.CreateObject("Title");
    title.transform().SetPosition({0.0f, 3.0f, 5.0f});
    auto& text = title.AddComponent<TextLabel3D>();
    text.SetText("KORV");
    text.SetSize(1.1f);
    text.SetColor({1.0f, 0.97f, 0.85f, 1.0f});
}

// Anchors are fractions of the parent's rectangle, and offsets move the lower-left and upper-right
// corners away from them. A null parent makes a top-level element.
RectTransform& AddRect(Scene& scene, const char* name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                       glm::vec2 offsetMin, glm::vec2 offsetMax) {
    GameObject& object = scene.CreateObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

Label& AddLabel(Scene& scene, const char* name, GameObject& parent, const char* text, int size,
                TextAlignment alignment, glm::vec2 offsetMin, glm::vec2 offsetMax) {
    // The label is anchored to the parent's full area, so the offsets act as insets: positive at
    // the lower left, negative at the upper right.
    RectTransform& rect = AddRect(scene, name, &parent, {0, 0}, {1, 1}, offsetMin, offsetMax);
    auto& label = rect.gameObject().AddComponent<Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    return label;
}

// A panel at the top with a title and a power bar that fills and empties.
void AddPanel(Scene& scene) {
    // Stretches across the top with 40 left free on each side; its edges lie 50 and 330 below the
    // top, which makes it 280 tall.
    RectTransform& panel = AddRect(scene, "ShowcasePanel", nullptr, {0, 1}, {1, 1}, {40, -330}, {-40, -50});
    auto& background = panel.gameObject().AddComponent<Image>();
    background.SetSprite(kPanelSprite);
    background.SetColor(kPanelColor);
    AddLabel(scene, "ShowcaseTitle", panel.gameObject(), "Korv showcase", 56, TextAlignment::UpperCenter, {30, 0},
             {-30, -28});
    AddLabel(scene, "ShowcaseHint", panel.gameObject(), "Lit solids, shadows, fog, a trail\nand a power bar", 30,
             TextAlignment::MiddleCenter, {30, 20}, {-30, -50});
    // Sits along the panel's bottom edge, from 26 to 70 above it. The bar inside is inset by 6 on
    // each side, leaving 32 of the track's 44 in height.
    RectTransform& track = AddRect(scene, "PowerTrack", &panel.gameObject(), {0, 0}, {1, 0}, {50, 26}, {-50, 70});
    auto& trackImage = track.gameObject().AddComponent<Image>();
    trackImage.SetSprite(kPanelSprite);
    trackImage.SetColor({0.05f, 0.07f, 0.16f, 1.0f});
    RectTransform& bar = AddRect(scene, "PowerBar", &track.gameObject(), {0, 0}, {1, 1}, {6, 6}, {-6, -6});
    auto& barImage = bar.gameObject().AddComponent<Image>();
    barImage.SetSprite(kPanelSprite);
    barImage.SetColor({0.45f, 0.9f, 0.35f, 1.0f});
    // Attached to the bar and not the track, so the dark track stays whole behind the changing
    // fill.
    bar.gameObject().AddComponent<FillPulse>(3.0f);
}

// A button at the bottom that plays a click.
void AddSoundButton(Scene& scene) {
    // Both anchors are the middle of the bottom edge, so the size comes from the offsets alone:
    // 400 wide and 120 tall at any screen width.
    RectTransform& rect = AddRect(scene, "SoundButton", nullptr, {0.5f, 0}, {0.5f, 0}, {-200, 90}, {200, 210});
    GameObject& object = rect.gameObject();
    auto& image = object.AddComponent<Image>();
    image.SetSprite(kPanelSprite);
    image.SetColor({0.96f, 0.55f, 0.18f, 1.0f});
    AddLabel(scene, "SoundButtonLabel", object, "Play sound", 44, TextAlignment::MiddleCenter, {0, 0}, {0, 0});
    auto& source = object.AddComponent<AudioSource>();
    // Loaded once during the build, so a click only has to start playback.
    source.SetClip(AudioClip::Load(kClickSound));
    auto& button = object.AddComponent<Button>();
    // The callback keeps a reference to the AudioSource component, not a copy. It stays usable
    // after this function returns, but the component must exist for as long as the button can be
    // clicked; both sit on the same object.
    button.onClick.Subscribe([&source] {
        Log::Info("Showcase button clicked: playing '{}'", kClickSound);
        source.Play();
    });
}

}  // namespace

void BuildShowcase(Scene& scene) {
    // Named so that it lives until the function returns and spans all the creation below; an
    // unnamed temporary would end on this line.
    Scene::LoadBatch batch(scene);
    SetUpSkyAndLight(scene);
    RegisterSprites(scene);
    AddCamera(scene);
    AddGround(scene);
    AddPrimitives(scene);
    AddSparkTrail(scene);
    AddFlagAndTitle(scene);
    AddPanel(scene);
    AddSoundButton(scene);
}

}  // namespace KorvArt
