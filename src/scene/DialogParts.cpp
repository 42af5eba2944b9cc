/*
 * Builds the pieces that dialogs are put together from: rounded panels, a dimming backdrop, texts
 * and captioned buttons. Each builder creates a child object under the given parent, gives it a
 * rect, adds the visible component and returns that component for further changes. CaptionButton
 * is made from Panel and Text, so a change to either also alters the buttons. Panels refer to
 * their sprite by name, which RegisterRoundedSprite supplies for each scene.
 */
#include "scene/DialogParts.h"

#include "art/ProceduralTextures.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonPress.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace KorvProject::DialogParts {

namespace {

constexpr int kRoundedPixels = 96;
constexpr int kCornerPixels = 30;

// Sets only size and position; anchors and pivot keep the RectTransform's defaults, which is what
// the positions passed to Panel and Text are measured by.
KorvEngine::RectTransform& PlacedRect(KorvEngine::GameObject& object, glm::vec2 size, glm::vec2 position) {
    auto& rect = object.AddComponent<KorvEngine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

}  // namespace

void RegisterRoundedSprite(KorvEngine::Scene& scene) {
    auto& sprites = scene.GetService<KorvEngine::SpriteLibrary>();
    // A second call stops here, so the texture is not drawn again and the registered sprite stays
    // in place.
    if (sprites.Find(kRoundedSprite) != nullptr) return;
    // The corner size doubles as the border on all four sides: of the 96 pixels, 30 at each end
    // stay as corners and the 36 between them stretch.
    sprites.Register(kRoundedSprite,
                     {KorvArt::ProceduralTextures::RoundedPanel(kRoundedPixels, kCornerPixels),
                      glm::vec4(static_cast<float>(kCornerPixels)), 1.0f},
                     {static_cast<float>(kRoundedPixels), static_cast<float>(kRoundedPixels)});
}

KorvEngine::Image& Panel(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent, glm::vec2 size,
                         glm::vec2 position, const KorvEngine::Color& color) {
    KorvEngine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    PlacedRect(object, size, position);
    auto& image = object.AddComponent<KorvEngine::Image>();
    image.SetSprite(kRoundedSprite);
    image.SetColor(color);
    return image;
}

KorvEngine::Image& Backdrop(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent) {
    KorvEngine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<KorvEngine::RectTransform>();
    // Anchored to the parent's corners, the rect follows the parent's size, and the offsets add
    // 400 units on each side: a parent of 1000 by 1800 gives a backdrop of 1800 by 2600.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({-400.0f, -400.0f});  // past the safe area and the banner, to the screen's edges
    rect.SetOffsetMax({400.0f, 400.0f});
    auto& image = object.AddComponent<KorvEngine::Image>();
    image.SetColor(kDim);
    return image;
}

KorvEngine::Label& Text(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent, glm::vec2 size,
                        glm::vec2 position, std::string text, int fontSize, const KorvEngine::Color& color) {
    KorvEngine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    PlacedRect(object, size, position);
    auto& label = object.AddComponent<KorvEngine::Label>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    return label;
}

KorvEngine::Button& CaptionButton(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                                  glm::vec2 size, glm::vec2 position, const KorvEngine::Color& color,
                                  std::string caption, int fontSize) {
    KorvEngine::Image& face = Panel(scene, std::move(name), parent, size, position, color);
    KorvEngine::GameObject& object = face.gameObject();
    // The caption's rect matches the face's size and is centred on it. No colour is passed, so it
    // takes the default kText whatever the button's colour.
    Text(scene, "Caption", object, size, {0.0f, 0.0f}, std::move(caption), fontSize);
    object.AddComponent<KorvEngine::ButtonPress>();
    return object.AddComponent<KorvEngine::Button>();
}

}  // namespace KorvProject::DialogParts
