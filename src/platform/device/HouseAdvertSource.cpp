/*
 * Simulates an advert service on a clock made of frame time. Requests become Pending entries
 * through After; Step advances the clock, takes out the entries that are due and hands them to
 * Run, which updates the ad units and raises the events. Even immediate failures take this path,
 * so a caller gets no event from inside its own request. Initialize has to come due before a load
 * can succeed, a finished load sets the ready flag, and Show spends it. One full-screen showing
 * runs at a time, described by _showing, _showingKind and _showingEnds.
 */
#include "platform/device/HouseAdvertSource.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace KorvEngine {

namespace {

// The result indexes Unit::ready, which has two slots.
size_t KindIndex(AdvertKind kind) { return kind == AdvertKind::Interstitial ? 0 : 1; }

}  // namespace

// _settings is declared before _fill in the class, so its seed is already set when the draws are
// seeded from it.
HouseAdvertSource::HouseAdvertSource(Scene& scene) : _scene(scene), _fill(_settings.seed) {
    // Room for every event a game's few ad units keep waiting at once, so that loads failing
    // and retried together never grow the lists during play.
    _pending.reserve(kEventRoom);
    _due.reserve(kEventRoom);
    _scene.AddFrameSystem(FramePhase::Input, *this);
}

HouseAdvertSource::~HouseAdvertSource() {
    // The scene was given a reference to this object, so the registration must not outlive it.
    _scene.RemoveFrameSystem(FramePhase::Input, *this);
}

// Events already waiting keep their due times, but settings read when they run are the new ones: a
// load queued with a delay of 1 second still ends then, and draws with the new fill rate.
void HouseAdvertSource::Configure(const HouseAdvertSettings& settings) {
    _settings = settings;
    _fill.Seed(settings.seed);
}

bool HouseAdvertSource::IsBannerVisible() const {
    return std::any_of(_units.begin(), _units.end(),
                       [](const Unit& unit) { return unit.banner.loaded && unit.banner.showRequested; });
}

// With several banners showing, the ad unit seen first wins. BannerBackground picks by the same
// rule, so place and colour come from the same banner.
BannerPosition HouseAdvertSource::BannerPlace() const {
    for (const Unit& unit : _units) {
        if (unit.banner.loaded && unit.banner.showRequested) return unit.banner.position;
    }
    return BannerPosition::BottomCenter;
}

Color HouseAdvertSource::BannerBackground() const {
    for (const Unit& unit : _units) {
        if (unit.banner.loaded && unit.banner.showRequested) return unit.banner.background;
    }
    return Color::Black();
}

double HouseAdvertSource::SecondsLeftOnScreen() const {
    // A long frame can carry _now past _showingEnds before the finishing event has run; the
    // difference is then held at 0.
    return _showing ? std::max(0.0, _showingEnds - _now) : 0.0;
}

void HouseAdvertSource::CloseFullScreen() {
    for (Pending& item : _pending) {
        // An entry already marked early is left alone, so repeated taps change nothing.
        if (item.what != Due::FinishShowing || item.early) continue;
        // Moves the waiting end forward instead of ending the showing here. The `displayed` event
        // was queued earlier with a lower order, so it still comes before `hidden` even if the
        // advert is closed in the frame it was shown.
        item.dueTime = _now;
        item.early = true;
        _showingEnds = _now;
    }
}

void HouseAdvertSource::SetSdkKey(std::string_view key) {
    // House adverts need no publisher key; only whether one was given is kept.
    _hasKey = !key.empty();
}

void HouseAdvertSource::Initialize() {
    // Run handles this event before it looks up a unit, so index 0 does no harm while _units is
    // empty.
    After(_settings.initializeSeconds, Due::Initialized, 0);
}

