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

// What the house banner shows over its background.
constexpr const char* kBannerText = "House advert";
constexpr int kFontSize = 28;
constexpr Color kTextColor{1.0f, 0.85f, 0.3f, 1.0f};

RectTransform& Stretched(GameObject& object) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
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

    GameObject& text = scene.CreateObject("HouseBannerText", &panel);
    Stretched(text);
    auto& label = text.AddComponent<Label>();
    label.SetText(kBannerText);
    label.SetFontSize(kFontSize);
    label.SetColor(kTextColor);
    panel.SetActive(false);

    auto& view = strip.AddComponent<HouseAdvertView>();
    view._house = &scene.GetService<HouseAdvertSource>();
    view._strip = &stripRect;
    view._panel = &panel;
    view._background = &background;
    view._canvas = &scene.GetService<Canvas>();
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
    _background->SetColor(_house->BannerBackground());
}

void HouseAdvertView::PlaceStrip(BannerPosition position, float height) {
    if (position == _placedAt && height == _placedHeight) return;
    const float edge = position == BannerPosition::TopCenter ? 1.0f : 0.0f;
    _strip->SetAnchors({0.0f, edge}, {1.0f, edge});
    _strip->SetPivot({0.5f, edge});
    _strip->SetAnchoredPosition({0.0f, 0.0f});
    _strip->SetSizeDelta({0.0f, height});
    _placedAt = position;
    _placedHeight = height;
}

void HouseAdvertView::TraceBanner(bool visible) {
    Trace& trace = scene().GetService<Trace>();
    if (!trace.IsRecording()) return;
    const char* edge = _placedAt == BannerPosition::TopCenter ? "top" : "bottom";
    trace.Add("advert", {{"type", "banner"}, {"action", visible ? "show" : "hide"}, {"position", edge}});
}

}  // namespace KorvEngine
