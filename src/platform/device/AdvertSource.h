#pragma once

#include "platform/core/Color.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace KorvEngine {

// The two kinds of full-screen advert.
enum class AdvertKind : int32_t {
    Interstitial = 0,  // shown between parts of a game, closed by the player
    Rewarded = 1,      // watched by choice, grants a reward when watched to the end
};

// Why an advert could not be loaded or shown.
enum class AdvertErrorCode : int32_t {
    Unspecified = 0,     // the source gave no reason
    NoFill = 1,          // no advert was available for the ad unit
    NotInitialized = 2,  // the source was asked before its initialisation ended
    NotReady = 3,        // a show was asked with no advert loaded
    NetworkError = 4,    // the advert could not be fetched
    DisplayFailed = 5,   // a loaded advert could not be put on screen
};

// The name of an error code ("NoFill"); "" for a value that is no member.
std::string_view ToString(AdvertErrorCode code);

// Where a banner stands on the screen.
enum class BannerPosition : int32_t { BottomCenter = 0, TopCenter = 1 };

// What a source reports about the full-screen adverts of one kind. Every event names the ad
// unit it concerns and is raised on the main thread.
struct FullScreenAdvertEvents {
    EventOf<const std::string&> loaded;                          // an advert is ready to show
    EventOf<const std::string&, AdvertErrorCode> loadFailed;     // no advert could be loaded
    EventOf<const std::string&, AdvertErrorCode> displayFailed;  // a show request failed
    EventOf<const std::string&> displayed;                       // the advert is on screen
    EventOf<const std::string&> clicked;                         // the player tapped the advert
    EventOf<const std::string&> rewardReceived;                  // a rewarded advert was watched
    EventOf<const std::string&> hidden;                          // the advert was closed
    EventOf<const std::string&> revenuePaid;                     // the showing earned revenue
};

// What a source reports about its banner.
struct BannerAdvertEvents {
    EventOf<const std::string&> loaded;
    EventOf<const std::string&, AdvertErrorCode> loadFailed;
    EventOf<const std::string&> clicked;
    EventOf<const std::string&> revenuePaid;
};

// Where adverts come from: the operations a game uses of an advert service (full-screen
// adverts per ad unit, a banner) and the events it answers with. Requests return at once; the
// outcome comes later as an event, always on the main thread.
class AdvertSource {
public:
    virtual ~AdvertSource() = default;

    // Gives the key that identifies the publisher (kept secret: never logged).
    virtual void SetSdkKey(std::string_view key) = 0;
    // Starts the source; `initialized` is raised when it is ready.
    virtual void Initialize() = 0;
    // Asks for one advert of the kind for the ad unit to be loaded.
    virtual void Load(AdvertKind kind, const std::string& adUnitId) = 0;
    // Whether an advert of the kind is loaded and may be shown for the ad unit.
    virtual bool IsReady(AdvertKind kind, const std::string& adUnitId) const = 0;
    // Puts the loaded advert of the kind on screen (displayed … hidden, or displayFailed).
    virtual void Show(AdvertKind kind, const std::string& adUnitId) = 0;

    // Makes the banner of the ad unit at a place on the screen (hidden until shown).
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    // Sets the colour behind the banner.
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    // Shows the banner of the ad unit.
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    // Hides the banner of the ad unit.
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // The banner's height in pixels for a screen of this width (0 when the source has none).
    virtual float AdaptiveBannerHeight(float screenWidth) const = 0;

    // The events of one full-screen kind.
    FullScreenAdvertEvents& events(AdvertKind kind) {
        return kind == AdvertKind::Interstitial ? interstitialEvents : rewardedEvents;
    }

    Event initialized;                         // the source finished starting
    FullScreenAdvertEvents interstitialEvents;
    FullScreenAdvertEvents rewardedEvents;
    BannerAdvertEvents bannerEvents;
};

}  // namespace KorvEngine
