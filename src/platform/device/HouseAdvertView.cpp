/*
 * Draws the house banner as a strip along the top or bottom edge of the canvas and keeps it
 * matched to HouseAdvertSource. CreateIn builds the strip with its two chips and text, and also
 * adds the full-screen HouseAdvertPanel, so one call sets up both. Each Update runs Follow, which
 * asks the source whether a banner is visible, where it stands and in what colour, then places,
 * shows or hides the strip. Changes in visibility are written to the trace while it is recording.
 */
#include "platform/device/HouseAdvertView.h"

#include "platform/core/Trace.h"
#include "platform/device/HouseAdvertPanel.h"
#include "platform/device/HouseAdvertSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace KorvEngine {

namespace {

// What the house banner shows over its background: an "AD" tag, a line of the advert's own
// words and a "PLAY" chip.
constexpr const char* kBannerText = "Cup night tonight: seven lanes, one goal";
constexpr int kFontSize = 24;
constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGold{0.99f, 0.78f, 0.13f, 1.0f};
constexpr Color kGreen{0.18f, 0.62f, 0.27f, 1.0f};
constexpr Color kNavy{0.05f, 0.08f, 0.18f, 1.0f};

RectTransform& Stretched(GameObject& object) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.FillParent();
    return rect;
}

// A chip at one end of the strip (0 left, 1 right), as tall as the strip less a margin, with a
// word on it.
void Chip(Scene& scene, GameObject& strip, const char* name, float end, float width, Color face, const char* word,
          Color wordColor) {
    GameObject& chip = scene.CreateObject(name, &strip);
    auto& rect = chip.AddComponent<RectTransform>();
    // Anchors at 0.1 and 0.9 with no extra height make the chip 80% as tall as the strip: 40 units
    // on a strip of 50.
    rect.SetAnchors({end, 0.1f}, {end, 0.9f});
    rect.SetPivot({end, 0.5f});
    rect.SetSizeDelta({width, 0.0f});
    // Moves the chip 12 units inwards from its end, so the sign depends on the side.
    rect.SetAnchoredPosition({end == 0.0f ? 12.0f : -12.0f, 0.0f});
    auto& image = chip.AddComponent<Image>();
    image.SetColor(face);
    image.SetRaycastTarget(false);
    GameObject& text = scene.CreateObject(std::string(name) + "Text", &chip);
    Stretched(text);
    auto& label = text.AddComponent<Label>();
    label.SetText(word);
    label.SetFontSize(kFontSize);
    label.SetColor(wordColor);
}

}  // namespace

HouseAdvertView& HouseAdvertView::CreateIn(Scene& scene, std::string name) {
    GameObject& strip = scene.CreateObject(std::move(name));
    auto& stripRect = strip.AddComponent<RectTransform>();
    stripRect.SetSortOrder(kSortOrder);

    GameObject& panel = scene.CreateObject("HouseBannerBackground", &strip);
    Stretched(panel);
    auto& background = panel.AddComponent<Image>();
    background.SetRaycastTarget(false);

    Chip(scene, panel, "HouseBannerTag", 0.0f, 56.0f, kGold, "AD", kNavy);
    Chip(scene, panel, "HouseBannerPlay", 1.0f, 110.0f, kGreen, "PLAY", kTextColor);
    GameObject& text = scene.CreateObject("HouseBannerText", &panel);
    auto& textRect = text.AddComponent<RectTransform>();
    textRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Takes 140 units off for each end, more than the wider chip needs: 110 plus its gap of 12 is
    // 122.
    textRect.SetSizeDelta({-2.0f * 140.0f, 0.0f});
    auto& label = text.AddComponent<Label>();
    label.SetText(kBannerText);
    label.SetFontSize(kFontSize);
    label.SetColor(kTextColor);
    // Hidden until Follow finds a visible banner. Only this child is switched off; the component
    // is added to the strip above it.
    panel.SetActive(false);

    auto& view = strip.AddComponent<HouseAdvertView>();
    view._house = &scene.GetService<HouseAdvertSource>();
    view._strip = &stripRect;
    view._panel = &panel;
    view._background = &background;
    view._canvas = &scene.GetService<Canvas>();
    // Reads the pointers set just above, so it must come after them.
    view.Follow();
    HouseAdvertPanel::CreateIn(scene, "HouseAdvert");
    return view;
}

bool HouseAdvertView::IsBannerDrawn() const {
    return _panel != nullptr && _panel->activeSelf();
}

void HouseAdvertView::Update(float dt) {
    (void)dt;
    Follow();
}

// Hiding comes before placing and showing after it, because TraceBanner reports the edge in
// _placedAt: a hide must name the old edge and a show the new one. For the height, 50 pixels at 2
// pixels per unit make a strip of 25 units.
void HouseAdvertView::Follow() {
    if (_house == nullptr) return;
    const bool visible = _house->IsBannerVisible();
    // A banner that goes is recorded where it stood, before the strip is placed again.
    if (!visible && _panel->activeSelf()) {
        _panel->SetActive(false);
        TraceBanner(false);
    }
    // The banner's height is in screen pixels; the strip is laid out in canvas units.
    PlaceStrip(_house->BannerPlace(), _house->settings().bannerHeight / _canvas->PixelsPerUnit());
    if (!visible) return;
    if (!_panel->activeSelf()) {
        _panel->SetActive(true);
        TraceBanner(true);
    }
    // Set on every visible frame, so a colour changed while the banner is up is picked up by the
    // next Follow.
    _background->SetColor(_house->BannerBackground());
}

void HouseAdvertView::PlaceStrip(BannerPosition position, float height) {
    // Follow calls this every frame; the layout is touched only when the edge or the height has
    // changed, for instance after the canvas scale changes.
    if (position == _placedAt && height == _placedHeight) return;
    // Positions other than TopCenter go to the bottom edge. Using the same value for the anchors
    // and the pivot makes the strip grow inwards from its edge.
    const float edge = position == BannerPosition::TopCenter ? 1.0f : 0.0f;
    _strip->SetAnchors({0.0f, edge}, {1.0f, edge});
    _strip->SetPivot({0.5f, edge});
    _strip->SetAnchoredPosition({0.0f, 0.0f});
    _strip->SetSizeDelta({0.0f, height});
    _placedAt = position;
    _placedHeight = height;
}

// Called only when the panel is switched on or off, so the trace gets one entry for each change
// and not one for each frame.
void HouseAdvertView::TraceBanner(bool visible) {
    Trace& trace = scene().GetService<Trace>();
    if (!trace.IsRecording()) return;
    const char* edge = _placedAt == BannerPosition::TopCenter ? "top" : "bottom";
    trace.Add("advert", {{"type", "banner"}, {"action", visible ? "show" : "hide"}, {"position", edge}});
}

}  // namespace KorvEngine
