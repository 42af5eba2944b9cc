#pragma once

#include "platform/net/HttpService.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"
#include "services/ServicesConfig.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KorvProject {

class GeocodingAnswer;

// Finds the player's country for the home team: when the profile has no country yet, it asks
// the device's location service for a position, sends it to the reverse-geocoding web service
// and writes the country's and the first-level area's short names into the profile (saved with
// the profile's next save). A detection that fails leaves the profile as it was, writes one log
// line and the game goes on; the next start of the game tries again.
class AutoDetectCountry : public KorvEngine::Component {
public:
    // What the detection works with: the location service stand-in, the geocoding service and
    // the HTTP limits.
    struct Settings {
        LocationSettings location;
        GeocodingSettings geocoding;
        HttpSettings http;
    };

    // Uses these settings instead of the services settings the game started with (before start).
    void UseSettings(Settings settings);
    // Starts a detection when the player allows location; otherwise logs that it is off.
    void getGeographicalCoordinates();
    // Whether a detection is under way.
    bool isDetecting() const { return _detecting; }
    // The address a detection asks for this position, with the key when one is set (never for
    // the log).
    static std::string GeocodingUrl(const GeocodingSettings& geocoding, float latitude, float longitude);
    // A number as the request writes it: general notation, at most 7 significant digits, a point.
    static std::string FormatCoordinate(float degrees);

    // The last known result: the profile's country code at start, after a detection
    // "countryCode [code]  countryState [state]".
    std::string ctCode;
    // How many one-second waits the location service may still take to start; each wait uses
    // one up and the budget is not given back.
    int32_t maximumWait = 5;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static KorvEngine::Task<void> DetectionTask(KorvEngine::Ref<AutoDetectCountry> self);
    static KorvEngine::Task<bool> WaitForLocationTask(KorvEngine::Ref<AutoDetectCountry> self);
    static KorvEngine::Task<std::optional<KorvEngine::HttpAnswer>> AskGeocodingTask(
        KorvEngine::Ref<AutoDetectCountry> self, float latitude, float longitude);

    const Settings& TakeSettings();
    KorvEngine::HttpRequest GeocodingRequest(float latitude, float longitude) const;
    std::string LoggedAddress() const;
    void TakeAnswer(const KorvEngine::HttpAnswer& answer);
    void WriteProfile(const GeocodingAnswer& answer);

    std::optional<Settings> _settings;
    bool _detecting = false;
    std::optional<KorvEngine::HttpService::Id> _request;  // the geocoding request in flight
};

}  // namespace KorvProject
