#pragma once

#include "platform/scene/Component.h"

namespace KorvProject {

// The game's second advert wrapper, kept for a second advert service that this game does not
// use: its requests do nothing and it never has a banner, so the main menu's check for one
// leaves the screen as it is. Reached through KorvSystem.
class SecondaryAdManager : public KorvEngine::Component {
public:
    // Asks for a banner (nothing happens).
    void RequestBanner() {}
    // Shows the banner (nothing happens).
    void ShowBanner() {}
    // Hides the banner (nothing happens).
    void HideBanner() {}
    // Asks for an interstitial (nothing happens).
    void RequestInterstitial() {}
    // Shows an interstitial (nothing happens).
    void ShowInterstitial() {}
    // Whether this wrapper has a banner on screen: never.
    bool isHasBanner() const { return false; }

    // The service's banner events, each written to the log (nothing subscribes them).
    void HandleAdLoaded();
    void HandleAdOpened();
    void HandleAdClosing();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    // The service's interstitial events, each written to the log (nothing subscribes them).
    void HandleInterstitialLoaded();
    void HandleInterstitialOpened();
    void HandleInterstitialClosing();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
};

}  // namespace KorvProject
