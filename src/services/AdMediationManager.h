#pragma once

#include "platform/device/AdvertSource.h"
#include "platform/core/Trace.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"
#include "services/ServicesConfig.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvProject {

// The game's adverts: keeps one interstitial and one rewarded advert loaded, shows one on
// request and tells whether it was shown (or the reward earned), and puts a banner at the
// bottom of the screen. Reached through KorvSystem. Every show request leaves "advert" trace
// records: "show" when the advert goes on screen, then "close" with its answer when it has
// gone, or "refuse" with the answer false when nothing could be shown.
class AdMediationManager : public KorvEngine::Component {
public:
    // Whether an interstitial is on screen (also the state before the advert service is ready).
    enum class InterstitialState : int32_t { Showing = 0, ShowingComplete = 1 };
    // Whether a rewarded advert is on screen (also the state before the advert service is ready).
    enum class RewardAdsState : int32_t { Showing = 0, ShowComplete = 1 };

    // Takes the ad units, the SDK key and the simulator settings (before Init).
    void Configure(const AdvertSettings& settings);
    // Uses this advert source instead of the scene's house adverts (before the first advert
    // operation; not owned, must outlive this component).
    void UseAdvertSource(KorvEngine::AdvertSource& source);

    // Starts the advert service; adverts load once it reports that it is ready.
    void Init();
    // Shows an interstitial; true once it was shown and closed, false at once when none can be.
    KorvEngine::Task<bool> ShowInterstitialAsync();
    // Shows a rewarded advert; true when the player earned the reward.
    KorvEngine::Task<bool> ShowRewardedAdAsync();
    // Whether a rewarded advert is loaded.
    bool IsRewardedAdsReady() const;
    // Shows an interstitial if one is loaded, without waiting for it.
    void ShowInterstitial();
    // How far the interface is lifted above the banner, in pixels: the banner's height for this
    // screen with a margin, answered from the start whether or not a banner shows.
    float GetBannerHeight();
    // Shows or hides the banner (a show asked before the advert service is ready stands).
    void ChangeBannerVisibility(bool isShow);
    // Asks for the next interstitial.
    void LoadInterstitial();
    // Asks for the next rewarded advert.
    void LoadRewardedAd();
    // Advert revenue is not forwarded anywhere.
    void TrackAdRevenue(std::string_view adUnitId);

    // Whether an interstitial is on screen now.
    InterstitialState interstitialState() const { return _interstitialState; }
    // Whether a rewarded advert is on screen now.
    RewardAdsState rewardAdsState() const { return _rewardAdsState; }
    // Whether the rewarded advert now or last on screen granted its reward.
    bool isRewardAdsReceivedReward() const { return _isRewardAdsReceivedReward; }
    // Whether the banner was asked to be shown.
    bool isBannerShowing() const { return _isBannerShowing; }
    // The ad units and simulator settings in use.
    const AdvertSettings& settings() const { return _settings; }

    // Seconds after a failed rewarded load before the next try.
    static constexpr double kRewardedRetrySeconds = 10.0;
    // Whether a rewarded load is waiting to be tried again.
    bool isRewardedRetryWaiting() const { return _rewardedRetryWaiting; }

    ~AdMediationManager() override;

protected:
    void Update(float dt) override;
    void OnDestroy() override;

private:
    static KorvEngine::Task<bool> ShowInterstitialTask(KorvEngine::Ref<AdMediationManager> self);
    static KorvEngine::Task<bool> ShowRewardedTask(KorvEngine::Ref<AdMediationManager> self);

    KorvEngine::AdvertSource& Source();
    const KorvEngine::AdvertSource* SourceIfChosen() const { return _source; }
    void OnSourceInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void SubscribeInterstitialEvents();
    void SubscribeRewardedEvents();
    void SubscribeBannerEvents();
    void OnRewardedLoadFailed(KorvEngine::AdvertErrorCode code);
    void LogRewardedLoadFailureOnce(KorvEngine::AdvertErrorCode code);
    void UnsubscribeAll();
    bool IsInterstitialReady() const;
    float ScreenWidth() const;
    void TraceShow(KorvEngine::AdvertKind kind);
    void TraceAnswer(KorvEngine::AdvertKind kind, std::string_view action, bool answer);
    KorvEngine::Trace* RecordingTrace();

    AdvertSettings _settings;
    KorvEngine::AdvertSource* _source = nullptr;
    std::vector<std::function<void()>> _unsubscribers;  // one per event handler subscribed
    InterstitialState _interstitialState = InterstitialState::Showing;
    RewardAdsState _rewardAdsState = RewardAdsState::Showing;
    bool _isRewardAdsReceivedReward = false;
    bool _isBannerShowing = false;
    bool _initStarted = false;
    bool _interstitialDisplayFailed = false;
    bool _rewardedDisplayFailed = false;
    // The retry of a failed rewarded load: one kept timer, so waiting allocates nothing.
    bool _rewardedRetryWaiting = false;
    double _rewardedRetryTime = 0.0;  // scene time at which the retry is due
    // Failed rewarded loads since the last one that loaded: the line is written at the first
    // (and again when the error changes), not at every retry.
    bool _rewardedFailureLogged = false;
    KorvEngine::AdvertErrorCode _rewardedFailureCode = KorvEngine::AdvertErrorCode::Unspecified;
    bool _usesHouseAdverts = false;  // the source is the scene's house adverts, configured here
};

}  // namespace KorvProject
