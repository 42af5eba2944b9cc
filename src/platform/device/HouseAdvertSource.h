#pragma once

#include "platform/core/Random.h"
#include "platform/device/AdvertSource.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/SceneService.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace KorvEngine {

class Scene;

// How the house advert simulator behaves.
struct HouseAdvertSettings {
    float fillRate = 0.0f;          // chance 0…1 that a load finds an advert (0: never one)
    float initializeSeconds = 0.5f; // time from Initialize to `initialized`
    float loadSeconds = 1.0f;       // time from a load request to loaded / loadFailed
    float displaySeconds = 5.0f;    // how long a full-screen advert stays on screen
    bool watchToEnd = true;         // whether a rewarded advert is watched through (reward)
    bool failDisplay = false;       // every show fails with displayFailed (to test failures)
    float bannerHeight = 50.0f;     // banner height in pixels once a banner advert loaded
    uint64_t seed = 1;              // seed of the fill draws (apart from the game's draws)
};

// A stand-in for an advert service on a desktop: house adverts that are "shown" for a few
// seconds of frame time and then closed, with the same events a real service raises, on the
// main thread in the input phase of a frame. Its fill rate and failures are settings, so a
// game can be run (and tested) with no adverts, with adverts always there, or with failures.
class HouseAdvertSource : public AdvertSource, public SceneService, public FrameSystem {
public:
    explicit HouseAdvertSource(Scene& scene);
    ~HouseAdvertSource() override;
    HouseAdvertSource(const HouseAdvertSource&) = delete;
    HouseAdvertSource& operator=(const HouseAdvertSource&) = delete;

    // Changes how the simulator behaves from now on (the fill draws restart from its seed).
    void Configure(const HouseAdvertSettings& settings);
    // How the simulator behaves.
    const HouseAdvertSettings& settings() const { return _settings; }
    // Whether a full-screen house advert is on screen now.
    bool IsShowingFullScreen() const { return _showing; }
    // Whether the banner is on screen now.
    bool IsBannerVisible() const;
    // Whether a publisher key was given (house adverts run without one).
    bool HasSdkKey() const { return _hasKey; }

    // The advert service's operations, as AdvertSource describes them.
    void SetSdkKey(std::string_view key) override;
    void Initialize() override;
    void Load(AdvertKind kind, const std::string& adUnitId) override;
    bool IsReady(AdvertKind kind, const std::string& adUnitId) const override;
    void Show(AdvertKind kind, const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    float AdaptiveBannerHeight(float screenWidth) const override;

    // Raises the events that are due (the scene calls this in its input phase).
    void Step(Scene& scene, float dt) override;

private:
    struct Pending {
        double dueTime;
        uint64_t order;
        std::function<void()> action;
    };
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        Color background = Color::Black();
        bool loaded = false;
        bool showRequested = false;
    };
    using Slot = std::pair<AdvertKind, std::string>;

    void After(double seconds, std::function<void()> action);
    void FinishLoad(AdvertKind kind, const std::string& adUnitId);
    void StartShowing(AdvertKind kind, const std::string& adUnitId);
    void FinishShowing(AdvertKind kind, const std::string& adUnitId);
    void LoadBanner(const std::string& adUnitId);
    bool FillDrawSucceeds();

    Scene& _scene;
    HouseAdvertSettings _settings;
    Random _fill;
    std::vector<Pending> _pending;
    std::map<Slot, bool> _ready;  // loaded adverts by kind and ad unit
    std::map<std::string, Banner> _banners;
    std::vector<std::string> _bannerShowRequests;  // asked before the banner was created
    double _now = 0.0;
    uint64_t _order = 0;
    bool _hasKey = false;
    bool _initialized = false;
    bool _showing = false;
};

}  // namespace KorvEngine
