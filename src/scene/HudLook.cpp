/*
 * Builds the basic pieces of the match screens: rounded panels, texts and captioned buttons, each
 * an object under a given parent with its rect set from a position and a size. A button is a panel
 * with a text inside it, so a change to either helper shows in the buttons too. Panels name their
 * picture rather than hold it; the picture itself comes from RegisterSprites, which puts it in the
 * scene's sprite library.
 */
#include "scene/HudLook.h"

#include "art/ProceduralTextures.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonPress.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace KorvProject::HudLook {

namespace {

constexpr int kRoundedPixels = 64;
constexpr int kRoundedCorner = 22;
// A little more than the corner radius of 22, so the whole curve stays in the unstretched corners
// of the nine slices. Of the 64 pixels, 64 - 2 * 24 = 16 are left in the middle to stretch.
constexpr float kRoundedBorder = 24.0f;

KorvEngine::RectTransform& Placed(KorvEngine::GameObject& object, glm::vec2 position, glm::vec2 size) {
    auto& rect = object.AddComponent<KorvEngine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

}  // namespace

void RegisterSprites(KorvEngine::Scene& scene) {
    auto& sprites = scene.GetService<KorvEngine::SpriteLibrary>();
    // A repeated call for the same scene stops here, so the picture is neither drawn nor
    // registered twice.
    if (sprites.Find(kRoundedSprite) != nullptr) return;
    KorvEngine::SpriteLibrary::Sprite rounded;
    rounded.texture = KorvArt::ProceduralTextures::RoundedPanel(kRoundedPixels, kRoundedCorner);
    rounded.border = glm::vec4(kRoundedBorder);
    sprites.Register(kRoundedSprite, rounded, glm::vec2(static_cast<float>(kRoundedPixels)));
}

KorvEngine::GameObject& Panel(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                              glm::vec2 position, glm::vec2 size, const KorvEngine::Color& color) {
    KorvEngine::GameObject& panel = scene.CreateObject(std::move(name), &parent);
    Placed(panel, position, size);
    auto& image = panel.AddComponent<KorvEngine::Image>();
    image.SetSprite(kRoundedSprite);
    image.SetColor(color);
    return panel;
}

KorvEngine::Label& Text(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent, glm::vec2 position,
                        glm::vec2 size, std::string text, int fontSize, const KorvEngine::Color& color) {
    KorvEngine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    Placed(object, position, size);
    auto& label = object.AddComponent<KorvEngine::Label>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

KorvEngine::Button& TextButton(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                               glm::vec2 position, glm::vec2 size, const KorvEngine::Color& color, std::string caption,
                               int fontSize) {
    KorvEngine::GameObject& object = Panel(scene, std::move(name), parent, position, size, color);
    // The caption's box covers the whole button, so it matters that Text turns its raycasts off: a
    // touch on the words must reach the button behind them.
    Text(scene, "Caption", object, {0.0f, 0.0f}, size, std::move(caption), fontSize);
    object.AddComponent<KorvEngine::ButtonPress>();
    return object.AddComponent<KorvEngine::Button>();
}

}  // namespace KorvProject::HudLook
