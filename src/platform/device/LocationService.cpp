/*
 * The service has no per-frame step: Start copies the settings and notes the scene's clock, and
 * status() works out the state from the time passed since then. The stored state therefore stays
 * Initializing after a permitted start, even once the service runs or has failed, until Stop
 * resets it.
 */
#include "platform/device/LocationService.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace KorvEngine {

LocationService::LocationService(Scene& scene) : _scene(scene) {}

void LocationService::Configure(const LocationServiceSettings& settings) {
    _settings = settings;
}

void LocationService::Start() {
    // A start that ended in failure also has to be stopped before another one is accepted.
    if (_started != Status::Stopped) return;
    if (!isEnabledByUser()) {
        Log::Warning("The location service was started without the player's permission");
        _started = Status::Failed;
        return;
    }
    _run = _settings;
    _startTime = _scene.time().timeSinceLevelLoad();
    _started = Status::Initializing;
}

void LocationService::Stop() {
    // This has to come before the state changes, because LastFix gives the run's position only
    // while status() is Running.
    if (status() == Status::Running) _keptFix = LastFix();
    _started = Status::Stopped;
}

LocationService::Status LocationService::status() const {
    if (_started != Status::Initializing) return _started;
    if (!StartIsOver()) return Status::Initializing;
    return _run.mode == LocationServiceSettings::Mode::Fixed ? Status::Running : Status::Failed;
}

float LocationService::lastLatitude() const {
    return LastFix().latitude;
}

float LocationService::lastLongitude() const {
    return LastFix().longitude;
}

const char* LocationService::ToString(Status status) {
    switch (status) {
        case Status::Stopped: return "Stopped";
        case Status::Initializing: return "Initializing";
        case Status::Running: return "Running";
        case Status::Failed: return "Failed";
    }
    return "Unknown";
}

bool LocationService::StartIsOver() const {
    // With startSeconds 1.0 and a start at 5.0, the service is still starting at 5.9 and done at
    // 6.0.
    return _scene.time().timeSinceLevelLoad() - _startTime >= static_cast<double>(_run.startSeconds);
}

LocationService::Fix LocationService::LastFix() const {
    if (status() == Status::Running) return {_run.latitude, _run.longitude};
    return _keptFix;
}

}  // namespace KorvEngine
