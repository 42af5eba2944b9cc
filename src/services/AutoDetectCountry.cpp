/*
 * Looks up the country through a chain of coroutines: Start checks the profile,
 * getGeographicalCoordinates launches DetectionTask, which waits for a position, sends it over
 * HTTP and passes the answer to TakeAnswer and WriteProfile. The coroutines are static and hold a
 * Ref to the component, which they test after each wait because the component may be destroyed in
 * between. _detecting admits one run at a time, _request lets OnDestroy cancel the HTTP call, and
 * maximumWait is shared by successive runs.
 */
#include "services/AutoDetectCountry.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/device/LocationService.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/TaskScheduler.h"
#include "services/GeocodingAnswer.h"
#include "services/KorvSystem.h"

#include <charconv>
#include <memory>
#include <system_error>
#include <utility>

namespace KorvProject {

using KorvEngine::HttpAnswer;
using KorvEngine::HttpRequest;
using KorvEngine::HttpService;
using KorvEngine::LocationService;
using KorvEngine::Log;
using KorvEngine::Ref;
using KorvEngine::Task;

namespace {

constexpr const char* kGeocodingPath = "/maps/api/geocode/xml";

// Marks a detection as over when its task ends, however it ends.
class DetectionRun {
public:
    explicit DetectionRun(Ref<AutoDetectCountry> owner, bool& detecting) : _owner(std::move(owner)), _detecting(&detecting) {}
    ~DetectionRun() {
        // _detecting points into the component, so it may be written only while the owner still
        // exists.
        if (_owner) *_detecting = false;
    }
    // A copy would clear the flag when it was destroyed, while the detection was still running.
    DetectionRun(const DetectionRun&) = delete;
    DetectionRun& operator=(const DetectionRun&) = delete;

private:
    Ref<AutoDetectCountry> _owner;
    bool* _detecting;
};

// A key goes over HTTPS only, whatever the scheme setting says.
std::string SchemeFor(const GeocodingSettings& geocoding) {
    return geocoding.key.empty() ? geocoding.scheme : std::string("https");
}

std::string Origin(const GeocodingSettings& geocoding) {
    std::string origin = SchemeFor(geocoding) + "://" + geocoding.host;
    // Without a port the colon is left out too, and the scheme's default port applies.
    if (!geocoding.port.empty()) origin += ":" + geocoding.port;
    return origin;
}

}  // namespace

void AutoDetectCountry::UseSettings(Settings settings) {
    _settings = std::move(settings);
}

void AutoDetectCountry::getGeographicalCoordinates() {
    if (_detecting) {
        Log::Info("AutoDetectCountry: a detection is already under way");
        return;
    }
    LocationService& location = scene().GetService<LocationService>();
    location.Configure(TakeSettings().location);
    if (!location.isEnabledByUser()) {
        Log::Info("AutoDetectCountry: location is disabled by the user; the country is not looked for");
        return;
    }
    // Set before the task is started: if the task ended inside Start, setting the flag afterwards
    // would leave it true and block later detections.
    _detecting = true;
    scene().GetService<KorvEngine::TaskScheduler>().Start(DetectionTask(Ref<AutoDetectCountry>(this)),
                                                          "AutoDetectCountry");
}

std::string AutoDetectCountry::GeocodingUrl(const GeocodingSettings& geocoding, float latitude, float longitude) {
    // For latitude 48.5 and longitude 2.25 the query reads "?latlng=48.5,2.25&sensor=true".
    std::string url = Origin(geocoding) + kGeocodingPath + "?latlng=" + FormatCoordinate(latitude) + "," +
                      FormatCoordinate(longitude) + "&sensor=true";
    // Escaped so that a character such as & in the key cannot end the parameter early.
    if (!geocoding.key.empty()) url += "&key=" + HttpService::Escape(geocoding.key.Reveal());
    return url;
}

std::string AutoDetectCountry::FormatCoordinate(float degrees) {
    char text[32];
    // to_chars ignores the locale, so the decimal sign is a point and cannot be mistaken for the
    // comma between the coordinates. 123.456789 becomes "123.4568", and a tiny value such as
    // 0.00001 becomes "1e-05". The longest results take about 13 characters, well within the
    // buffer.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, degrees, std::chars_format::general, 7);
    if (written.ec != std::errc()) return "0";
    return std::string(text, written.ptr);
}

void AutoDetectCountry::Start() {
    GameManager* game = GameManager::Existing(scene());
    if (game == nullptr) {
        Log::Warning("AutoDetectCountry: the scene holds no profile, so the country is not looked for");
        return;
    }
    // Copied even when empty, so ctCode stays empty until a detection succeeds.
    ctCode = game->userData.countryCode;
    if (game->userData.countryCode.empty()) {
        getGeographicalCoordinates();
        return;
    }
    Log::Info("countryCode [{}]  countryState [{}]", game->userData.countryCode, game->userData.countryState);
}

void AutoDetectCountry::OnDestroy() {
    // AskGeocodingTask empties _request once the answer is in, so a value here means that the call
    // is still pending.
    if (!_request) return;
    if (HttpService* http = scene().FindService<HttpService>()) http->Cancel(*_request);
    _request.reset();
}

// self is taken by value so that the Ref lives in the coroutine's own frame across the waits.
Task<void> AutoDetectCountry::DetectionTask(Ref<AutoDetectCountry> self) {
    // Declared first so that its destructor clears _detecting at whichever co_return ends the
    // task.
    const DetectionRun run(self, self->_detecting);
    const bool located = co_await WaitForLocationTask(self);
    // When located is false, WaitForLocationTask has already stopped the service.
    if (!self || !located) co_return;
    LocationService& location = self->scene().GetService<LocationService>();
    const float latitude = location.lastLatitude();
    const float longitude = location.lastLongitude();
    // The position is copied by now, so the service need not run during the web request.
    location.Stop();
    const std::optional<HttpAnswer> answer = co_await AskGeocodingTask(self, latitude, longitude);
    if (!self || !answer) co_return;
    self->TakeAnswer(*answer);
}

// Starts the location service and waits for it while it starts, one second at a time, as long as
// the wait budget lasts; true when it runs with a position.
Task<bool> AutoDetectCountry::WaitForLocationTask(Ref<AutoDetectCountry> self) {
    Log::Info("AutoDetectCountry: starting the location service");
    LocationService& location = self->scene().GetService<LocationService>();
    location.Start();
    while (location.status() == LocationService::Status::Initializing && self->maximumWait > 0) {
        co_await KorvEngine::Seconds(1.0);
        if (!self) {
            location.Stop();
            co_return false;
        }
        self->maximumWait -= 1;
    }
    const LocationService::Status status = location.status();
    // A spent budget counts as failure whatever the status. From 5, a service that runs after four
    // waits leaves 1 and passes, while one that needs the fifth wait leaves 0 and is given up. A
    // later detection starts with what is left, so at 0 it gives up without waiting.
    if (self->maximumWait <= 0 || status != LocationService::Status::Running) {
        location.Stop();
        Log::Info("AutoDetectCountry: the location service gave no position ({}, {} waits left); the country "
                  "stays unknown",
                  LocationService::ToString(status), self->maximumWait);
        co_return false;
    }
    co_return true;
}

// Sends the position to the geocoding service and waits for the answer without holding up a
// frame; nothing when this component went away first.
Task<std::optional<HttpAnswer>> AutoDetectCountry::AskGeocodingTask(Ref<AutoDetectCountry> self, float latitude,
                                                                    float longitude) {
    // This call also makes sure that _settings is filled, which LoggedAddress and GeocodingRequest
    // rely on without checking.
    const GeocodingSettings& geocoding = self->TakeSettings().geocoding;
    if (!geocoding.key.empty() && geocoding.scheme != "https") {
        Log::Warning("AutoDetectCountry: the geocoding key is sent over HTTPS only, so {} is asked instead of the {} "
                     "setting",
                     self->LoggedAddress(), geocoding.scheme);
    }
    Log::Info("AutoDetectCountry: asking {} for the country", self->LoggedAddress());
    // The slot is owned jointly by this coroutine and the callback, so an answer that arrives
    // after the coroutine has ended still writes to live memory.
    auto answer = std::make_shared<std::optional<HttpAnswer>>();
    self->_request = self->scene().GetService<HttpService>().Send(
        self->GeocodingRequest(latitude, longitude), [answer](const HttpAnswer& arrived) { *answer = arrived; });
    while (self && !answer->has_value()) co_await KorvEngine::NextFrame();
    // The request is finished, so OnDestroy must not find an identifier to cancel.
    if (self) self->_request.reset();
    co_return std::move(*answer);
}

const AutoDetectCountry::Settings& AutoDetectCountry::TakeSettings() {
    // Filled on first use and then kept: settings given through UseSettings win, then the
    // configuration KorvSystem holds, and only without that a fresh ServicesConfig::Load().
    if (!_settings) {
        const KorvSystem* system = KorvSystem::Existing(scene());
        const ServicesConfig config = system != nullptr && system->config() ? *system->config() : ServicesConfig::Load();
        _settings = Settings{config.location, config.geocoding, config.http};
    }
    return *_settings;
}

HttpRequest AutoDetectCountry::GeocodingRequest(float latitude, float longitude) const {
    // Reads _settings directly, so TakeSettings or UseSettings must have run before.
    return _settings->http.Request(GeocodingUrl(_settings->geocoding, latitude, longitude));
}

// The address without its query, which may carry the key.
std::string AutoDetectCountry::LoggedAddress() const {
    return Origin(_settings->geocoding) + kGeocodingPath;
}

void AutoDetectCountry::TakeAnswer(const HttpAnswer& answer) {
    if (!answer.ok) {
        // A status of 0 adds nothing to the line; 404 adds " (HTTP status 404)".
        const std::string status = answer.status != 0 ? fmt::format(" (HTTP status {})", answer.status) : "";
        Log::Error("AutoDetectCountry: the request to {} failed{}: {}", LoggedAddress(), status, answer.error);
        return;
    }
    const GeocodingAnswer read = GeocodingAnswer::Read(answer.body);
    if (!read.isRead()) {
        Log::Error("AutoDetectCountry: the answer of {} could not be read: {}", LoggedAddress(), read.error());
        return;
    }
    // A readable answer can still carry a status other than OK, which is logged as information and
    // not as an error.
    if (!read.isOk()) {
        Log::Info("AutoDetectCountry: the geocoding service answered {}; the country stays unknown", read.status());
        return;
    }
    // One of the two names is enough to go on; WriteProfile handles the other being absent.
    if (!read.countryCode() && !read.countryState()) {
        Log::Info("AutoDetectCountry: the answer names no country; the country stays unknown");
        return;
    }
    WriteProfile(read);
}

void AutoDetectCountry::WriteProfile(const GeocodingAnswer& answer) {
    GameManager* game = GameManager::Existing(scene());
    if (game == nullptr) {
        Log::Warning("AutoDetectCountry: the scene holds no profile, so the country found is not kept");
        return;
    }
    UserData& profile = game->userData;
    // A name missing from the answer leaves the profile's old value in place.
    if (answer.countryCode()) profile.countryCode = *answer.countryCode();
    if (answer.countryState()) profile.countryState = *answer.countryState();
    // Built from the profile and not from the answer, so it shows what is now stored. With code FR
    // and no state it reads "countryCode [FR]  countryState []".
    ctCode = "countryCode [" + profile.countryCode + "]  countryState [" + profile.countryState + "]";
    Log::Info("AutoDetectCountry: the country is found: {}", ctCode);
}

}  // namespace KorvProject
