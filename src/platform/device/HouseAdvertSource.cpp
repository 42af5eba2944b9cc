#include "platform/device/HouseAdvertSource.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <iterator>

namespace KorvEngine {

HouseAdvertSource::HouseAdvertSource(Scene& scene) : _scene(scene), _fill(_settings.seed) {
    _scene.AddFrameSystem(FramePhase::Input, *this);
}

HouseAdvertSource::~HouseAdvertSource() {
    _scene.RemoveFrameSystem(FramePhase::Input, *this);
}

void HouseAdvertSource::Configure(const HouseAdvertSettings& settings) {
    _settings = settings;
    _fill.Seed(settings.seed);
}

bool HouseAdvertSource::IsBannerVisible() const {
    return std::any_of(_banners.begin(), _banners.end(),
                       [](const auto& entry) { return entry.second.loaded && entry.second.showRequested; });
}

void HouseAdvertSource::SetSdkKey(std::string_view key) {
    // House adverts need no publisher key; only whether one was given is kept.
    _hasKey = !key.empty();
}

void HouseAdvertSource::Initialize() {
    After(_settings.initializeSeconds, [this] {
        _initialized = true;
        initialized.Raise();
    });
}

void HouseAdvertSource::Load(AdvertKind kind, const std::string& adUnitId) {
    if (!_initialized) {
        After(0.0, [this, kind, adUnitId] { events(kind).loadFailed.Raise(adUnitId, AdvertErrorCode::NotInitialized); });
        return;
    }
    After(_settings.loadSeconds, [this, kind, adUnitId] { FinishLoad(kind, adUnitId); });
}

bool HouseAdvertSource::IsReady(AdvertKind kind, const std::string& adUnitId) const {
    const auto found = _ready.find(Slot{kind, adUnitId});
    return found != _ready.end() && found->second;
}

void HouseAdvertSource::Show(AdvertKind kind, const std::string& adUnitId) {
    if (_showing || !IsReady(kind, adUnitId)) {
        After(0.0, [this, kind, adUnitId] { events(kind).displayFailed.Raise(adUnitId, AdvertErrorCode::NotReady); });
        return;
    }
    _ready[Slot{kind, adUnitId}] = false;
    if (_settings.failDisplay) {
        After(0.0, [this, kind, adUnitId] { events(kind).displayFailed.Raise(adUnitId, AdvertErrorCode::DisplayFailed); });
        return;
    }
    StartShowing(kind, adUnitId);
}

void HouseAdvertSource::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    Banner& banner = _banners[adUnitId];
    banner.position = position;
    const auto asked = std::find(_bannerShowRequests.begin(), _bannerShowRequests.end(), adUnitId);
    if (asked != _bannerShowRequests.end()) {
        banner.showRequested = true;
        _bannerShowRequests.erase(asked);
    }
    LoadBanner(adUnitId);
}

void HouseAdvertSource::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    const auto found = _banners.find(adUnitId);
    if (found != _banners.end()) found->second.background = color;
}

void HouseAdvertSource::ShowBanner(const std::string& adUnitId) {
    const auto found = _banners.find(adUnitId);
    if (found != _banners.end()) {
        found->second.showRequested = true;
    } else if (std::find(_bannerShowRequests.begin(), _bannerShowRequests.end(), adUnitId) ==
               _bannerShowRequests.end()) {
        _bannerShowRequests.push_back(adUnitId);  // shown once it is created
    }
}

void HouseAdvertSource::HideBanner(const std::string& adUnitId) {
    const auto found = _banners.find(adUnitId);
    if (found != _banners.end()) found->second.showRequested = false;
    std::erase(_bannerShowRequests, adUnitId);
}

float HouseAdvertSource::AdaptiveBannerHeight(float screenWidth) const {
    // The house banner has one height on every screen; without a loaded banner there is none.
    (void)screenWidth;
    const bool anyLoaded =
        std::any_of(_banners.begin(), _banners.end(), [](const auto& entry) { return entry.second.loaded; });
    return anyLoaded ? _settings.bannerHeight : 0.0f;
}

void HouseAdvertSource::Step(Scene& scene, float dt) {
    (void)scene;
    _now += dt;
    const bool anyDue =
        std::any_of(_pending.begin(), _pending.end(), [this](const Pending& item) { return item.dueTime <= _now; });
    if (!anyDue) return;  // the usual frame: nothing to do, nothing allocated
    // Only what was due before this step runs now; what those actions schedule waits a frame.
    std::vector<Pending> due;
    const auto firstLater = std::stable_partition(_pending.begin(), _pending.end(),
                                                  [this](const Pending& item) { return item.dueTime <= _now; });
    due.assign(std::make_move_iterator(_pending.begin()), std::make_move_iterator(firstLater));
    _pending.erase(_pending.begin(), firstLater);
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });
    for (Pending& item : due) item.action();
}

void HouseAdvertSource::After(double seconds, std::function<void()> action) {
    _pending.push_back(Pending{_now + std::max(0.0, seconds), _order++, std::move(action)});
}

void HouseAdvertSource::FinishLoad(AdvertKind kind, const std::string& adUnitId) {
    if (!FillDrawSucceeds()) {
        events(kind).loadFailed.Raise(adUnitId, AdvertErrorCode::NoFill);
        return;
    }
    _ready[Slot{kind, adUnitId}] = true;
    events(kind).loaded.Raise(adUnitId);
}

void HouseAdvertSource::StartShowing(AdvertKind kind, const std::string& adUnitId) {
    _showing = true;
    Log::Info("A house advert is on screen for {} s", _settings.displaySeconds);
    After(0.0, [this, kind, adUnitId] {
        events(kind).displayed.Raise(adUnitId);
        events(kind).revenuePaid.Raise(adUnitId);
    });
    After(_settings.displaySeconds, [this, kind, adUnitId] { FinishShowing(kind, adUnitId); });
}

void HouseAdvertSource::FinishShowing(AdvertKind kind, const std::string& adUnitId) {
    _showing = false;
    if (kind == AdvertKind::Rewarded && _settings.watchToEnd) events(kind).rewardReceived.Raise(adUnitId);
    events(kind).hidden.Raise(adUnitId);
}

void HouseAdvertSource::LoadBanner(const std::string& adUnitId) {
    if (!_initialized) {
        After(0.0, [this, adUnitId] { bannerEvents.loadFailed.Raise(adUnitId, AdvertErrorCode::NotInitialized); });
        return;
    }
    After(_settings.loadSeconds, [this, adUnitId] {
        if (!FillDrawSucceeds()) {
            bannerEvents.loadFailed.Raise(adUnitId, AdvertErrorCode::NoFill);
            return;
        }
        _banners[adUnitId].loaded = true;
        bannerEvents.loaded.Raise(adUnitId);
    });
}

bool HouseAdvertSource::FillDrawSucceeds() {
    return _fill.Chance(_settings.fillRate);
}

}  // namespace KorvEngine
