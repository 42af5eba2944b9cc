#pragma once

#include "platform/core/Random.h"
#include "platform/device/AdvertSource.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/SceneService.h"

#include <cstdint>
#include <array>
#include <cstddef>
#include <deque>
#include <string>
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
    float bannerHeight = 50.0f;     // banner height in pixels, answered whether or not one loaded
    uint64_t seed = 1;              // seed of the fill draws (apart from the game's draws)
};

// A stand-in for an advert service on a desktop: house adverts that are "shown" for a few
// seconds of frame time and then closed, with the same events a real service raises, on the
// main thread in the input phase of a frame. Its fill rate and failures are settings, so a
// game can be run (and tested) with no adverts, with adverts always there, or with failures.
// Once an ad unit has been seen, loading, failing and retrying allocate nothing.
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
    // The kind of the full-screen advert on screen (meaningful while one is).
    AdvertKind ShowingKind() const { return _showingKind; }
    // Seconds until the full-screen advert on screen closes by itself (0 when none is).
    double SecondsLeftOnScreen() const;
    // The player closes the full-screen advert on screen now: it is hidden in the next step,
    // and a rewarded advert closed before its end grants no reward. Nothing when none shows.
    void CloseFullScreen();
    // Whether a banner is on screen now (loaded and asked to show).
    bool IsBannerVisible() const;
    // Where the banner on screen stands (the bottom centre when none shows).
    BannerPosition BannerPlace() const;
    // The colour behind the banner on screen (black when none shows).
    Color BannerBackground() const;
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
    // What a pending event does when it is due.
    enum class Due : uint8_t {
        Initialized,         // the service is ready
        LoadFailedNotReady,  // a load asked before the service was ready
        FinishLoad,          // a full-screen load ends (fill draw)
        DisplayFailed,       // a show ends as failed (with `error`)
        Displayed,           // a shown advert is on screen
        FinishShowing,       // a shown advert closes
        BannerNotReady,      // a banner made before the service was ready
        FinishBannerLoad,    // a banner load ends (fill draw)
    };
    // One event waiting for its time: plain values, so waiting and raising allocate nothing.
    struct Pending {
        double dueTime;
        uint64_t order;
        Due what;
        AdvertKind kind;
        AdvertErrorCode error;
        size_t unit;  // index into _units
        bool early = false;  // a showing the player closed before its end
    };
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        Color background = Color::Black();
        bool loaded = false;
        bool showRequested = false;  // asked to show, before or after it was created
    };
    // Everything known about one ad unit; kept for the whole run (in a deque, which never moves
    // it), so its id can be handed to the events by reference.
    struct Unit {
        std::string id;
        std::array<bool, 2> ready{};  // a loaded advert by AdvertKind
        Banner banner;
    };

    // Events the lists hold without growing.
    static constexpr size_t kEventRoom = 32;

    void After(double seconds, Due what, size_t unit, AdvertKind kind = AdvertKind::Interstitial,
               AdvertErrorCode error = AdvertErrorCode::Unspecified);
    void Run(const Pending& item);
    size_t UnitFor(const std::string& adUnitId);
    const Unit* FindUnit(const std::string& adUnitId) const;
    void FinishLoad(AdvertKind kind, size_t unit);
    void StartShowing(AdvertKind kind, size_t unit);
    void FinishShowing(AdvertKind kind, size_t unit, bool early);
    void LoadBanner(size_t unit);
    void FinishBannerLoad(size_t unit);
    bool FillDrawSucceeds();

    Scene& _scene;
    HouseAdvertSettings _settings;
    Random _fill;
    std::vector<Pending> _pending;
    std::vector<Pending> _due;  // this step's due events (kept for its capacity)
    std::deque<Unit> _units;
    double _now = 0.0;
    uint64_t _order = 0;
    bool _hasKey = false;
    bool _initialized = false;
    bool _showing = false;
    AdvertKind _showingKind = AdvertKind::Interstitial;
    double _showingEnds = 0.0;  // when the advert on screen closes by itself
};

}  // namespace KorvEngine
