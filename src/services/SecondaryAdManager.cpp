/*
 * Writes one fixed info line to the log for each advert event; the handlers keep no state and take
 * no arguments, so they can run in any order or repeatedly without affecting each other.
 */
#include "services/SecondaryAdManager.h"

#include "platform/core/Log.h"

namespace KorvProject {

using KorvEngine::Log;

void SecondaryAdManager::HandleAdLoaded() { Log::Info("HandleAdLoaded event received."); }
void SecondaryAdManager::HandleAdOpened() { Log::Info("HandleAdOpened event received"); }
void SecondaryAdManager::HandleAdClosing() { Log::Info("HandleAdClosing event received"); }
void SecondaryAdManager::HandleAdClosed() { Log::Info("HandleAdClosed event received"); }
void SecondaryAdManager::HandleAdLeftApplication() { Log::Info("HandleAdLeftApplication event received"); }
// These lines carry the word "Interstitial" while the banner lines above say only "Ad", which is
// how the two sets are told apart in the log.
void SecondaryAdManager::HandleInterstitialLoaded() { Log::Info("HandleInterstitialLoaded event received."); }
void SecondaryAdManager::HandleInterstitialOpened() { Log::Info("HandleInterstitialOpened event received"); }
void SecondaryAdManager::HandleInterstitialClosing() { Log::Info("HandleInterstitialClosing event received"); }
void SecondaryAdManager::HandleInterstitialClosed() { Log::Info("HandleInterstitialClosed event received"); }
void SecondaryAdManager::HandleInterstitialLeftApplication() {
    Log::Info("HandleInterstitialLeftApplication event received");
}

}  // namespace KorvProject
