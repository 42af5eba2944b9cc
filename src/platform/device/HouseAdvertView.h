#pragma once

#include "platform/core/Color.h"
#include "platform/device/AdvertSource.h"
#include "platform/scene/Component.h"

#include <string>

namespace KorvEngine {

class Canvas;
class GameObject;
class HouseAdvertSource;
class Image;
class RectTransform;
class Scene;

// Shows the house banner where a player sees it: a strip across the whole width of the canvas,
// at the bottom (or top) of the screen, as tall as the house banner's height in pixels, drawn
// above the interface while the house adverts show the banner and hidden otherwise. It sits on
// a top object of the interface and follows the simulator every frame. Each time the banner
// appears or goes it leaves an "advert" trace record (type banner, action show or hide, and the
// edge of the screen it stands at, top or bottom).
class HouseAdvertView : public Component {
public:
    // The drawing order of the strip among the interface's top rects (above the screens).
    static constexpr int kSortOrder = 20000;

    // Adds the banner strip (hidden until the house adverts show a banner) to the scene, and the
    // panel of the full-screen house adverts (HouseAdvertPanel).
    static HouseAdvertView& CreateIn(Scene& scene, std::string name);

    // Whether the banner is drawn now.
    bool IsBannerDrawn() const;
    // The strip the banner is drawn on.
    RectTransform& bannerRect() const { return *_strip; }

protected:
    void Update(float dt) override;

private:
    void Follow();
    void PlaceStrip(BannerPosition position, float height);
    void TraceBanner(bool visible);

    HouseAdvertSource* _house = nullptr;
    const Canvas* _canvas = nullptr;  // a scene service: outlives this component
    RectTransform* _strip = nullptr;
    GameObject* _panel = nullptr;
    Image* _background = nullptr;
    BannerPosition _placedAt = BannerPosition::BottomCenter;
    float _placedHeight = -1.0f;  // canvas units; negative: never placed
};

}  // namespace KorvEngine
