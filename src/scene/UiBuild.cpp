/*
 * Creates the objects that screens are laid out with and returns the part a caller is likely to
 * adjust further. Panels, texts, icons and buttons start from one helper that makes a child with a
 * centred position and a size, then add their own components. Full-screen parts take their rect
 * from the parent instead. Creation order matters for a screen, since its backdrop has to lie
 * under whatever the caller adds later.
 */
#include "scene/UiBuild.h"

#include "platform/ui/ButtonPress.h"
#include "art/UiPalette.h"
#include "art/UiSprites.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace KorvProject {
namespace {

// How far a backdrop reaches past the canvas (safe area, banner) so it covers the whole screen.
constexpr float kPastTheEdges = 400.0f;

// Shared start of every fixed-size element. The centre is an offset from the parent's anchor
// point, so {0, 0} puts the element in the middle and a negative y puts it lower.
KorvEngine::GameObject& Placed(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                               glm::vec2 centre, glm::vec2 size) {
    KorvEngine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<KorvEngine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);
    return object;
}

}  // namespace

// The image's touch setting is left as it is, so a caller whose panel must let touches through,
// such as a switch knob, turns the raycast target off itself.
KorvEngine::GameObject& UiBuild::Panel(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                                       glm::vec2 centre, glm::vec2 size, const KorvEngine::Color& colour) {
    KorvEngine::GameObject& panel = Placed(scene, std::move(name), parent, centre, size);
    auto& image = panel.AddComponent<KorvEngine::Image>();
    image.SetSprite(std::string(KorvArt::UiSprites::kPanel));
    image.SetColor(colour);
    return panel;
}

KorvEngine::Label& UiBuild::Text(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                                 glm::vec2 centre, glm::vec2 size, std::string text, int fontSize,
                                 const KorvEngine::Color& colour) {
    auto& label = Placed(scene, std::move(name), parent, centre, size).AddComponent<KorvEngine::Label>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(colour);
    return label;
}

KorvEngine::Image& UiBuild::Icon(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                                 glm::vec2 centre, glm::vec2 size, std::string_view sprite) {
    auto& image = Placed(scene, std::move(name), parent, centre, size).AddComponent<KorvEngine::Image>();
    image.SetSprite(std::string(sprite));
    // An icon often lies on top of something that can be tapped, so it must not take the touch.
    image.SetRaycastTarget(false);
    return image;
}

KorvEngine::Button& UiBuild::Button(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent,
                                    glm::vec2 centre, glm::vec2 size, const KorvEngine::Color& colour,
                                    std::string caption, int fontSize) {
    KorvEngine::GameObject& object = Placed(scene, std::move(name), parent, centre, size);
    auto& face = object.AddComponent<KorvEngine::Image>();
    face.SetSprite(std::string(KorvArt::UiSprites::kButton));
    face.SetColor(colour);
    auto& button = object.AddComponent<KorvEngine::Button>();
    object.AddComponent<KorvEngine::ButtonPress>();
    // An empty caption creates no child at all, so code that looks for "Caption" finds it only on
    // buttons with a text. The text box has the button's full size but sits 4 units higher than
    // its middle.
    if (!caption.empty()) {
        Text(scene, "Caption", object, {0.0f, 4.0f}, size, std::move(caption), fontSize, KorvArt::UiPalette::kText);
    }
    return button;
}

KorvEngine::GameObject& UiBuild::Filling(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject* parent) {
    KorvEngine::GameObject& object = scene.CreateObject(std::move(name), parent);
    object.AddComponent<KorvEngine::RectTransform>().FillParent();
    return object;
}

// The backdrop is made here, before the caller can add anything, which keeps it the first child
// and so beneath the rest.
KorvEngine::GameObject& UiBuild::Screen(KorvEngine::Scene& scene, std::string name) {
    KorvEngine::GameObject& root = Filling(scene, std::move(name));
    Backdrop(scene, "Backdrop", root);
    return root;
}

KorvEngine::Image& UiBuild::Backdrop(KorvEngine::Scene& scene, std::string name, KorvEngine::GameObject& parent) {
    KorvEngine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    // The rect is stretched 400 units past the parent, because the parent may be narrower than the
    // physical screen. No sprite is set, so the colour fills the area without rounded corners.
    object.AddComponent<KorvEngine::RectTransform>().FillParent(kPastTheEdges);
    auto& image = object.AddComponent<KorvEngine::Image>();
    image.SetColor(KorvArt::UiPalette::kBackdrop);
    return image;
}

}  // namespace KorvProject
