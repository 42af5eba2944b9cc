/*
 * Runs the game's adverts against one AdvertSource: the one given to UseAdvertSource, or else the
 * scene's HouseAdvertSource. Init starts that source, whose initialized event then subscribes the
 * handlers, asks for the first loads and creates the banner. An awaited show is a coroutine that
 * sets a state to Showing, waits frame by frame until an event handler sets it back, and forms its
 * answer from the flags the handlers left. A failed rewarded load is tried again from Update.
 * Subscriptions are kept as undo functions, run when the component goes.
 */
#include "services/AdMediationManager.h"

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/HouseAdvertSource.h"
#include "platform/scene/Scene.h"

namespace KorvProject {

using KorvEngine::AdvertErrorCode;
using KorvEngine::AdvertKind;
using KorvEngine::Log;
using KorvEngine::Ref;
using KorvEngine::Task;

namespace {

// Keeps one subscription and the way to undo it.
template <typename... Args, typename Handler>
std::function<void()> Listen(KorvEngine::EventOf<Args...>& event, Handler handler) {
    KorvEngine::EventHandle handle = event.Subscribe(std::move(handler));
    // The closure refers to the event itself, so the source has to exist still when it runs. It is
    // mutable so that Unsubscribe gets a non-const handle.
    return [&event, handle]() mutable { event.Unsubscribe(handle); };
}

// The advert kind as the trace names it.
std::string_view AdvertTypeName(AdvertKind kind) {
    return kind == AdvertKind::Interstitial ? "interstitial" : "rewarded";
}

}  // namespace

void AdMediationManager::Configure(const AdvertSettings& settings) {
    _settings = settings;
    // Settings that arrive after Source() has picked the house adverts are passed on here; earlier
    // ones are handed over by Source() itself.
    if (_usesHouseAdverts) scene().GetService<KorvEngine::HouseAdvertSource>().Configure(_settings.house);
}

void AdMediationManager::UseAdvertSource(KorvEngine::AdvertSource& source) {
    // With the pointer set, Source() no longer falls back to the house adverts.
    _source = &source;
}

void AdMediationManager::Init() {
    if (_initStarted) {
        Log::Warning("The adverts were already started; the second start is ignored");
        return;
    }
    // Stays set for the component's life, as a second start would subscribe to initialized again.
    _initStarted = true;
    KorvEngine::AdvertSource& source = Source();
    // Subscribed before Initialize, so a source that reports ready within that call is heard too.
    _unsubscribers.push_back(Listen(source.initialized, [this] { OnSourceInitialized(); }));
    source.SetSdkKey(_settings.sdkKey.Reveal());
    source.Initialize();
}

Task<bool> AdMediationManager::ShowInterstitialAsync() {
    // The coroutine is static and holds a Ref instead of this, so it can notice between frames
    // that the component has gone.
    return ShowInterstitialTask(Ref<AdMediationManager>(this));
}

Task<bool> AdMediationManager::ShowRewardedAdAsync() {
    return ShowRewardedTask(Ref<AdMediationManager>(this));
}

bool AdMediationManager::IsRewardedAdsReady() const {
    const KorvEngine::AdvertSource* source = SourceIfChosen();
    // Source() could pick and configure the house adverts, which a const query must not do. With
    // no source chosen yet, the answer is false.
    return source != nullptr && source->IsReady(AdvertKind::Rewarded, _settings.rewardedAdUnitId);
}

void AdMediationManager::ShowInterstitial() {
    // Goes straight to the source without setting _interstitialState to Showing, so no task waits
    // for the close.
    if (IsInterstitialReady()) Source().Show(AdvertKind::Interstitial, _settings.interstitialAdUnitId);
}

float AdMediationManager::GetBannerHeight() {
    constexpr float kBannerMargin = 1.4f;
    // An adaptive height of 50 gives 50 * 1.4 = 70. Source() picks the house adverts if need be,
    // so this can be asked before Init.
    return Source().AdaptiveBannerHeight(ScreenWidth()) * kBannerMargin;
}

void AdMediationManager::ChangeBannerVisibility(bool isShow) {
    // A repeated request ends here, so the source is called only when the wish changes.
    if (isShow == _isBannerShowing) return;
    if (isShow) {
        Source().ShowBanner(_settings.bannerAdUnitId);
    } else {
        Source().HideBanner(_settings.bannerAdUnitId);
    }
    // Also remembers a request made before the banner exists; InitializeBannerAds reads it to ask
    // again.
    _isBannerShowing = isShow;
}

void AdMediationManager::LoadInterstitial() {
    Source().Load(AdvertKind::Interstitial, _settings.interstitialAdUnitId);
}

void AdMediationManager::LoadRewardedAd() {
    Source().Load(AdvertKind::Rewarded, _settings.rewardedAdUnitId);
}

void AdMediationManager::TrackAdRevenue(std::string_view adUnitId) {
    (void)adUnitId;
}

AdMediationManager::~AdMediationManager() {
    // Covers a component deleted without OnDestroy; after OnDestroy the list is already empty and
    // this does nothing.
    UnsubscribeAll();
}

void AdMediationManager::Update(float dt) {
    (void)dt;
    if (!_rewardedRetryWaiting || scene().time().timeSinceLevelLoad() < _rewardedRetryTime) return;
    // Cleared before the load, so that a failure reported within the call can set a new wait
    // without it being wiped here.
    _rewardedRetryWaiting = false;
    LoadRewardedAd();
}

void AdMediationManager::OnDestroy() {
    UnsubscribeAll();
}

Task<bool> AdMediationManager::ShowInterstitialTask(Ref<AdMediationManager> self) {
    if (!self) co_return false;
    // The state starts as Showing, so a request before the source is ready is refused here, as is
    // a second one while an advert is on screen.
    if (self->_interstitialState != InterstitialState::ShowingComplete || !self->IsInterstitialReady()) {
        self->TraceAnswer(AdvertKind::Interstitial, "refuse", false);
        co_return false;
    }
    // The flag and the state are set before Show, because a source may raise displayFailed or
    // hidden within that call. Setting them afterwards would wipe the result and leave the loop
    // below waiting.
    self->_interstitialDisplayFailed = false;
    self->_interstitialState = InterstitialState::Showing;
    self->TraceShow(AdvertKind::Interstitial);
    try {
        self->Source().Show(AdvertKind::Interstitial, self->_settings.interstitialAdUnitId);
    } catch (...) {
        // The service broke down: nothing is on screen, so the next advert may be asked for.
        self->_interstitialState = InterstitialState::ShowingComplete;
        // Gives the "show" record its closing answer before the caller gets the exception in place
        // of a result.
        self->TraceAnswer(AdvertKind::Interstitial, "close", false);
        throw;
    }
    while (self && self->_interstitialState == InterstitialState::Showing) co_await KorvEngine::NextFrame();
    // The loop also ends when the component is destroyed, so self is checked again before it is
    // used.
    if (!self) co_return false;
    // Asked for after a failed display as well, since the interstitial's displayFailed handler
    // does not load.
    self->LoadInterstitial();
    // A close through hidden leaves the flag false and answers true; displayFailed sets it and
    // answers false.
    const bool shown = !self->_interstitialDisplayFailed;
    self->TraceAnswer(AdvertKind::Interstitial, "close", shown);
    co_return shown;
}

Task<bool> AdMediationManager::ShowRewardedTask(Ref<AdMediationManager> self) {
    if (!self) co_return false;
    // Showing is the starting value here too, so requests are refused until InitializeRewardedAds
    // has run.
    if (self->_rewardAdsState != RewardAdsState::ShowComplete || !self->IsRewardedAdsReady()) {
        self->TraceAnswer(AdvertKind::Rewarded, "refuse", false);
        co_return false;
    }
    self->_rewardedDisplayFailed = false;
    // The reward of the advert before is still noted here and would otherwise be granted again for
    // this one.
    self->_isRewardAdsReceivedReward = false;
    self->_rewardAdsState = RewardAdsState::Showing;
    self->TraceShow(AdvertKind::Rewarded);
    try {
        self->Source().Show(AdvertKind::Rewarded, self->_settings.rewardedAdUnitId);
    } catch (...) {
        // Left at Showing, the state would make each later request be refused.
        self->_rewardAdsState = RewardAdsState::ShowComplete;
        self->TraceAnswer(AdvertKind::Rewarded, "close", false);
        throw;
    }
    while (self && self->_rewardAdsState == RewardAdsState::Showing) co_await KorvEngine::NextFrame();
    if (!self) co_return false;
    // A failed display already asked for the next advert.
    if (!self->_rewardedDisplayFailed) self->LoadRewardedAd();
    // The answer is the reward, not the display: an advert closed without rewardReceived gives
    // false although it was on screen.
    self->TraceAnswer(AdvertKind::Rewarded, "close", self->_isRewardAdsReceivedReward);
    co_return self->_isRewardAdsReceivedReward;
}

KorvEngine::AdvertSource& AdMediationManager::Source() {
    // Chosen at first use, which leaves time for UseAdvertSource. The house adverts get the
    // settings known by now, and the flag lets Configure send them later ones.
    if (_source == nullptr) {
        auto& house = scene().GetService<KorvEngine::HouseAdvertSource>();
        house.Configure(_settings.house);
        _source = &house;
        _usesHouseAdverts = true;
    }
    return *_source;
}

void AdMediationManager::OnSourceInitialized() {
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

void AdMediationManager::InitializeInterstitialAds() {
    // The handlers come before the first load, so an answer given within the Load call is not
    // missed.
    SubscribeInterstitialEvents();
    _interstitialState = InterstitialState::ShowingComplete;
    LoadInterstitial();
}

void AdMediationManager::InitializeRewardedAds() {
    SubscribeRewardedEvents();
    // Leaving the starting value opens the rewarded shows; from here a request is refused only
    // while one is on screen or none is loaded.
    _rewardAdsState = RewardAdsState::ShowComplete;
    LoadRewardedAd();
}

void AdMediationManager::InitializeBannerAds() {
    SubscribeBannerEvents();
    KorvEngine::AdvertSource& source = Source();
    source.CreateBanner(_settings.bannerAdUnitId, KorvEngine::BannerPosition::BottomCenter);
    source.SetBannerBackgroundColor(_settings.bannerAdUnitId, KorvEngine::Color::Black());
    // The banner is made hidden; a show asked for before it existed (the start-up request) is
    // asked again now, so the banner shows whatever the service did with the early request.
    const bool showAsked = _isBannerShowing;
    // ChangeBannerVisibility(true) returns at once while the flag is true, so it is cleared before
    // asking again.
    _isBannerShowing = false;
    if (showAsked) ChangeBannerVisibility(true);
}

void AdMediationManager::SubscribeInterstitialEvents() {
    KorvEngine::FullScreenAdvertEvents& events = Source().interstitialEvents;
    _unsubscribers.push_back(Listen(events.loaded, [](const std::string&) { Log::Info("Interstitial loaded"); }));
    _unsubscribers.push_back(Listen(events.loadFailed, [](const std::string&, AdvertErrorCode code) {
        Log::Info("Interstitial failed to load with error code: {}", KorvEngine::ToString(code));
    }));
    _unsubscribers.push_back(Listen(events.displayFailed, [this](const std::string&, AdvertErrorCode code) {
        Log::Info("Interstitial failed to display with error code: {}", KorvEngine::ToString(code));
        // A show waiting for this advert ends now, as not shown.
        if (_interstitialState == InterstitialState::Showing) {
            _interstitialDisplayFailed = true;
            _interstitialState = InterstitialState::ShowingComplete;
        }
    }));
    _unsubscribers.push_back(Listen(events.hidden, [this](const std::string&) {
        Log::Info("Interstitial dismissed");
        // Ends the wait in ShowInterstitialTask at its next check.
        _interstitialState = InterstitialState::ShowingComplete;
    }));
    _unsubscribers.push_back(
        Listen(events.revenuePaid, [](const std::string&) { Log::Info("Interstitial revenue paid"); }));
}

void AdMediationManager::SubscribeRewardedEvents() {
    KorvEngine::FullScreenAdvertEvents& events = Source().rewardedEvents;
    _unsubscribers.push_back(Listen(events.loaded, [this](const std::string&) {
        Log::Info("Rewarded ad loaded");
        // After a successful load the next failure is logged again, even with the same code.
        _rewardedFailureLogged = false;
    }));
    _unsubscribers.push_back(
        Listen(events.loadFailed, [this](const std::string&, AdvertErrorCode code) { OnRewardedLoadFailed(code); }));
    _unsubscribers.push_back(Listen(events.displayFailed, [this](const std::string&, AdvertErrorCode code) {
        Log::Info("Rewarded ad failed to display with error code: {}", KorvEngine::ToString(code));
        // Stands outside the check below, so the next advert is asked for whether or not a show is
        // waiting.
        LoadRewardedAd();
        // A show waiting for this advert ends now, with no reward.
        if (_rewardAdsState == RewardAdsState::Showing) {
            // Tells ShowRewardedTask that the next load is already asked for.
            _rewardedDisplayFailed = true;
            _rewardAdsState = RewardAdsState::ShowComplete;
        }
    }));
    _unsubscribers.push_back(
        Listen(events.displayed, [](const std::string&) { Log::Info("Rewarded ad displayed"); }));
    _unsubscribers.push_back(Listen(events.clicked, [](const std::string&) { Log::Info("Rewarded ad clicked"); }));
    _unsubscribers.push_back(Listen(events.hidden, [this](const std::string&) {
        _rewardAdsState = RewardAdsState::ShowComplete;
        Log::Info("Rewarded ad dismissed");
    }));
    _unsubscribers.push_back(Listen(events.rewardReceived, [this](const std::string&) {
        Log::Info("Rewarded ad received reward");
        // Only noted here; the waiting task reads it once hidden has ended the show.
        _isRewardAdsReceivedReward = true;
    }));
    _unsubscribers.push_back(
        Listen(events.revenuePaid, [](const std::string&) { Log::Info("Rewarded ad revenue paid"); }));
}

void AdMediationManager::SubscribeBannerEvents() {
    // The banner's handlers only log, so its visibility rests on _isBannerShowing alone.
    KorvEngine::BannerAdvertEvents& events = Source().bannerEvents;
    _unsubscribers.push_back(Listen(events.loaded, [](const std::string&) { Log::Info("Banner ad loaded"); }));
    _unsubscribers.push_back(Listen(events.loadFailed, [](const std::string&, AdvertErrorCode code) {
        Log::Info("Banner ad failed to load with error code: {}", KorvEngine::ToString(code));
    }));
    _unsubscribers.push_back(Listen(events.clicked, [](const std::string&) { Log::Info("Banner ad clicked"); }));
    _unsubscribers.push_back(
        Listen(events.revenuePaid, [](const std::string&) { Log::Info("Banner ad revenue paid"); }));
}

void AdMediationManager::OnRewardedLoadFailed(AdvertErrorCode code) {
    LogRewardedLoadFailureOnce(code);
    // Tried again later; until then the rewarded adverts stay unavailable.
    _rewardedRetryWaiting = true;
    // A failure at 42 s is due again at 52 s; Update compares this with the same level clock.
    _rewardedRetryTime = scene().time().timeSinceLevelLoad() + kRewardedRetrySeconds;
}

void AdMediationManager::LogRewardedLoadFailureOnce(AdvertErrorCode code) {
    // Retries failing with codes A, A, B write two lines: the second A is skipped, and B is
    // written because the code changed.
    if (_rewardedFailureLogged && code == _rewardedFailureCode) return;
    Log::Info("Rewarded ad failed to load with error code: {}", KorvEngine::ToString(code));
    _rewardedFailureLogged = true;
    _rewardedFailureCode = code;
}

void AdMediationManager::UnsubscribeAll() {
    for (auto& unsubscribe : _unsubscribers) unsubscribe();
    // Emptied so that a second call undoes nothing twice.
    _unsubscribers.clear();
}

bool AdMediationManager::IsInterstitialReady() const {
    const KorvEngine::AdvertSource* source = SourceIfChosen();
    return source != nullptr && source->IsReady(AdvertKind::Interstitial, _settings.interstitialAdUnitId);
}

// The trace names the advert kind in its "type" field: "kind" is the record's own.
void AdMediationManager::TraceShow(AdvertKind kind) {
    if (KorvEngine::Trace* trace = RecordingTrace()) {
        trace->Add("advert", {{"type", AdvertTypeName(kind)}, {"action", "show"}});
    }
}

void AdMediationManager::TraceAnswer(AdvertKind kind, std::string_view action, bool answer) {
    if (KorvEngine::Trace* trace = RecordingTrace()) {
        // The answer's key depends on the kind: a refused interstitial has "shown" false, a
        // refused rewarded advert "rewarded" false.
        trace->Add("advert", {{"type", AdvertTypeName(kind)},
                              {"action", action},
                              {kind == AdvertKind::Interstitial ? "shown" : "rewarded", answer}});
    }
}

KorvEngine::Trace* AdMediationManager::RecordingTrace() {
    KorvEngine::Trace& trace = scene().GetService<KorvEngine::Trace>();
    // Null means that nothing is being recorded, so the callers skip building the record.
    return trace.IsRecording() ? &trace : nullptr;
}

float AdMediationManager::ScreenWidth() const {
    // With no current engine the default width is used, so GetBannerHeight still has a width to
    // work with.
    if (KorvEngine::Engine* engine = KorvEngine::Engine::Current()) {
        return static_cast<float>(engine->device().ScreenWidth());
    }
    return static_cast<float>(KorvEngine::Device::DEFAULT_SCREEN_WIDTH);
}

}  // namespace KorvProject