void HouseAdvertSource::Load(AdvertKind kind, const std::string& adUnitId) {
    const size_t unit = UnitFor(adUnitId);
    if (!_initialized) {
        // The outcome is fixed at the time of asking: this load fails even if the service becomes
        // ready before the event is raised.
        After(0.0, Due::LoadFailedNotReady, unit, kind, AdvertErrorCode::NotInitialized);
        return;
    }
    After(_settings.loadSeconds, Due::FinishLoad, unit, kind);
}

bool HouseAdvertSource::IsReady(AdvertKind kind, const std::string& adUnitId) const {
    // Looks the unit up without adding it, so asking about an unknown id leaves no record behind.
    const Unit* unit = FindUnit(adUnitId);
    return unit != nullptr && unit->ready[KindIndex(kind)];
}

void HouseAdvertSource::Show(AdvertKind kind, const std::string& adUnitId) {
    const size_t unit = UnitFor(adUnitId);
    // A show refused because another advert is on screen leaves the ready flag as it was, so the
    // loaded advert can be shown later.
    if (_showing || !_units[unit].ready[KindIndex(kind)]) {
        After(0.0, Due::DisplayFailed, unit, kind, AdvertErrorCode::NotReady);
        return;
    }
    // Spent before the failure setting is checked, so a failed display uses the advert up as well
    // and a new load is needed.
    _units[unit].ready[KindIndex(kind)] = false;
    if (_settings.failDisplay) {
        After(0.0, Due::DisplayFailed, unit, kind, AdvertErrorCode::DisplayFailed);
        return;
    }
    StartShowing(kind, unit);
}

void HouseAdvertSource::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    // A show asked for before the banner existed stands: the banner shows once it has loaded.
    const size_t unit = UnitFor(adUnitId);
    Banner& banner = _units[unit].banner;
    banner.position = position;
    LoadBanner(unit);
}

void HouseAdvertSource::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    _units[UnitFor(adUnitId)].banner.background = color;
}

void HouseAdvertSource::ShowBanner(const std::string& adUnitId) {
    _units[UnitFor(adUnitId)].banner.showRequested = true;
}

void HouseAdvertSource::HideBanner(const std::string& adUnitId) {
    _units[UnitFor(adUnitId)].banner.showRequested = false;
}

float HouseAdvertSource::AdaptiveBannerHeight(float screenWidth) const {
    // The house banner has one height on every screen, known before any banner has loaded (as a
    // real service answers its adaptive height from the screen alone).
    (void)screenWidth;
    return _settings.bannerHeight;
}

void HouseAdvertSource::Step(Scene& scene, float dt) {
    (void)scene;
    _now += dt;
    const auto isDue = [this](const Pending& item) { return item.dueTime <= _now; };
    if (std::none_of(_pending.begin(), _pending.end(), isDue)) return;  // the usual frame
    // Only what was due before this step runs now; what those events schedule waits a frame.
    _due.clear();
    // Closes the gaps in place: entries still waiting move forward over the due ones and keep
    // their order. From due, waiting, due, waiting, the two waiting entries end up first and the
    // rest is erased.
    auto kept = _pending.begin();
    for (const Pending& item : _pending) {
        if (isDue(item)) {
            _due.push_back(item);
        } else {
            *kept++ = item;
        }
    }
    _pending.erase(kept, _pending.end());
    // Earlier times run first, and equal times in the order they were asked for; std::sort alone
    // gives no order for ties. Times 1.0, 1.0 and 0.5 with orders 7, 3 and 9 run as 9, 3, 7.
    std::sort(_due.begin(), _due.end(), [](const Pending& a, const Pending& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });
    // Handlers may ask for more loads or shows, which adds to _pending and may move its storage;
    // _due is untouched by that.
    for (const Pending& item : _due) Run(item);
}

// A negative delay counts as zero. An event with no delay is due at the present clock time and
// runs in the next step that looks for due entries.
void HouseAdvertSource::After(double seconds, Due what, size_t unit, AdvertKind kind, AdvertErrorCode error) {
    _pending.push_back(Pending{_now + std::max(0.0, seconds), _order++, what, kind, error, unit, false});
}

void HouseAdvertSource::Run(const Pending& item) {
    if (item.what == Due::Initialized) {
        _initialized = true;
        initialized.Raise();
        return;
    }
    const std::string& id = _units[item.unit].id;
    switch (item.what) {
        case Due::Initialized: break;
        case Due::LoadFailedNotReady: events(item.kind).loadFailed.Raise(id, item.error); break;
        case Due::FinishLoad: FinishLoad(item.kind, item.unit); break;
        case Due::DisplayFailed: events(item.kind).displayFailed.Raise(id, item.error); break;
        case Due::Displayed:
            events(item.kind).displayed.Raise(id);
            events(item.kind).revenuePaid.Raise(id);
            break;
        case Due::FinishShowing: FinishShowing(item.kind, item.unit, item.early); break;
        case Due::BannerNotReady: bannerEvents.loadFailed.Raise(id, AdvertErrorCode::NotInitialized); break;
        case Due::FinishBannerLoad: FinishBannerLoad(item.unit); break;
    }
}

// Adds a record for an id not seen before. Units are not removed, so an index kept in a waiting
// event stays right.
size_t HouseAdvertSource::UnitFor(const std::string& adUnitId) {
    for (size_t i = 0; i < _units.size(); ++i) {
        if (_units[i].id == adUnitId) return i;
    }
    _units.push_back(Unit{adUnitId, {}, {}});
    return _units.size() - 1;
}

const HouseAdvertSource::Unit* HouseAdvertSource::FindUnit(const std::string& adUnitId) const {
    for (const Unit& unit : _units) {
        if (unit.id == adUnitId) return &unit;
    }
    return nullptr;
}

void HouseAdvertSource::FinishLoad(AdvertKind kind, size_t unit) {
    const std::string& id = _units[unit].id;
    if (!FillDrawSucceeds()) {
        events(kind).loadFailed.Raise(id, AdvertErrorCode::NoFill);
        return;
    }
    // Set before the event is raised, so a handler of `loaded` can call Show at once.
    _units[unit].ready[KindIndex(kind)] = true;
    events(kind).loaded.Raise(id);
}

void HouseAdvertSource::StartShowing(AdvertKind kind, size_t unit) {
    _showing = true;
    _showingKind = kind;
    _showingEnds = _now + std::max(0.0, static_cast<double>(_settings.displaySeconds));
    Log::Info("A house advert is on screen for {} s", _settings.displaySeconds);
    // Queued before the end of the showing, so `displayed` comes first even when the display time
    // is 0.
    After(0.0, Due::Displayed, unit, kind);
    After(_settings.displaySeconds, Due::FinishShowing, unit, kind);
}

void HouseAdvertSource::FinishShowing(AdvertKind kind, size_t unit, bool early) {
    const std::string& id = _units[unit].id;
    // Cleared before the events, so a handler can show another loaded advert. The reward, if
    // earned, is raised before `hidden`.
    _showing = false;
    if (kind == AdvertKind::Rewarded && _settings.watchToEnd && !early) events(kind).rewardReceived.Raise(id);
    events(kind).hidden.Raise(id);
}

void HouseAdvertSource::LoadBanner(size_t unit) {
    if (!_initialized) {
        After(0.0, Due::BannerNotReady, unit);
        return;
    }
    After(_settings.loadSeconds, Due::FinishBannerLoad, unit);
}

void HouseAdvertSource::FinishBannerLoad(size_t unit) {
    const std::string& id = _units[unit].id;
    if (!FillDrawSucceeds()) {
        bannerEvents.loadFailed.Raise(id, AdvertErrorCode::NoFill);
        return;
    }
    _units[unit].banner.loaded = true;
    bannerEvents.loaded.Raise(id);
}

bool HouseAdvertSource::FillDrawSucceeds() {
    // Full-screen and banner loads share one sequence and take a draw as each finishes, so a seed
    // repeats its results only if loads finish in the same order.
    return _fill.Chance(_settings.fillRate);
}

}  // namespace KorvEngine
